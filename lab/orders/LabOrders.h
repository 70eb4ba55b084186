#pragma once
// The laboratory order: its header (a row of noskhehha carrying the laboratory department),
// one visit line per test (morajeat rows pointing to the header), the pricing of a line
// from the order's tariff or the free tariff, the header totals, the monthly turn counter
// with the printed admission number, and the blank result rows each test gets.
// Plain operations over the database and the login state; the desk window drives them.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::lab::orders {

inline constexpr qint64 kFreeInsurer = 1;   // insurer 1's rows are the free tariff

struct OrderLine;

// ---------------------------------------------------------------- order header

struct OrderHeader {
    qint64 code_noskheh = 0;        // 0: not saved yet (the save allocates it)
    qint64 code_bimar = 0;
    qint64 code_bimeh = 0;
    QString sh_bimeh;
    qint64 code_pezeshk = 0;
    qint64 code_bakhsh = 0;         // the laboratory department, 0 when none is configured
    QString tarikh;                 // admission date "yyyy/mm/dd"
    QString tarikh_noskheh;
    QString tarikh_etebar_daftar;
    qint64 shomare_safeh_noskheh = 0;
    qint64 sen = 0;
    qint64 code_gens = 0;
    bool bardar = false;
    bool orzhansi = false;
    QString sh_parvandeh;
    QString sabegheh_bimari;
    QString tarikh_Javab;
    QString tarikh_Sabt_Javab;
    qint64 code_sal = 0;
    qint64 code_mah = 0;
    qint64 code_nobat = 0;          // 0: no turn yet (the first save gives one)
    QString shomare_nobat;
    Money r_azad_kol, r_bimar_kol, r_noskheh, r_bimeh, r_bimar;
    Money r_mabeh, r_takhfif, r_bed, r_bes, r_mandeh;
    Money r_yaraneh, r_mokammel;    // the lines' subsidy and supplementary shares
    // The lines' shares (records::sheet::lineShare summed) as last read: the payable is these
    // plus the order's extra less its discount.
    Money lineShares;
    // Typed by hand over what the lines gave: the amount keeps its typed value at line
    // saves. The window may set them when the user leaves a box with a changed amount (so
    // that computeBalance leaves a typed paid amount alone); the header save sets them for
    // an amount that differs from the one read.
    bool r_mabeh_dasti = false, r_takhfif_dasti = false, r_bes_dasti = false;
    // The amounts as read from the database. Only an amount changed since then is written
    // by the header save: a header held on screen while lines were saved does not put back
    // the totals it showed before.
    Money loaded_r_mabeh, loaded_r_takhfif, loaded_r_bes;
    qint64 tedad_print = 0;
    QDateTime insert_time, edit_time;
    qint64 code_user_insert = 0, code_user_edit = 0;
    // The header's own columns and version as read: the save writes only the columns changed
    // since, and is refused when another workstation saved the header meanwhile.
    QVariantMap asRead;
    qint64 row_version = 0;
};

// setting.code_bakhsh_azmayeshgah, 0 when not configured (below 1).
qint64 labDepartment(Database& db);

// "اضافه": a new header in memory with the working date, zero amounts and the laboratory
// department; nullopt (and nothing to show) without the right to insert sheets.
std::optional<OrderHeader> newOrder(Database& db, const AppState& state);

// The year and month of the turn counter from an admission date: "yyyy/mm/dd" gives
// (yyyy, mm), "yy/mm/dd" gives (yy, mm), any other length (0, 0). A non-digit in the
// positions read throws InputError.
struct TurnPeriod {
    qint64 code_sal = 0;
    qint64 code_mah = 0;
};
TurnPeriod turnPeriod(const QString& tarikh);

// Shomare_Nobat_Azmayesh: 11 × year + month − 1012, "-", counter (1402/05 with 7: "14415-7").
// A label only: Esfand of one year and Farvardin of the next share a prefix.
QString admissionNumber(qint64 code_sal, qint64 code_mah, qint64 code_nobat);

// Code_Nobat_Jadid_Azmayesh: the next counter of (department, year, month); inside the
// saving transaction it is the counter the header takes (the allocator locks it).
qint64 nextTurn(Database& db, qint64 code_bakhsh, qint64 code_sal, qint64 code_mah);

