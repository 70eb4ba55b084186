#pragma once
// The treatment-plan window: a patient's plan lines, their editing and pricing, approval,
// ticks and totals, the report over all patients, the prints, the transfer of an approved
// line to admission and the hand-over of a line to the appointment book. Thin over
// dental/plan; the pickers, questions and messages go through replaceable functions so that
// the window can be driven without a desktop.
#include "dental/plan/PlanLine.h"
#include "dental/plan/PlanStore.h"
#include "core/grid/ShownList.h"
#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
namespace clinic::display { class DateBox; }

namespace clinic {
struct AppState;
class Database;
}  // namespace clinic

namespace clinic::dental {

class PlanListModel;

class TF_tarhe_darman : public QWidget {
    Q_OBJECT
public:
    explicit TF_tarhe_darman(AppState& state, QWidget* parent = nullptr);
    ~TF_tarhe_darman() override;

    enum class Mode { Browse, Adding, Editing };
    Mode mode() const { return m_mode; }
    qint64 patient() const { return m_codeBimar; }
    qint64 currentCode() const;
    void setCurrentRow(int row);
    const plan::PlanTotals& totalsAll() const { return m_all; }
    const plan::PlanTotals& totalsSelected() const { return m_selected; }
    PlanListModel& list() const { return *m_model; }
    // The line being added or edited, as the boxes hold it.
    plan::PlanLine editedLine();

    // Commands.
    void choosePatient();
    void showAll();
    void showSelected();
    void add();
    void chooseService();
    void edit();
    void remove();
    void save();
    void cancel();
    void approve();
    void unapprove();
    void transfer();
    void appointment();
    void runReport();
    void printPlain();
    void printCosts();
    void toggleSelectedCurrent();
    void runListTemplate(int n, bool selectedLines, int what);   // 0 Show, 1 Design, 2 Target
    void saveColumnLayout();

    // Replaceable for tests: the questions, the messages, the pickers and opening admission.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    std::function<qint64()> pickPatient;       // the chosen patient, 0 for none
    std::function<void()> pickService;         // leaves its hand-backs in the state
    std::function<bool()> openAdmission;       // brings admission up; false when it cannot

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    // The filter's patient's lines (all or the ticked), on the first.
    void loadList(bool selectedOnly);
    // The rows of the list shown: one patient's lines, or the report's across patients.
    Rows readShown() const;
    // The list shown read again, in its title order, on the line written (or the one
    // current); when that line is gone, on the row that took its place; with no rows, on
    // none with the boxes emptied.
    void reshow(std::optional<qint64> written = std::nullopt);
    ShownList::Rows listRows() const;
    void landOn(int row);
    void refreshTotals();
    void afterPost(qint64 code);
    void fillBoxes(const plan::PlanLine& line);
    void setEditing(Mode m);
    void moveOnFrom(QObject* box);
    void leftBox(QObject* box);
    void enteredBox(QObject* box);
    void patientCodeEntered();
    void currentChanged();
    void leaveLine(int row);
    plan::PlanLine currentStored() const;
    QLineEdit* box(const QString& column) const { return m_boxes.value(column.toLower()); }

    AppState& m_state;
    Database& m_db;
    PlanListModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QHash<QString, QLineEdit*> m_boxes;        // by lower-case column
    QLineEdit* m_patientCode = nullptr;
    QLabel* m_patientName = nullptr;
    QComboBox* m_doctor = nullptr;
    QComboBox* m_reportDoctor = nullptr;
    QCheckBox* m_done = nullptr;
    QCheckBox* m_notDone = nullptr;
    display::DateBox* m_from = nullptr;
    display::DateBox* m_to = nullptr;
    display::DateBox* m_date = nullptr;        // the line's date, among m_boxes
    QLabel* m_sumAll = nullptr;
    QLabel* m_sumSelected = nullptr;
    QMenu* m_menu = nullptr;
    QMenu* m_toothMenu = nullptr;
    QList<QPushButton*> m_editButtons;
    Mode m_mode = Mode::Browse;
    plan::PlanLine m_line;                     // the line being added or edited
    qint64 m_codeBimar = 0;                    // the filter's patient
    QString m_nameBimar;
    qint64 m_lastPicked = 0;                   // the patient the picker last handed back
    // What the list shows: a patient's lines (the person; the detail true for the ticked
    // only), or the report over patients (its conditions); its title sort and current line.
    ShownList m_list;
    bool m_reading = false;   // the grid is being filled: its row signal waits for the landing
    plan::PlanTotals m_all, m_selected;
};

}  // namespace clinic::dental
