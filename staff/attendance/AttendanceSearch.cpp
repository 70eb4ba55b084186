#include "staff/attendance/AttendanceSearch.h"
#include "core/db/Database.h"
#include "core/text/NumberInput.h"
#include "staff/attendance/AttendanceRights.h"
#include "core/db/Conditions.h"

namespace clinic::staff::attendance {

namespace {

// Names come from the staff list only, as the window's person drop-down shows them.
const QString kSelect = QStringLiteral(
    "SELECT i.id, i.tarikh, i.saat, n.name_noa_in_out, m.name_moshtari AS name_person, i.insert_time,"
    " i.code_user_insert, ui.name_user AS name_user_insert, i.edit_time, i.code_user_edit,"
    " ue.name_user AS name_user_edit, i.code_noa_in_out, i.code_person, i.sharh, i.auto_add, i.row_version"
    " FROM In_Out_Person i"
    " LEFT JOIN Noa_In_Out n ON n.code_noa_in_out = i.code_noa_in_out"
    " LEFT JOIN moshtari m ON m.code_moshtari = i.code_person AND m.daraje = 1"
    " LEFT JOIN users ui ON ui.code_user = i.code_user_insert"
    " LEFT JOIN users ue ON ue.code_user = i.code_user_edit"
    " WHERE 1 > 0");
const QString kOrder = QStringLiteral(" ORDER BY i.tarikh, i.saat, i.id");

}  // namespace

Rows dayList(Database& db, const QString& tarikh) {
    return db.rows(kSelect + " AND i.tarikh = ?" + kOrder, {tarikh});
}

Rows search(Database& db, const AppState& state, const SearchFilter& f) {
    require(state, Action::Search);
    Conditions where;
    where.like("i.sharh", f.sharh);
    if (f.kind > 0) where.equal("i.code_noa_in_out", f.kind);
    if (const auto person = text::readInteger(f.person.trimmed(), QStringLiteral("كد پرسنلي"), "code_person"))
        where.equal("i.code_person", *person);
    const QString from = f.from.trimmed(), to = f.to.trimmed();
    if (!from.isEmpty() && !to.isEmpty()) where.add("i.tarikh BETWEEN ? AND ?", {from, to});
    else if (!from.isEmpty() || !to.isEmpty()) where.equal("i.tarikh", from.isEmpty() ? to : from);
    return db.rows(kSelect + where.andClause() + kOrder, where.values());
}

Rows staffList(Database& db) {
    return db.rows("SELECT code_moshtari, name_moshtari FROM moshtari WHERE daraje = 1 ORDER BY name_moshtari");
}

}  // namespace clinic::staff::attendance
