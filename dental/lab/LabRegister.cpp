/*
 * Builds the order list and the sum of its charges from one filter. conditionOf turns the filter
 * into conditions with bound values, and both listOrders and totalOf call it, so the list and its
 * total cover the same orders. The conditions name columns of labratvar under the alias l, which
 * the queries here must therefore keep. The opening list and its total skip the filter and use the
 * fixed test etmam = 0 instead.
 */
#include "dental/lab/LabRegister.h"
#include "core/text/Digits.h"
#include "core/date/TypedDate.h"

namespace clinic::dental::lab {

namespace {

// One date alone is that day, not a range open on one side.
void addDatePair(Conditions& c, const QString& column, const QString& from, const QString& to) {
    c.exactOrBetween(column, filterDay(from), filterDay(to));
}

// The digits are made Latin before parsing because toLongLong reads no others. For example " 12 "
// becomes the condition column = 12, while "12a" or a number too large for 64 bits leaves ok
// false.
void addCode(Conditions& c, const QString& column, const QString& typed) {
    const QString t = toLatinDigits(typed).trimmed();
    if (t.isEmpty()) return;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // A box holding no number matches nothing rather than everything.
    c.equal(column, ok ? QVariant(v) : QVariant(qint64(-1)));
    // The impossible condition is what empties the list, even if some row does hold -1.
    if (!ok) c.add("1 = 0");
}

// The text ends in WHERE 1 = 1 so that callers can append their tests starting with AND. The LEFT
// JOINs keep an order whose looked-up row is missing.
const char* const Select =
    "SELECT l.code_labratvar, l.code_bimar, b.name || ' ' || b.famil AS name_bimar, l.code_pezeshk, p.name_pezeshk,"
    " l.code_darman, d.name_darman, l.tedad, l.r_bes, l.code_moshtari, m.name_moshtari, l.code_range, r.name_range,"
    " l.sh_factor, l.code_sabt_daem_Labratvar, l.tarikh, l.taikh_tahvil, l.tarikh_alarm, l.etmam,"
    " l.code_user_insert, ui.name_user AS name_user_insert, l.insert_time, l.code_user_edit,"
    " ue.name_user AS name_user_edit, l.edit_time, t.name_tarefeh, l.code_tarefeh, l.code_dastyar, s.name_dastyar"
    " FROM labratvar l"
    " LEFT JOIN bimaran b ON b.code_bimar = l.code_bimar"
    " LEFT JOIN pezeshkan p ON p.code_pezeshk = l.code_pezeshk"
    " LEFT JOIN darmanha d ON d.code_darman = l.code_darman"
    " LEFT JOIN moshtari m ON m.code_moshtari = l.code_moshtari"
    " LEFT JOIN range r ON r.code_range = l.code_range"
    " LEFT JOIN users ui ON ui.code_user = l.code_user_insert"
    " LEFT JOIN users ue ON ue.code_user = l.code_user_edit"
    " LEFT JOIN Tarefeh_Labratvar t ON t.code_tarefeh = l.code_tarefeh"
    " LEFT JOIN dastyaran s ON s.code_dastyar = l.code_dastyar"
    " WHERE 1 = 1";

}  // namespace

QString filterDay(const QString& typed) {
    // Stored dates are "yyyy/mm/dd"; a day typed as 14050201 must compare as that day.
    const QString day = date::fromTyped(typed.trimmed());
    // Dates are compared as text, which follows the calendar only with padded parts: "1405/02/09"
    // sorts before "1405/10/01", but "1405/2/9" would sort after it.
    return day.isEmpty() ? typed.trimmed() : day;
}

Conditions conditionOf(const LabFilter& f) {
    Conditions c;
    // Ticking both boxes of a pair asks for two opposite things at once and so lists nothing.
    if (f.finished) c.add("l.etmam <> 0");
    if (f.notFinished) c.add("l.etmam = 0");
    if (f.posted) c.add("l.code_sabt_daem_Labratvar > 0");
    if (f.notPosted) c.add("l.code_sabt_daem_Labratvar = 0");
    if (f.hasInvoice) c.add("l.sh_factor > 0");
    if (f.noInvoice) c.add("l.sh_factor = 0");
    addCode(c, "l.sh_factor", f.invoice);
    addCode(c, "l.code_bimar", f.patient);
    addCode(c, "l.code_pezeshk", f.doctor);
    addCode(c, "l.code_darman", f.service);
    addCode(c, "l.code_moshtari", f.laboratory);
    addCode(c, "l.code_dastyar", f.assistant);
    addDatePair(c, "l.tarikh", f.tarikhFrom, f.tarikhTo);
    addDatePair(c, "l.taikh_tahvil", f.tahvilFrom, f.tahvilTo);
    addDatePair(c, "l.tarikh_alarm", f.alarmFrom, f.alarmTo);
    return c;
}

Rows listOrders(Database& db, const LabFilter& f) {
    const Conditions c = conditionOf(f);
    return db.rows(QString(Select) + c.andClause() + " ORDER BY l.tarikh, l.code_labratvar", c.values());
}

Money totalOf(Database& db, const LabFilter& f) {
    const Conditions c = conditionOf(f);
    return Money::fromVariant(db.scalar("SELECT SUM(l.r_bes) FROM labratvar l" + c.where(), c.values()));
}

Rows openOrders(Database& db) {
    return db.rows(QString(Select) + " AND l.etmam = 0 ORDER BY l.code_labratvar DESC");
}

Money openTotal(Database& db) {
    return Money::fromVariant(db.scalar("SELECT SUM(l.r_bes) FROM labratvar l WHERE l.etmam = 0"));
}

// The names must match columns of Select, since the grid's cells are looked up by name.
QStringList gridColumns() {
    return {"code_labratvar", "code_bimar", "name_bimar", "code_pezeshk", "name_pezeshk", "code_darman", "name_darman",
            "tedad", "r_bes", "code_moshtari", "name_moshtari", "code_range", "name_range", "sh_factor",
            "code_sabt_daem_Labratvar", "tarikh", "taikh_tahvil", "tarikh_alarm", "etmam", "code_user_insert",
            "name_user_insert", "insert_time", "code_user_edit", "name_user_edit", "edit_time"};
}

}  // namespace clinic::dental::lab