struct HeaderSave {
    QString refusal;                // non-empty: nothing written (e.g. " عدم مجوز ")
    bool saved() const { return refusal.isEmpty(); }
};
// "ذخيره". A new header (code 0) needs ab_insert_noskheh and takes its code (largest + 1)
// and, when it has none, its turn counter and admission number in one transaction. An
// existing header writes the columns of its own changed since it was read and the amounts
// typed since (never the line sums, never its number), with an audit row, and needs
// ab_edit_noskheh when anything changed; unchanged, nothing is written. A header another
// workstation saved since it was read throws StaleRowError and nothing is written. Payable, paid and balance are recomputed; `h` is read
// again. The order's lines and result rows take the header's patient, doctor and date
// (its insurer reaches them by repriceOrder). Insert stamps on creation; the edit stamps
// startEdit set. Lines saved since the
// header was read are not undone: read it again (loadOrder) after each line save.
HeaderSave saveHeader(Database& db, const AppState& state, OrderHeader& h);

// "ويرايش": the edit stamps the save will write; false (show notPermittedText) without
// ab_edit_noskheh.
bool startEdit(const AppState& state, OrderHeader& h);

// "حذف": refused (notPermittedText) without ab_del_noskheh. Deletes the lines, their result
// rows and the header in one transaction, with an audit row. The order as the desk shows
// it (header version, and the lines by code) must still be the stored one: a header saved
// or a line added, changed or removed at another workstation since throws StaleRowError.
// Returns the refusal, empty when deleted.
QString deleteOrder(Database& db, const AppState& state, const OrderHeader& shown, const std::vector<OrderLine>& lines);
// An order given up before it was ever saved (the desk closed on an order being typed and its
// saving declined): the order, its lines, its result rows and its payment lines go in one
// transaction, audited, and its patients' balance copies follow. Needs the right to add
// orders, not the right to delete them: nothing of it was confirmed. An order already gone
// is no refusal.
QString abandonOrder(Database& db, const AppState& state, qint64 code_noskheh);

std::optional<OrderHeader> loadOrder(Database& db, qint64 code_noskheh);
OrderHeader headerFromRow(const Row& r);

// ---------------------------------------------------------------- order lines

struct OrderLine {
    qint64 code_morajeh = 0;        // 0: not saved yet
    qint64 code_noskheh = 0;
    qint64 radif = 0;               // the test
    qint64 code_darman = 0;         // service code of the tariff row (0: not priced)
    bool not_bimeh = false;         // free line, not charged to the insurer
    qint64 row_version = 0;         // as read (a saved line)
    Money r_azad, r_bimar, r_bimeh, r_mabeh, r_takhfif, r_yaraneh, r_mokammel, r_pezeshk, r_bed, r_bes;
};

std::vector<OrderLine> orderLines(Database& db, qint64 code_noskheh);
// The names of the services on the order's lines, by service code.
QHash<qint64, QString> lineServiceNames(Database& db, qint64 code_noskheh);
// The service's class (code_tabagheh_darman); 0 when the service is gone.
qint64 serviceClass(Database& db, qint64 code_darman);
OrderLine lineFromRow(const Row& r);

// The order's tariff: insurer's rows of the laboratory department (all departments when
// none is configured). The free tariff is insurer 1's rows in every department.
std::optional<Row> tariffRow(Database& db, qint64 code_bimeh, qint64 radif);
std::optional<Row> freeTariffRow(Database& db, qint64 radif);
Rows orderTariff(Database& db, qint64 code_bimeh);

struct Pricing {
    QString message;                // non-empty: show it; the line keeps its amounts
    bool priced() const { return message.isEmpty(); }
};
// Mohasebe_Satr_Azmayesh: prices the line in memory for the test `radif` (the line's radif
// becomes it) from the order's tariff, or the free tariff for a free line. Refuses a test
// that another line of the order already holds. Nothing is written: the line's save
// writes it with its result rows.
Pricing priceLine(Database& db, const OrderHeader& h, OrderLine& line, qint64 radif);

// Asked before results already entered for the line's old test are dropped (its test was
// changed); false keeps everything as it was.
using ConfirmDrop = std::function<bool()>;

