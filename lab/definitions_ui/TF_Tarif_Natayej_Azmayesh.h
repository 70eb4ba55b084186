#pragma once
// The normal-range window: one test row's definitions per patient group, newest first,
// edited in the boxes under the list (Add F5, Delete F6, Edit F7, Save F8, Cancel F9).
// Reads Child_Radif_Entekhabi (the row to show first) from the hand-over values.
#include "lab/definitions/NormalRanges.h"
#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::lab {

class TF_Tarif_Natayej_Azmayesh : public QDialog {
    Q_OBJECT
public:
    explicit TF_Tarif_Natayej_Azmayesh(AppState& state, QWidget* parent = nullptr);

    // Load_Normal_Azmayesh: lists the definitions of the typed row.
    void Load_Normal_Azmayesh(const QString& radif);
    bool editing() const { return m_editing; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void chooseTest();
    void groupTicked(QCheckBox* ticked, QCheckBox* other);
    void add();
    void edit();
    void save();
    void cancel();
    void remove();
    void showCurrent();
    void setEditing(bool on);
    const lab::definitions::NormalRange* current() const;
    void showRadif(qint64 radif);

    AppState& m_state;
    Database& m_db;
    QHash<qint64, QString> m_names;
    std::vector<lab::definitions::NormalRange> m_rows;
    lab::definitions::NormalRange m_edit;
    bool m_editing = false;
    bool m_shown = false;

    QLineEdit* E_Radif;
    QPushButton* BitBtn_Select_Azmayesh;
    QLabel* L_Name_Azmayesh;
    QCheckBox* CB_Zan_Ya_Mard;
    QCheckBox* CB_Zan_Bardar;
    QComboBox* DBLCB_Gens;
    QLineEdit* DBE_Low;
    QLineEdit* DBE_High;
    QLineEdit* DBE_N_Min;
    QLineEdit* DBE_N_Max;
    QLineEdit* DBE_Sharh_Normal;
    QComboBox* DBLCB_Unit;
    QLineEdit* DBE_Natijeh_Pishfarz;
    QTableWidget* DBG_Normal;
    QPushButton* BitBtn_Add;
    QPushButton* BitBtn_Delete;
    QPushButton* BitBtn_Edit;
    QPushButton* BitBtn_Save;
    QPushButton* BitBtn_Cancel;
};

}  // namespace clinic::lab
