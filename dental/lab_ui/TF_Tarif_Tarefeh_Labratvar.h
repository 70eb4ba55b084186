#pragma once
// The laboratories' tariffs (caption "تعريف تعرفه لابراتوار"), one laboratory at a time, and
// the picker of the order windows: Enter or a double click closes it handing back the
// laboratory and the current tariff; Esc hands back 0 and 0.
#include "dental/lab/LabTariffs.h"
#include "dental/lab_ui/LabPrompts.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::dental {

class TF_Tarif_Tarefeh_Labratvar : public QDialog {
    Q_OBJECT
public:
    explicit TF_Tarif_Tarefeh_Labratvar(AppState& state, QWidget* parent = nullptr);
    dental::lab::TariffChoice handedBack() const { return m_choice; }

    void add();
    void edit();
    void remove();
    void save();
    void cancel();
    void printList();
    void reload();
    void moveTo(int to);   // 0 first, 1 next, -1 previous, 2 last

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Mode { Browse, Adding, Editing };
    qint64 laboratory() const;
    const dental::lab::Tariff* current() const;
    void showCurrent();
    void setMode(Mode m);

    AppState& m_state;
    Database& m_db;
    std::vector<dental::lab::Laboratory> m_labs;
    std::vector<dental::lab::Tariff> m_rows;
    Mode m_mode = Mode::Browse;
    bool m_listOpen = false;
    dental::lab::TariffChoice m_choice;

    QComboBox* DBLCB_Labratvar;
    QLineEdit* E_Name_Jostejo;
    QTableWidget* DBG_Tarefeh;
    QLineEdit* DBE_Code_Tarefeh;
    QLineEdit* DBE_Name_Tarefeh;
    QLineEdit* DBE_Mablagh;
    QCheckBox* CB_Alarm_Edit;
    QPushButton *BB_Add, *BB_Edit, *BB_Del, *BB_Save, *BB_Cancel;
};

}  // namespace clinic::dental
