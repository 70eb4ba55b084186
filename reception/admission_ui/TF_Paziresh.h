#pragma once
// The admission desk "پذيرش": one per workstation. The receptionist picks a patient, adds
// service lines, prices them, takes the payment, prints the receipt and sees the day's lines
// with their sums. Thin over the admission routines (VisitSave, VisitEditDelete, Basket,
// PatientVisits, Receipt).
#include "reception/admission/ContinueReceipt.h"
#include "reception/admission/DeskContext.h"
#include "reception/admission/DeskMenu.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/receipt/Receipt.h"
#include "reception/search_ui/TF_Search_Morajeat.h"
#include "reception/visit/VisitLine.h"
#include "reception/visit/VisitListQuery.h"
#include "core/db/Conditions.h"
#include "core/grid/ShownList.h"
#include <QDateTime>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class QModelIndex;

namespace clinic::reception::desksearch {
class DeskSearchBar;
}
namespace clinic::reception::shortcuts {
class DeskShortcuts;
}

namespace clinic::reception::admission {

class VisitListModel;

class TF_Paziresh : public QWidget {
    Q_OBJECT
public:
    TF_Paziresh(AppState& state, QWidget* parent = nullptr);
    ~TF_Paziresh() override;

    // N_Paziresh / SB_Paziresh: brings the open desk to the front or opens one.
    static void showSingle(AppState& state, QWidget* mainWindow);
    // The same, then loads the patient as if the code had been typed into ME_Code_Bimar;
    // with a doctor given (an appointment's), the patient's new line is for that doctor.
    static void showForPatient(AppState& state, QWidget* mainWindow, qint64 code_bimar, qint64 code_pezeshk = 0);
    // The same, listing the one visit line (another desk shows the line a record points to);
    // with that line found, the grid takes the focus.
    static void showVisit(AppState& state, QWidget* mainWindow, qint64 code_morajeh);
    // The same, with the sheet's code and one of its lines in the search boxes and the
    // sheet's lines listed (the sheet registry hands a sheet over this way).
    static void showSheet(AppState& state, QWidget* mainWindow, qint64 code_noskheh, qint64 code_morajeh);
    // The same, listing the lines of a filter in date order.
    static void showLines(AppState& state, QWidget* mainWindow, const Conditions& f);
    // The cash desk's credit step: brings the desk forward (or opens it) on the patient's
    // lines and books his credit discount there. Returns the credit line's code, 0 if none.
    static qint64 creditFromCashDesk(AppState& state, qint64 code_bimar);

    // The open desk, null when none (other desks reach it through AdmissionSession).
    static TF_Paziresh* openDesk();
    // Another desk wrote this line through the session: it becomes the current line, and
    // unless quiet the after-save steps of a saved line follow.
    void lineWrittenElsewhere(const visit::VisitLine& line, const SaveOutcome& o, bool quiet);
    // The new line being typed, its boxes read (empty unless a new line is being typed), and
    // one of its columns set from another desk and shown, never posted (false unless typing).
    std::optional<visit::VisitLine> typingLine();
    bool setTypingColumn(const QString& column, const QVariant& value);

    enum class Mode { Browse, Insert, Edit };
    Mode mode() const { return m_mode; }
    DeskContext& context() { return *m_ctx; }
    const visit::VisitLine& currentLine() const { return m_line; }
    // What the desk's registered reports and operations see of the window, now.
    DeskView deskView();
    // What the grid shows (its rows, order, sums and current line), as the routines see it.
    const ShownList& shownList() const { return m_list; }
    // Runs a registered pop-up item by its component name (as its menu entry or key does).
    void runDeskItem(const QString& name);

    // The routines behind the buttons (public for the desk's own tests).
    void Add_Morajeh();
    void Edit_Morajeh();
    void Del_Morajeh();
    void Save_Morajeh();
    void Cancel_Morajeh();
    void Print_Ghabz();
    // The patient's lines from the earliest date the settings show; allDates: every line
    // ("نمایش کلیه درمانهای بیمار").
    void Show_Morajeat_Bimar(bool allDates = false);
    // N_Vaght_Dehi (Alt+V): the appointment book for the current visit's patient.
    void Vaght_Dehi_Morajeh();
    // N53 "استرداد قبض" (Alt+F7): refunds the current line.
    void Esterdad_Ghabz();
    // A double click on the visit grid, by the column it lands on.
    void gridDoubleClicked(const QModelIndex& index);
    // The doctor-restricted user's timed refresh of his day's lines.
    void doctorAutoRefresh();
    void reloadDayList();
    // The patient's lines, the last one current, then his credit discount unless the desk is
    // busy (Tag not 0, or a line being typed) or the last line is itself a credit line.
    qint64 creditForPatient(qint64 code_bimar);
    // N183 "ثبت تخفیف اعتباری": the credit discount of the current row's patient.
    void Sabt_Takhfif_Etebari();
    // N_porsante_1_mah_gozashte "محاسبه پورسانت یکماه گذشته": referral credits of the last month.
    void Porsante_1_Mah_Gozashte();

