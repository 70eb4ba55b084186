#pragma once
// The medical record sheet window: one sheet at a time on five tabs, the sheets on a sixth,
// with add, edit, save, delete and cancel, a navigator and a search by dates and patient.
#include "patients/medical_record/MedicalRecord.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QCheckBox;
namespace clinic::display { class DateBox; }
class QGroupBox;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace clinic {
struct AppState;
}

namespace clinic::patients::medicalrecord {

// No signals or slots of its own: its buttons are wired to lambdas.
class TF_Parvande_Bimar : public QDialog {
public:
    enum class Mode { Browse, Adding, Editing };

    TF_Parvande_Bimar(AppState& state, QWidget* parent = nullptr);

    // The patient registry as this window opens it: (state, parent, code) with code 0 for the
    // list; returns the code handed back (0: none). Tests replace it; empty restores it.
    using Registry = std::function<qint64(AppState&, QWidget*, qint64)>;
    static void setRegistry(Registry r);

    Mode mode() const { return m_mode; }
    int sheetCount() const { return int(m_sheets.size()); }
    int currentIndex() const { return m_current; }
    const Sheet* currentSheet() const;

    void addSheet();
    void editSheet();
    void saveSheet();
    void deleteSheet();
    void cancelChanges();
    void search();
    void moveTo(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHistoryTab();
    // A tab of groups side by side (horizontal) or one under another.
    struct GroupPlace {
        const char* group;
        int perRow;
        int stretch = 0;
    };
    QWidget* groupPage(Qt::Orientation o, std::initializer_list<GroupPlace> groups);
    QWidget* buildListTab();
    QWidget* buildButtons();
    // A body system: its headings, its symptoms and signs in columns, its notes.
    QWidget* bodySystem(const char* group, int perRow);
    // A group of captioned boxes, `perRow` pairs to a row.
    QWidget* captionedGroup(const char* group, int perRow);
    QWidget* historyGroup();
    // A group's box with its headings on top; the caller fills the layout under them.
    QGroupBox* groupBox(const char* group, QVBoxLayout*& v);
    QWidget* editorFor(const SheetColumn& c, QWidget* parent);

    void load(const Rows& rows);
    void display(const Sheet& sheet);
    Sheet fromBoxes() const;
    void setMode(Mode m);
    void fillGrid();
    void pickForSheet();
    void pickForSearch();
    void showPatient();
    void lookUpPatients();
    void refreshName();

    AppState& m_state;
    Database& m_db;
    Mode m_mode = Mode::Browse;
    std::vector<Sheet> m_sheets;
    int m_current = -1;
    Sheet m_pending;   // the sheet being added or edited

    QTabWidget* m_tabs = nullptr;
    QHash<QString, QCheckBox*> m_ticks;
    QHash<QString, QLineEdit*> m_boxes;
    QLineEdit* m_id = nullptr;
    QLineEdit* m_code = nullptr;
    QLabel* m_name = nullptr;
    display::DateBox* E_Tarikh_From = nullptr;
    display::DateBox* E_Tarikh_To = nullptr;
    QLineEdit* E_Code_Bimar = nullptr;
    QTableWidget* m_grid = nullptr;
    QList<QPushButton*> m_browseButtons, m_changeButtons;
    QList<QWidget*> m_editors;
};

}  // namespace clinic::patients::medicalrecord
