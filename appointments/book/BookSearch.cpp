#include "appointments/book/BookSearch.h"
#include "core/date/TypedDate.h"
#include "core/log/Trace.h"
#include "core/text/Digits.h"
#include "core/time/ClockTime.h"
#include "core/text/NumberInput.h"

#include <utility>

namespace clinic::appointments {

namespace {
// A bound typed in Persian or Arabic-Indic digits, or as "14050102" or "9:5", finds what the
// same bound in Latin "yyyy/mm/dd" or "HH:MM" finds: the columns hold those.
QString dayBound(const QString& typed) {
    const QString d = date::fromTyped(typed);
    return d.isEmpty() ? toLatinDigits(typed).trimmed() : d;
}
QString timeBound(const QString& typed) {
    const QString t = clocktime::fromTyped(typed);
    return t.isEmpty() ? toLatinDigits(typed).trimmed() : t;
}
}  // namespace

Conditions Sql_Where_Vaght_Dehi(const SearchFilter& f) {
    Conditions w;
    if (f.code_bakhsh > 0) w.add("v.code_bakhsh = ?", {f.code_bakhsh});
    if (f.code_pezeshk > 0) w.add("v.code_pezeshk = ?", {f.code_pezeshk});
    if (f.code_unit > 0) w.add("v.code_unit = ?", {f.code_unit});
    if (const auto code = text::readInteger(f.code_bimar.trimmed(), QStringLiteral("كد بيمار"), "E_Code_Bimar"))
        w.add("v.code_bimar = ?", {*code});
    // The to date is filled with the working date on entry: with a later from date (a slot
    // moved ahead, then searched for) the two bounds are taken in their order, not as an
    // empty range.
    QString from = dayBound(f.tarikhFrom), to = dayBound(f.tarikhTo);
    if (!from.isEmpty() && !to.isEmpty() && to < from) std::swap(from, to);
    w.exactOrBetween("v.tarikh", from, to);
    const QString tf = timeBound(f.timeFrom), tt = timeBound(f.timeTo);
    if (!tf.isEmpty() && !tt.isEmpty()) w.add("v.saat BETWEEN ? AND ?", {tf, tt});
    w.like("v.sharh", f.sharh);
    // Free is NULL alone: a stored 0 was turned into NULL when the table was taken over.
    if (f.empty) w.add("v.code_bimar IS NULL");
    if (f.reserved) w.add("v.code_bimar <> 0 AND v.canceli = 0 AND v.entezar = 0");
    if (f.done) w.add("v.done <> 0");
    if (f.canceli) w.add("v.canceli <> 0");
    if (f.entezar) w.add("v.entezar <> 0");
    return w;
}

std::optional<std::vector<BookRow>> Search_Vaght_Dehi(Database& db, const AppState& state, const SearchFilter& f,
                                                      bool orderByDoctor) {
    const Conditions w = Sql_Where_Vaght_Dehi(f);
    if (w.isEmpty()) return std::nullopt;
    Add_Debug_Log(state, "Search_Vaght_Dehi" + w.andClause());
    return readBookRows(db, state, w, Figures::Full,
                        orderByDoctor ? "v.code_pezeshk, v.tarikh, v.saat, v.id" : "v.tarikh, v.saat, v.id");
}

SearchFilter searchDefaults(Database& db) {
    SearchFilter f;
    const Row r = db.first("SELECT code_bakhsh, code_pezeshk, code_unit FROM setting");
    f.code_bakhsh = r.integer("code_bakhsh");
    f.code_pezeshk = r.integer("code_pezeshk");
    f.code_unit = r.integer("code_unit");
    return f;
}

namespace searchtexts {
QString emptyFilter() { return QStringLiteral(" براي جستجو و گزارش آيتمهاي جستجو را وارد نمائيد  "); }
}  // namespace searchtexts

}  // namespace clinic::appointments