    // Asks the user; tests replace it (default: a Yes/No box).
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    // Opens the appointment book when the desk has no main window around it (tests).
    std::function<void()> openAppointmentBook;
    // B_Pardakhti "پرداختی:": a further payment on the current saved line.
    void Continue_Receipt();
    // The payment dialog of the continued receipt (tests replace it): nullopt when closed
    // without an answer.
    std::function<std::optional<Payment>()> askPayment;
    // N73 (F10) "جستجو و گزارش": the visit search, then its list (or the debtor or creditor
    // list it asked for).
    void managementSearch();
    // The visit search window (tests replace it): how it was left; its filter is published.
    std::function<search::TF_Search_Morajeat::Outcome()> askSearch;
    // A repeat restriction's warning and the wait for the acceptance word (tests replace it).
    std::function<void(const QString& warning, std::function<void()> onAccept)> askAcceptance;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildUi();
    // B_Pardakhti reads "مانده كل:" in bold while the paid box proposes the whole balance.
    void markWholeBalance(bool on);
    void applySettings();
    // The line's details (LineDetailsControls.cpp): the work-quality boxes, the accident,
    // outcome and driver look-ups, and who wrote the line, when, in which shift.
    void buildLineDetails(const std::function<void(QWidget*, const QString&)>& put);
    void applyLineDetailSettings(const std::function<void(const QStringList&, bool)>& show);
    void showLineDetails();
    void readLineDetails();
    void applyPriceRights();
    QLineEdit* field(const QString& name, const QString& column, bool money = false);
    // A code-and-name list the box offers (read through codeNames).
    struct LookupSource {
        QString table, code, name;
        Conditions where = {};
        QString order = {};   // empty: by code
    };
    QComboBox* lookup(const QString& name, const LookupSource& source, const QString& column);
    // A new line for the patient code already read from the patient box.
    void addLineFor(qint64 code_bimar);
    // Reads the names of a look-up list again (another desk may have added a row since).
    void refillLookup(QComboBox* c);
    void showLine();
    void readLine();
    // The description box's tooth marks (its menu Tooth_Number and their keys).
    void addToothMarks(QLineEdit* description);
    void setMode(Mode m);
    void enterNext(QWidget* from);
    void focusField(const QString& name);
    void doctorStep();
    void amountStep();
    void patientCodeEntered();
    // A new line without a patient takes the one whose code the patient box holds; true when
    // it did.
    bool takeHeaderPatient();
    // The card-terminal amount box follows the line being typed (paid by card, or empty).
    void syncTerminalAmount();
    void selectService();
    void afterCountLeft();
    // The tariff fill of the line (the service list chosen or left, the count left); false
    // when the service is missing.
    bool fillTariff();
    // The centre asks for a tooth number and the line has none.
    bool toothNumberMissing() const;
    // ME_Mablagh: the paid amount grouped by threes below its box while it is typed.
    void showGroupedPaid(bool on);
    // A list handed to the grid (a search, a statement, a print, another desk): a new list
    // even when its conditions equal those shown, its sums over its own rows and no title
    // sort. It shows on the kept line when it holds it, else on none with the form empty.
    // withSums false: the sums stay as they are (the list of lines added from now on has none).
    void showHandedList(const Conditions& f, visit::ListOrder order, bool withSums = true);
    // The desk's own reload of a list by its conditions (the doctor's timed refresh): the
    // list shown, read again when they are its conditions (title sort, sums and place kept),
    // else a new list as showHandedList.
    void loadList(const Conditions& f, visit::ListOrder order, bool withSums = true);
    // The list shown read again after a write, on `written` (when given and listed) or on the
    // kept line, its neighbour when gone, or none with the form empty. A line written outside
    // the list leaves the list on the line that was current before.
    void reshow(std::optional<qint64> written = std::nullopt);
    // Reads the list shown as m_list says (rows, title sort, sums), nothing more; again: the
    // same list, read as far as the user had scrolled so the view keeps its place.
    void readShown(bool again);
    // The grid on the landed row (its line in the form), or on none with the form empty;
    // keepForm: a new line is about to be typed, the form is its.
    void landOn(int row, bool keepForm = false);
    ShownList::Rows listRows();
    // The model row of the current line (the key the list keeps), -1 when none.
    int currentListedRow();
    // The day's list (opening, the booked shortcut; forNewLine: F5's); landing as showHandedList.
    void showDayList(bool keepForm, bool forNewLine = false);
    // The sums of the shown list's sum conditions below the list; returns their number.
    qint64 refreshSums();
    // How many lines the list shown holds (read or not).
    qint64 listedLines();
    // The row of a listed line, the list read on to it when it lies beyond the rows read;
    // -1 when the list does not hold it.
    int listedRow(qint64 code);
    void listLastSearch();
    void printReceipt(receipt::Output out);
    // The receipt of this line (the after-save question names the saved line, listed or not).
    void printReceiptOf(qint64 code, receipt::Output out);
    void perDoctorBalances();
    void perDoctorBalancesOf(qint64 code_bimar);
    // N118: the patient receipt of the current visit, to the printer.
    void printCurrentReceipt();
    void currentRowChanged();
    // A change refused because another workstation changed the line first: the list shown
    // (the patient's lines or the day's) and its totals are read again, the line kept current.
    void rereadAfterStale(qint64 keep);
    // F6, F7 or the refund on a line another workstation deleted since it was listed: says
    // so and reads the list again, on its neighbour.
    void lineGone(qint64 code);
    // Lists the patient's lines with their running balance and totals; how many there are.
    int showPatientLines(qint64 code, bool allDates = false);
    void afterLineSaved(const SaveOutcome& o);
    // After the desk's own writes of lines (a save, a basket): the sums below the list are
    // this user's lines of the working date and shift, until a new list is shown.
    void sumTheDay();
    void checkRestriction();
    // The credit discount with the Tag at 10; the booked line's code, 0 if none.
    qint64 creditDiscountAsRoutine(qint64 code_bimar);
    // Shows a booked credit line (in the patient's lines or the day's), current.
    void showCreditLine(qint64 code, bool patientLines);

