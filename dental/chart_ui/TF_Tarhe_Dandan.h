#pragma once
// The dental chart window: choose a patient and a doctor, create today's chart or open one
// from the list, plan teeth per treatment kind, confirm them done, lock the chart (the
// permanent record) and hand the done teeth to admission's new line when the window closes.
// The rows and their rules live in dental/chart; this window shows them and asks the user.
#include "core/prompts/Prompts.h"
#include "dental/chart/ChartCells.h"
#include "dental/chart/ChartStore.h"
#include "dental/chart/DoneTeeth.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
namespace clinic::display { class DateBox; }
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::dental {

namespace chart::widgets {
class CellBox;
class ClickLabel;
class PopupCombo;
}  // namespace chart::widgets

class TF_Tarhe_Dandan : public QWidget {
public:
    explicit TF_Tarhe_Dandan(AppState& state, QWidget* parent = nullptr);
    ~TF_Tarhe_Dandan() override;

    // The user's answers and the window's messages (tests replace them).
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    // Yes / No / Cancel, for closing with marks not saved.
    std::function<prompting::Choice(const QString&)> choose;
    // The pickers: they leave the choice in Code_Bimar_Entekhabi / Code_Pezeshk_Entekhabi.
    std::function<void()> pickPatient;
    std::function<void()> pickDoctor;

    // The routines of the window.
    bool Bimar_Bozorgsal(qint64 patient);
    void Namayesh_Shomare_Dandan(bool adult);
    void Load_Tarhe_Dandan(const dental::chart::ChartKey& key);
    void Set_Dandan_Tarh(int tooth, int kind);
    void List_Tarh_Bimar(qint64 patient);
    void Baz_Kardan_Tarh_Entekhabi();
    void Jostejo_Tarhe_Dandan();

    // The commands.
    void addChart();
    void editChart();
    void saveChart();
    void deleteChart();
    void permanentRecord();
    void undoPermanentRecord();
    void toggleChildren();
    void refresh();
    void printChart();

    // The panel's patient and doctor (0: none).
    void setPatient(qint64 code);
    void setDoctor(qint64 code);
    qint64 patient() const { return m_patient; }
    qint64 doctor() const { return m_doctor; }

    const dental::chart::Chart& chart() const { return m_chart; }
    bool rowOpen(int row) const { return m_open[row]; }
    // Marks or a note changed since the chart was read or last saved.
    bool hasUnsavedMarks() const;
    static inline const QString UnsavedQuestion = QStringLiteral(" تغييرات طرح درمان ذخيره نشده است ؛ ذخيره شود ؟ ");
    bool newChart() const { return m_newChart; }
    const dental::chart::DoneTeeth& doneTeeth() const { return m_done; }
    // The tooth of the last header label clicked, kept for the life of the program.
    static int selectedTooth();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    QWidget* buildToolbar();
    QWidget* buildPanel();
    QWidget* buildHeader();
    // Puts each tooth number of the header strip over its column of boxes, wherever the rows'
    // layout and scrolling have put that column; a column scrolled out of view hides its number.
    void lineUpHeader();
    QWidget* buildDetails();
    QWidget* buildRow(int row);
    QWidget* buildList();
    QToolButton* command(const char* name, const QString& text, const QString& hint, const QKeySequence& key,
                         void (TF_Tarhe_Dandan::*slot)());

    void showChart();
    void showCell(int row, int tooth);
    void showScaling();
    void showRowExtras(int row);
    void showStamps();
    void setAllOpen(bool open);
    void updateCommands();
    void clearChart();
    // Stores one row (or the note) and keeps what was stored; a row another workstation
    // changed meanwhile is refused, reported and the chart reloaded (false).
    bool storeRow(int row);
    bool storeNote();
    // Stores the note and every row open for editing; false when one was refused.
    bool storePending();
    void setPermanent(bool permanent, const QString& question);
    void reloadAfterStale();

    void cellEvent(dental::chart::CellEvent event, int row, int tooth);
    void kindListClosed();
    void headerPicked(int tooth);
    void choosePatient();
    void chooseDoctor();
    bool pickAllowed() const;
    int chosenKind() const;
    void fillDoctors(qint64 patient);
    void fillDates(qint64 patient, qint64 doctor);
    // The panel's doctor list: the active doctors as the database holds them now.
    void fillDoctorList();
    void sidePatientButton(bool picture);
    void handDoneTeethToAdmission();
    // The main window's status line, when the window sits in it.
    void status(const QString& text);

    AppState& m_state;
    dental::chart::ChartStore m_store;
    std::vector<dental::chart::Kind> m_kinds;
    int m_childrenAge = 0;

    qint64 m_patient = 0;
    qint64 m_doctor = 0;
    dental::chart::Chart m_chart;       // as shown and edited
    dental::chart::Chart m_stored;      // as last read or stored
    std::array<bool, dental::chart::RowCount> m_open{};
    bool m_noteOpen = false;
    bool m_newChart = false;    // Tarh_Jadid
    bool m_childrenMode = false;
    bool m_loadingFromList = false;
    dental::chart::DoneTeeth m_done;    // Dandanha_Anjam_Shodeh

    // Controls.
    QLineEdit* m_patientCode = nullptr;
    QLabel* m_patientName = nullptr;
    QLineEdit* m_doctorCode = nullptr;
    dental::chart::widgets::PopupCombo* m_doctorList = nullptr;
    dental::chart::widgets::PopupCombo* m_kindList = nullptr;
    QCheckBox* m_childBox = nullptr;
    QToolButton* m_childrenButton = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_headerStrip = nullptr;
    QFrame* m_headerDivider = nullptr;
    std::array<std::array<dental::chart::widgets::ClickLabel*, 16>, 2> m_headerLabels{};   // upper, lower line
    QScrollArea* m_rowsArea = nullptr;
    QWidget* m_details = nullptr;
    QWidget* m_listTab = nullptr;
    std::array<QFrame*, dental::chart::RowCount> m_rowPanels{};
    std::array<QLabel*, dental::chart::RowCount> m_rowNames{};
    std::array<std::array<dental::chart::widgets::CellBox*, dental::chart::ToothCount>, dental::chart::RowCount> m_boxes{};
    std::array<std::array<dental::chart::widgets::ClickLabel*, dental::chart::ToothCount>, dental::chart::RowCount> m_marks{};
    std::array<std::array<QLineEdit*, 4>, dental::chart::RowCount> m_extras{};
    std::array<dental::chart::widgets::CellBox*, 5> m_rowZeroBoxes{};   // d11 scaling, d12..d15 consultations
    dental::chart::widgets::ClickLabel* m_scalingLabel = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLabel* m_insertStamp = nullptr;
    QLabel* m_editStamp = nullptr;
    QList<QToolButton*> m_chartCommands;   // enabled only with a chart loaded

    QTableWidget* m_patients = nullptr;
    QTableWidget* m_doctors = nullptr;
    QTableWidget* m_dates = nullptr;
    QLabel* m_patientCount = nullptr;
    display::DateBox* m_dateFrom = nullptr;
    display::DateBox* m_dateTo = nullptr;
    QLineEdit* m_searchPatient = nullptr;
    QLineEdit* m_searchDoctor = nullptr;
};

}  // namespace clinic::dental