struct LineSave {
    QString refusal;                // non-empty: nothing written; show it
    bool declined = false;          // the drop of entered results was declined: nothing written
    bool saved() const { return refusal.isEmpty() && !declined; }
};
// Saves the line under its header: copies the header's patient, insurer, doctor and date,
// the department, shift and stamps; writes the result rows of its test (kept when the test
// is unchanged, replaced when it changed, after confirmDrop when results were entered);
// recomputes the header totals; all in one transaction. Needs ab_insert_noskheh for a new
// line, ab_edit_noskheh for a saved one. A test already on another line is refused.
LineSave saveLine(Database& db, const AppState& state, OrderLine& line, const ConfirmDrop& confirmDrop = {});

// Deletes the line with its result rows and recomputes the totals, in one transaction.
// Needs ab_edit_noskheh. Returns the refusal, empty when deleted.
QString deleteLine(Database& db, const AppState& state, qint64 code_morajeh);

// After the order's insurer changed (header saved): every line priced again from the new
// tariff and saved, in one transaction. Lines whose test is missing from the new tariff
// keep their amounts; `missing` gets their tests. Results are kept (the tests are the same).
struct Repricing {
    QString refusal;
    std::vector<qint64> missing;
};
Repricing repriceOrder(Database& db, const AppState& state, qint64 code_noskheh);

// Hazf_Natije_Azmayesh_Satr: the result rows of one test of an order.
void deleteResultRows(Database& db, qint64 code_noskheh, qint64 parent_radif);
// Tests 191 to 195 are priced but get no result rows.
bool testHasResults(qint64 radif);

// ---------------------------------------------------------------- totals

// Mohasebe_Jame_Noskheh_Azmayesh: sums, payable and balance follow the lines; an extra,
// discount or paid amount typed over the one the lines gave keeps its typed value. The paid
// amount is also the order's payment visit line (admission, the cash desk and the balances
// count money by visit lines), written by the logged-in user; inside the caller's transaction.
void computeTotals(Database& db, const AppState& state, qint64 code_noskheh);
// " پرداخت آزمايشگاه ": the description of an order's payment visit line.
QString paymentText();

// The paid amount the payable calls for: raised to the next multiple of 1000 unless it is
// one already (5,200 → 6,000; 5,000 and 0 stay).
Money paidFor(Money payable);

// Mohasebe_Mandeh_Noskheh_Azmayesh: payable (patient share of all lines + extra − discount),
// the paid amount unless typed, and the balance, after a typed header amount (in memory;
// the header save writes them).
void computeBalance(OrderHeader& h);

// ---------------------------------------------------------------- patients

struct PatientMatch {
    qint64 code_bimar = 0;          // first match, 0 when none
    qint64 count = 0;               // rows matched
};
// Bimar_Ba_Shomare_Parvandeh: the patient of the orders with this inpatient file number.
PatientMatch patientByFileNumber(Database& db, const QString& sh_parvandeh);
// Bimar_Ba_Shomare_Bimeh: the patient with this insurer and insurance number.
PatientMatch patientByInsuranceNumber(Database& db, qint64 code_bimeh, const QString& sh_bimeh);
// Sen_Va_Gens_Bimar: the header's age and sex from the patient (0 when not found).
void takeAgeAndSex(Database& db, OrderHeader& h);
// The patient's insurance number as registered, trimmed (empty when none or not found): an
// order whose patient is picked by name claims under it.
QString patientInsuranceNumber(Database& db, qint64 code_bimar);

struct NewPatientOutcome {
    qint64 code_bimar = 0;
    QString refusal;                // non-empty: no patient was created
    bool firstCode = false;         // the first patient code: show firstCodeText()
};
// Bimar_Jadid_Azmayeshgah: a patient from the name boxes and the header (age, sex, insurer,
// insurance number), father's name "000", the working date; through the patients store.
NewPatientOutcome createPatient(Database& db, AppState& state, const OrderHeader& h, const QString& name,
                                const QString& famil);

// ---------------------------------------------------------------- searches and list totals

struct ListTotals {
    qint64 count = 0;
    Money r_noskheh, r_bimeh, r_bimar, r_mabeh, r_takhfif, r_bed, r_bes, r_mandeh;
};
struct OrderList {
    Rows rows;                      // noskhehha columns plus name_bimar
    ListTotals totals;
};

