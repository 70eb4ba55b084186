#pragma once
// The appointment book "وقت دهي": a calendar and the doctors on the right, the chosen
// doctor's slots of the chosen date in the middle, the search at the bottom. Every command
// on slots starts from the current slot row; the window is thin over the book's list
// (appointments/book) and the slot routines, and hands the other windows what it shows
// (BookCommands.h).
#include "appointments/book/BookSearch.h"
#include "appointments/slots/SlotMarks.h"
#include "appointments/book_ui/BookCommands.h"

#include <QWidget>
#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;
class QTimer;

namespace clinic::appointments {

class BookModel;
class SearchPanel;
class SlotPanels;

class TF_Vaght_Dehi : public QWidget {
    Q_OBJECT
public:
    explicit TF_Vaght_Dehi(AppState& state, QWidget* parent = nullptr);
    ~TF_Vaght_Dehi() override;

    // The open book, if any (single instance).
    static TF_Vaght_Dehi* openBook();
    // Brings the open book forward or opens one: a child of the main window when there is
    // one, else a window of its own.
    static TF_Vaght_Dehi* showSingle(AppState& state, QWidget* mainWindow);

    // What the book shows now, for the commands of the other windows.
    BookView view() const;
    const BookRow* currentRow() const;
    int rowCount() const;
    QString currentDate() const;
    qint64 currentDoctor() const;

    // Lists (public for the book's tests).
    void showDoctorDay();                 // Show_Query_Vaght_With on the calendar and doctor rows
    void setView(DayView v);
    bool Search_Vaght_Dehi();             // false with an empty filter (message shown)
    void Vaght_Dehi_Az_Tarhe_Darman(qint64 code_bimar, qint64 code_darman, qint64 code_pezeshk);
    void locateDate(const QString& tarikh);
    void locateDoctor(qint64 code_pezeshk);
    void refreshList();                   // requery, keeping the current slot where it is still listed
    void autoRefreshTick();               // the refresh: button, Alt+R and the 10-second timer
    // The quiet look every few seconds: the doctor's day is read again only when another
    // workstation changed it and nothing is being edited here.
    void refreshWhenChanged();

    // Commands on the current slot.
    void Add_Vaght();
    void BB_EditClick();
    void Show_Vaght();
    void Delete_Vaght();
    void moveOneSlot();
    void Enteghal_Vaghtha_Be_Pezeshk();
    void Lock_UnLock();
    void lockAll(bool lock);
    void Paziresh_Bimar_Az_Vaght();
    void patientRecord();
    void saveGridLayout();

    // Asks the user; tests replace them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    // The booking dialog and the other windows' commands (tests replace the dialog).
    std::function<BookingDialogOutcome(BookingDraft, const BookView&)> bookingDialog;

    SearchPanel* searchPanel() const { return m_search; }
    QMenu* popupMenu() const { return m_popup; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void buildTop(QWidget* top);
    void buildRight(QWidget* right);
    void buildPopup();
    QTableWidget* pickerGrid(QWidget* parent, const char* name, const QStringList& captions);
    QAction* command(const QString& caption, const QKeySequence& key, std::function<void()> run,
                     bool changesData = false);
    QPushButton* topButton(const char* name, const QString& caption, const QString& hint);
    void loadCalendar();
    void loadDoctors(const std::vector<BookDoctor>& doctors);
    void setRows(std::vector<BookRow> rows, bool showDateDoctor, qint64 keepId);
    void currentSlotChanged();
    void goToRow(int row);
    void calendarOrDoctorMoved();
    void markDay();
    void showCounters();
    void showPortrait();
    void stepCalendar(int rows);
    void afterChange(qint64 keepId);
    void runGuarded(const std::function<void()>& f);
    void showMark(const MarkResult& r);
    std::vector<Slot> listedSlots() const;
    std::optional<Slot> freshCurrent() const;
    void prepareDoctorDaySearch();
    // maximized: the window opens maximised (the record sheets' button); one already open is
    // only brought forward.
    void openSingleByName(const QString& windowClass, const QString& flag, qint64 code, bool maximized = false);
    void enterNext(QObject* from);

    enum class ListKind { Day, Search, Plan };
    AppState& m_state;
    Database& m_db;
    ListKind m_kind = ListKind::Day;
    DayView m_view = DayView::Normal;
    bool m_editing = false;          // a dialog edits a slot: nothing requeries the list
    bool m_searchShown = false;      // the list is a search (date and doctor columns shown)
    bool m_treatmentPlan = false;    // the book's Tag 9
    qint64 m_planBimar = 0, m_planDarman = 0, m_planDoctor = 0;
    bool m_showAks = true, m_showTozihat = true, m_onlyActive = false;
    qint64 m_restrictedDoctor = 0;
    QVector<QString> m_dates;
    QVector<int> m_weekCodes;
    QVector<bool> m_holidays;
    QHash<int, QString> m_weekNames;

    QLabel* Label_Week = nullptr;
    QLabel* Label_Tarikh = nullptr;
    QLabel* Label_Pezeshk = nullptr;
    QLineEdit* E_Search_Tarikh = nullptr;
    QTableWidget* DBGrid_tarikh = nullptr;
    QLineEdit* E_Search_Pezeshk = nullptr;
    QCheckBox* CB_danden_sangin = nullptr;
    QButtonGroup* RadioGroup_Vaght = nullptr;
    QTableWidget* DBGrid_pezeshkan = nullptr;
    QTableView* DBGrid_Vaght_Dehi = nullptr;
    QWidget* m_rightPanel = nullptr;
    BookModel* m_model = nullptr;
    SearchPanel* m_search = nullptr;
    SlotPanels* m_panels = nullptr;
    QMenu* m_popup = nullptr;
    QTimer* Timer_Auto_Refresh = nullptr;
    QTimer* m_changeCheck = nullptr;
    QMetaObject::Connection m_focusWatch;
    QString m_dayStamp;              // dayStamp of the doctor's day as last listed
};

}  // namespace clinic::appointments
