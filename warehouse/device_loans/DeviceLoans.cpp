/*
 * Reads and writes the loans and the device table for the window. Each write checks its right
 * first, then either inserts a row or goes through rowversion with the version the caller holds,
 * so an object should be loaded, changed and saved as one piece. The loan lists share one private
 * select and differ only in the condition and order they append to it. Blank dates are stored as
 * null, which the open-loan lists depend on.
 */
#include "warehouse/device_loans/DeviceLoans.h"
#include "core/auth/NoRight.h"
#include "core/date/StoredDate.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/time/Clock.h"

namespace clinic::warehouse {

QString loanNoRightText() { return clinic::noRightText(); }
QString deviceNoRightText() { return QStringLiteral("  عدم مجوز تنظيمات جهت اضافه و ويرايش  "); }
QString loanSavedText() { return QStringLiteral(" . مورد ذخيره شد   "); }

namespace {
void require(const AppState& state, const char* right) {
    if (!state.right(QString::fromLatin1(right))) throw InputError(loanNoRightText());
}
// A blank text must become null, not an empty string: the open-loan queries test tarikh_bargasht
// with "is null", and a stored '' would drop the loan from them.
QVariant textOrNull(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }
// A date as the column keeps it, whatever digits it was typed in.
QVariant dateOrNull(const QString& t) { return textOrNull(date::stored(t)); }

// A search box's text as a number; letters are refused, never put into the statement.
qint64 searchNumber(const QString& text, const QString& caption) {
    return clinic::text::readCode(text, caption).value_or(0);
}
}  // namespace

void DeviceLoans::requireInsert() const { require(m_state, "ab_insert_darman"); }
void DeviceLoans::requireEdit() const { require(m_state, "ab_edit_darman"); }
void DeviceLoans::requireDelete() const { require(m_state, "ab_delete_darman"); }
bool DeviceLoans::maySetUpDevices() const { return m_state.right("ab_tanzimat"); }

Loan DeviceLoans::newLoan() const {
    Loan l;
    l.tarikh = m_state.Program_Tarikh;
    return l;
}

Loan DeviceLoans::returned(Loan loan) const {
    loan.tarikhBargasht = m_state.Program_Tarikh;
    return loan;
}

// No row gives nullopt, so a caller can tell a deleted loan from an empty one. The version read
// here is what save and remove check later.
std::optional<Loan> DeviceLoans::load(qint64 id) {
    const Row r = m_db.first("select * from foto_terapi where id = ?", {id});
    if (r.isEmpty()) return std::nullopt;
    Loan l;
    l.id = r.integer("id");
    l.codeBimar = r.integer("code_bimar");
    l.tarikh = r.text("tarikh");
    l.tarikhBargasht = r.text("tarikh_bargasht");
    l.useTime = r.integer("use_time");
    l.codeDastgah = r.integer("code_dastgah");
    l.sharh = r.text("sharh");
    l.version = r.integer("row_version");
    return l;
}

void DeviceLoans::save(Loan& loan) {
    // The id decides between insert and update, and with it which right is needed.
    if (loan.id == 0) {
        requireInsert();
        loan.id = m_db.insertReturningId(
            "insert into foto_terapi (code_bimar, tarikh, tarikh_bargasht, use_time, code_dastgah, sharh,"
            " code_user_insert, insert_time) values (?, ?, ?, ?, ?, ?, ?, ?)",
            {loan.codeBimar, dateOrNull(loan.tarikh), dateOrNull(loan.tarikhBargasht), loan.useTime,
             loan.codeDastgah, loan.sharh, m_state.Program_Code_User, Clock::now()},
            "id");
        // Set without reading the row back, so this same object can be saved or removed again
        // under version 0.
        loan.version = 0;
        return;
    }
    requireEdit();
    rowversion::Edit e;
    e.row = {"foto_terapi", "id", loan.id, loan.version};
    e.changes = {{"code_bimar", loan.codeBimar}, {"tarikh", dateOrNull(loan.tarikh)},
                 {"tarikh_bargasht", dateOrNull(loan.tarikhBargasht)}, {"use_time", loan.useTime},
                 {"code_dastgah", loan.codeDastgah}, {"sharh", loan.sharh}};
    // The new version replaces the old one, or a second save of this object would be checked
    // against a version already passed.
    if (const auto v = rowversion::update(m_db, e)) loan.version = *v;
}

void DeviceLoans::remove(const Loan& loan) {
    requireDelete();
    rowversion::remove(m_db, {"foto_terapi", "id", loan.id, loan.version});
}

// The where text must begin with " and", because it is appended to "where 1 > 0". Left joins keep
// a loan whose device or patient row is missing, and coalesce stops one null name part from making
// the whole name null. Typed values belong in params, not in the text.
Rows DeviceLoans::loans(const QString& where, const QVariantList& params, const QString& tail) {
    return m_db.rows("select f.*, d.name_dastgah, coalesce(b.name, '') || ' ' || coalesce(b.famil, '') as name_bimar"
                     " from foto_terapi f"
                     " left join dastgah d on d.code_dastgah = f.code_dastgah"
                     " left join bimaran b on b.code_bimar = f.code_bimar"
                     " where 1 > 0" + where + tail,
                     params);
}

Rows DeviceLoans::firstLoans() { return loans({}, {}, " order by f.id limit 1000"); }

Rows DeviceLoans::searchByLoan(const QString& text) {
    return loans(" and f.id = ?", {searchNumber(text, QStringLiteral("رديف"))}, {});
}

Rows DeviceLoans::searchOpenByDevice(const QString& text) {
    return loans(" and f.tarikh_bargasht is null and f.code_dastgah = ?",
                 {searchNumber(text, QStringLiteral("كد دستگاه"))}, " order by f.tarikh desc");
}

Rows DeviceLoans::searchOpenByPatient(const QString& text) {
    return loans(" and f.tarikh_bargasht is null and f.code_bimar = ?",
                 {searchNumber(text, QStringLiteral("كد بيمار"))}, " order by f.tarikh desc");
}

Rows DeviceLoans::outstanding() { return loans(" and f.tarikh_bargasht is null", {}, " order by f.tarikh desc"); }

QString DeviceLoans::patientName(qint64 codeBimar) {
    return m_db.scalar("select coalesce(name, '') || ' ' || coalesce(famil, '') from bimaran where code_bimar = ?",
                       {codeBimar}).toString();
}

Rows DeviceLoans::devices() { return m_db.rows("select * from dastgah order by code_dastgah"); }

void DeviceLoans::saveDevice(Device& d) {
    if (!maySetUpDevices()) throw InputError(deviceNoRightText());
    // The version, not the code, tells a new device: the code is typed by the user, so it is
    // already set before the first insert.
    if (!d.version) {
        m_db.execute("insert into dastgah (code_dastgah, name_dastgah, tarikh_service, time_service, time_mandeh)"
                     " values (?, ?, ?, ?, ?)",
                     {d.codeDastgah, d.nameDastgah, dateOrNull(d.tarikhService), d.timeService, d.timeMandeh});
        d.version = 0;
        return;
    }
    rowversion::Edit e;
    e.row = {"dastgah", "code_dastgah", d.codeDastgah, d.version};
    // code_dastgah is only the key here and is not among the changes, so a device keeps its code.
    e.changes = {{"name_dastgah", d.nameDastgah}, {"tarikh_service", dateOrNull(d.tarikhService)},
                 {"time_service", d.timeService}, {"time_mandeh", d.timeMandeh}};
    if (const auto v = rowversion::update(m_db, e)) d.version = *v;
}

}  // namespace clinic::warehouse