    std::unique_ptr<DeskContext> m_ctx;
    visit::VisitLine m_line;
    Mode m_mode = Mode::Browse;
    search::TF_Search_Morajeat::Outcome m_lastOutcome = search::TF_Search_Morajeat::Outcome::Closed;
    DeskDefaults m_defaults;
    // What the grid shows and its current line: every reload, command, print and bulk routine
    // goes through it.
    ShownList m_list;
    bool m_listSums = true;        // false: the list of lines added from now on, without sums
    bool m_holdForm = false;       // a landing that leaves the form (and patient box) as they are
    qint64 m_listedLines = 0;      // their number; -1 until counted
    QString m_earliestDate;
    // Set once the desk has come up: the frame's own moves of the keyboard while it opens
    // maximised are no leaving of the patient box.
    // Set when leaving a box refused what it holds; a save from the box stops there.
    bool m_leaveRefused = false;
    bool m_settled = false;   // the listed patient's lines of every date
    // The patient the desk last worked on (the current row's, the search's, the saved line's):
    // a code typed after one previews the balances by doctor when the centre wants it.
    qint64 m_deskPatient = 0;
    qint64 m_lineBeforeInsert = 0;   // the line a dropped new line gives the list back to
    QDateTime m_openedAt;

    QHash<QString, QWidget*> m_controls;       // by object name
    QHash<QWidget*, QString> m_columnOf;       // bound field -> column
    QHash<QWidget*, bool> m_isMoney;
    QHash<QComboBox*, LookupSource> m_lookupSources;
    QLineEdit* ME_Code_Bimar = nullptr;
    QLineEdit* ME_sh_kargozini = nullptr;
    QCheckBox* ChB_Sh_Bimeh = nullptr;
    QTableView* DBG_morajeat = nullptr;
    QLineEdit* E_Time_Auto_Refresh_For_Limited_Pezeshk = nullptr;
    QTimer* Timer_Auto_Refresh_Paziresh_For_Pezeshk = nullptr;
    VisitListModel* m_model = nullptr;
    QWidget* Panel_Rial = nullptr;
    QMenu* PopupMenu_Paziresh = nullptr;
    void bindMenuKeys(QMenu& menu);
    QHash<QString, QLabel*> m_sumLabels;
    desksearch::DeskSearchBar* m_searches = nullptr;
    shortcuts::DeskShortcuts* m_shortcuts = nullptr;
};

}  // namespace clinic::reception::admission