// At opening: the newest `limit` orders of the laboratory department (all when none).
Rows newestOrders(Database& db, int limit = 100);
// "جستجو و گزارش مديريتي": prescription dates (from only, to only, or both), file number
// and patient code when filled; every department; oldest first.
struct OrderFilter {
    QString fromDate, toDate;
    QString sh_parvandeh;
    QString code_bimar;             // as typed; not a whole number matches nothing
};
OrderList searchOrders(Database& db, const OrderFilter& f);
OrderList ordersByFileNumber(Database& db, const QString& sh_parvandeh);
OrderList ordersByPatient(Database& db, qint64 code_bimar);
std::optional<Row> orderByCode(Database& db, qint64 code_noskheh);
// The largest sheet code there is (nullopt on an empty table).
std::optional<qint64> largestOrderCode(Database& db);
// The admission number with the month it belongs to, from any date of that month (an
// empty date: every month, newest first). A date whose year or month is not digits throws
// InputError, as the header save does.
Rows ordersByAdmissionNumber(Database& db, const QString& shomare_nobat, const QString& tarikh);

// ---------------------------------------------------------------- under the program's names

inline std::optional<OrderHeader> Add_Noskheh_Azmayeshgah(Database& db, const AppState& state) {
    return newOrder(db, state);
}
inline qint64 Code_Nobat_Jadid_Azmayesh(Database& db, qint64 code_sal, qint64 code_mah, qint64 code_bakhsh) {
    return nextTurn(db, code_bakhsh, code_sal, code_mah);
}
inline QString Shomare_Nobat_Azmayesh(qint64 code_sal, qint64 code_mah, qint64 code_nobat) {
    return admissionNumber(code_sal, code_mah, code_nobat);
}
inline Pricing Mohasebe_Satr_Azmayesh(Database& db, const OrderHeader& h, OrderLine& line, qint64 radif) {
    return priceLine(db, h, line, radif);
}
inline void Hazf_Natije_Azmayesh_Satr(Database& db, qint64 code_noskheh, qint64 parent_radif) {
    deleteResultRows(db, code_noskheh, parent_radif);
}
inline void Mohasebe_Jame_Noskheh_Azmayesh(Database& db, const AppState& state, qint64 code_noskheh) {
    computeTotals(db, state, code_noskheh);
}
inline void Mohasebe_Mandeh_Noskheh_Azmayesh(OrderHeader& h) { computeBalance(h); }
inline PatientMatch Bimar_Ba_Shomare_Parvandeh(Database& db, const QString& sh_parvandeh) {
    return patientByFileNumber(db, sh_parvandeh);
}
inline PatientMatch Bimar_Ba_Shomare_Bimeh(Database& db, qint64 code_bimeh, const QString& sh_bimeh) {
    return patientByInsuranceNumber(db, code_bimeh, sh_bimeh);
}
inline void Sen_Va_Gens_Bimar(Database& db, OrderHeader& h) { takeAgeAndSex(db, h); }
inline NewPatientOutcome Bimar_Jadid_Azmayeshgah(Database& db, AppState& state, const OrderHeader& h,
                                                 const QString& name, const QString& famil) {
    return createPatient(db, state, h, name, famil);
}
inline OrderList Jostejo_Noskheh_Azmayesh(Database& db, const OrderFilter& f) { return searchOrders(db, f); }

// ---------------------------------------------------------------- the system's texts

QString addQuestion();             // "  آيا مورد جديد اضافه شود ؟ "
QString editQuestion();            // "  آيا مورد ويرايش شود ؟  "
QString deleteQuestion();          // " آيا مورد فوق حذف گردد ؟  "
QString saveQuestion();            // " آيا مورد ذخيره شود ؟ ", on closing over an order being typed
QString notPermittedText();        // " عدم مجوز "
QString noTariffRowText();         // ".  براي رديف مورد نظر ركوردي پيدا نشد  "
QString noInsurerText();           // the same, and that the order names no insurer to price by
QString repriceQuestion();         // " آيا محاسبه  قيمت براي بيمه جديد انجام شود ؟ "
QString duplicateTestText();
QString dropResultsQuestion();
QString fileNumberCountText(qint64 count);
QString sharedInsuranceNumberText();
QString firstCodeText();
QString notAnOrderText();          // a sheet without a turn counter is not the laboratory's
QString orderMissingText();        // the header was deleted meanwhile

}  // namespace clinic::lab::orders
