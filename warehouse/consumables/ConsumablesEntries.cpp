/*
 * Keeps the hand-entered receipts of Vorod_Daro: reads them in several orders and adds, changes or
 * deletes them. The reads share one SELECT and fromRow, most through list, while find asks for a
 * single row. The writes test the user's right first; add and edit then pass the typed boxes
 * through check, which yields converted values or throws. Edit and remove work from an Entry read
 * earlier, whose version tells whether the row has changed since. No write here recomputes
 * Tedad_Mandeh; the stock card's rebuild does that.
 */
#include "warehouse/consumables/ConsumablesEntries.h"
#include "core/date/StoredDate.h"
#include "core/text/Digits.h"
#include "core/date/DateText.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/text/LikePattern.h"
#include "core/text/NumberInput.h"
#include "core/time/Clock.h"
#include "warehouse/consumables/ConsumablesTexts.h"
#include "warehouse/consumables/DateRangeCondition.h"

namespace clinic::warehouse::consumables {

namespace {

// The text already ends in a WHERE condition, so callers extend it with " AND ...". The left joins
// keep an entry in the lists even when its code or department has no matching row; the name is
// then null in the result.
const QString Select = QStringLiteral(
    "SELECT v.ID, v.Code_Ertebat, l.name_darman, v.Tedad, v.Tedad_out, v.Tedad_Mandeh, v.Tarikh, v.exp_tarikh,"
    " v.code_bakhsh, b.name_bakhsh, v.Sharh, v.ID_Anbar_Hdr, v.row_version"
    " FROM Vorod_Daro v"
    " LEFT JOIN list_code_ertebat l ON l.code_ertebat = v.Code_Ertebat"
    " LEFT JOIN bakhshha b ON b.code_bakhsh = v.code_bakhsh"
    " WHERE v.Tedad > 0");

Entry fromRow(const Row& r) {
    Entry e;
    e.id = r.integer("ID");
    e.codeErtebat = r.text("Code_Ertebat");
    e.nameDarman = r.text("name_darman");
    e.tedad = r.integer("Tedad");
    e.tedadOut = r.integer("Tedad_out");
    e.tedadMandeh = r.integer("Tedad_Mandeh");
    e.tarikh = r.text("Tarikh");
    e.expTarikh = r.text("exp_tarikh");
    e.codeBakhsh = r.integer("code_bakhsh");
    e.nameBakhsh = r.text("name_bakhsh");
    e.sharh = r.text("Sharh");
    e.idAnbarHdr = r.integer("ID_Anbar_Hdr");
    e.version = r.integer("row_version");
    return e;
}

// Called as the first step of each write, so a user without the right is refused before any input
// is checked.
void requireRight(const AppState& state, const char* right) {
    if (!state.right(QString::fromLatin1(right))) throw InputError(texts::NoRight);
}

}  // namespace

bool ConsumablesEntries::mayAdd(const AppState& state) { return state.right("AB_Insert_Anbar"); }
bool ConsumablesEntries::mayEdit(const AppState& state) { return state.right("AB_Edit_Anbar"); }
bool ConsumablesEntries::mayDelete(const AppState& state) { return state.right("AB_Del_Anbar"); }

// Both where and order go into the statement as plain SQL text. Values typed by the user must
// travel in params, in the order of their question marks.
std::vector<Entry> ConsumablesEntries::list(const QString& where, const QVariantList& params, const QString& order) {
    std::vector<Entry> out;
    for (const Row& r : m_db.rows(Select + where + " ORDER BY " + order, params)) out.push_back(fromRow(r));
    return out;
}

std::vector<Entry> ConsumablesEntries::ofDate(const QString& tarikh) {
    return list(" AND v.Tarikh = ?", {tarikh}, "v.ID DESC");
}

std::vector<Entry> ConsumablesEntries::history(const QString& code) {
    return list(" AND v.Code_Ertebat = ?", {code}, "v.Tarikh, v.ID");
}

std::vector<Entry> ConsumablesEntries::search(const EntryFilter& f) {
    QString where;
    QVariantList p;
    // The test is whether a code was read, not whether it is above 0, so a department code of 0
    // still narrows the list.
    if (const auto dept = clinic::text::readCode(f.codeBakhsh, texts::Department)) {
        where += " AND v.code_bakhsh = ?";
        p << *dept;
    }
    // The link code is compared as the text it is, so a code with letters finds its rows.
    if (const QString code = toLatinDigits(f.codeErtebat).trimmed(); !code.isEmpty()) {
        where += " AND v.Code_Ertebat = ?";
        p << code;
    }
    if (!f.sharh.trimmed().isEmpty()) {
        where += " AND v.Sharh LIKE ? ESCAPE '\\'";
        p << text::likeContains(f.sharh.trimmed());
    }
    // The two date pairs are independent and are joined by AND. Each adds its values after those
    // already in p, which keeps them in step with the question marks.
    addDateRange(where, p, "v.Tarikh", f.from, f.to);
    addDateRange(where, p, "v.exp_tarikh", f.expFrom, f.expTo);
    return list(where, p, "v.Tarikh, v.ID");
}

std::optional<Entry> ConsumablesEntries::find(qint64 id) {
    // Select admits only counts above 0, so the ID of a derived consumption row gives nullopt just
    // as an unknown ID does.
    const Row r = m_db.first(Select + " AND v.ID = ?", {id});
    if (r.isEmpty()) return std::nullopt;
    return fromRow(r);
}

Entry ConsumablesEntries::blank() const {
    Entry e;
    e.tarikh = m_state.Program_Tarikh;
    e.expTarikh = m_state.Program_Tarikh;
    return e;
}

// Boxes are checked one after another and the first bad one throws, carrying its column name in
// most cases so the window can tell which box was refused. The result holds the converted values
// that add and edit write.
ConsumablesEntries::Checked ConsumablesEntries::check(const EntryInput& in) {
    Checked c;
    c.tarikh = date::stored(in.tarikh);
    if (!date::isValid(c.tarikh)) throw InputError(texts::BadDate, "Tarikh");
    c.codeErtebat = toLatinDigits(in.codeErtebat).trimmed();
    if (c.codeErtebat.isEmpty()) throw InputError(texts::NoLinkCode, "Code_Ertebat");
    // An entry under a code outside the list would never reach the stock table.
    if (!m_db.first("SELECT code_ertebat FROM list_code_ertebat WHERE code_ertebat = ?", {c.codeErtebat}).has("code_ertebat"))
        throw InputError(texts::UnknownLinkCode, "Code_Ertebat");
    const auto tedad = clinic::text::readCode(in.tedad, texts::Count, "Tedad");
    // A count of 0 must not be saved: Tedad = 0 marks derived rows, so such an entry would be
    // missing from the lists and deleted by the next Sakht_Kardex_Daro for its code.
    if (!tedad || *tedad <= 0) throw InputError(texts::CountNotPositive, "Tedad");
    c.tedad = *tedad;
    c.codeBakhsh = clinic::text::readCode(in.codeBakhsh, texts::Department, 0, "code_bakhsh");
    // Code 0 means no department and skips the lookup; any other code must exist in bakhshha.
    if (c.codeBakhsh != 0 &&
        !m_db.first("SELECT code_bakhsh FROM bakhshha WHERE code_bakhsh = ?", {c.codeBakhsh}).has("code_bakhsh"))
        throw InputError(texts::UnknownDepartment, "code_bakhsh");
    c.expTarikh = date::stored(in.expTarikh);
    // The expiry date may be left empty, but a filled one has to be valid.
    if (!c.expTarikh.isEmpty() && !date::isValid(c.expTarikh)) throw InputError(texts::BadExpiry, "exp_tarikh");
    c.sharh = in.sharh.trimmed();
    return c;
}

qint64 ConsumablesEntries::add(const EntryInput& in) {
    requireRight(m_state, "AB_Insert_Anbar");
    const Checked c = check(in);
    // Tedad_out and Tedad_Mandeh start at 0, and the balance stays so until the card is rebuilt.
    // ID_Anbar_Hdr is left to its column default of 0, which marks an entry made by hand.
    return m_db.insertReturningId(
        "INSERT INTO Vorod_Daro (Code_Ertebat, Tedad, Tedad_out, Tedad_Mandeh, Tarikh, exp_tarikh, code_bakhsh, Sharh,"
        " Code_User_Insert, Insert_Time) VALUES (?, ?, 0, 0, ?, ?, ?, ?, ?, ?)",
        {c.codeErtebat, c.tedad, c.tarikh, c.expTarikh, c.codeBakhsh, c.sharh, m_state.Program_Code_User, Clock::now()},
        "ID");
}

void ConsumablesEntries::edit(const Entry& read, const EntryInput& in) {
    requireRight(m_state, "AB_Edit_Anbar");
    // The row as read decides this, not the typed count, so a derived row cannot be turned into an
    // entry by typing a positive number.
    if (read.tedad <= 0) throw InputError(texts::DerivedNotEditable);
    const Checked c = check(in);
    // The two maps must carry the same keys, since the names to compare are taken from this one
    // alone. If 10 was read and 12 is typed with the other boxes untouched, Tedad is the one value
    // that differs.
    const QVariantMap before{{"Code_Ertebat", read.codeErtebat}, {"Tedad", read.tedad}, {"Tarikh", read.tarikh},
                             {"exp_tarikh", read.expTarikh}, {"code_bakhsh", read.codeBakhsh}, {"Sharh", read.sharh}};
    const QVariantMap after{{"Code_Ertebat", c.codeErtebat}, {"Tedad", c.tedad}, {"Tarikh", c.tarikh},
                            {"exp_tarikh", c.expTarikh}, {"code_bakhsh", c.codeBakhsh}, {"Sharh", c.sharh}};
    rowversion::Edit e;
    // The version is the one read with the entry, not a fresh one; reading it again here would
    // hide a change made by another workstation in between.
    e.row = {"Vorod_Daro", "ID", read.id, read.version};
    e.changes = rowversion::changed(before.keys(), [&](const QString& k) { return before.value(k); },
                                    [&](const QString& k) { return after.value(k); });
    e.stamps = {{"Code_User_Edit", m_state.Program_Code_User}, {"Edit_Time", Clock::now()}};
    Transaction t(m_db);
    rowversion::update(m_db, e);
    t.commit();
}

void ConsumablesEntries::remove(const Entry& read) {
    requireRight(m_state, "AB_Del_Anbar");
    if (read.tedad <= 0) throw InputError(texts::DerivedNotEditable);
    Transaction t(m_db);
    // Any result other than Deleted throws before the commit, so a stale row is reported to the
    // user instead of passing as deleted.
    if (rowversion::remove(m_db, {"Vorod_Daro", "ID", read.id, read.version}) != rowversion::DeleteResult::Deleted)
        throw StaleRowError(rowversion::staleMessage());
    t.commit();
}

}  // namespace clinic::warehouse::consumables
