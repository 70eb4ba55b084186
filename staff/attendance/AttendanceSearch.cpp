/*
 * Builds the attendance lists from one SELECT that joins the kinds and the user names. dayList,
 * search and rangeList append their conditions and an order to kSelect, whose WHERE 1 > 0 lets
 * what follows start with AND. The rows then pass through withNames, which fills name_person from
 * a separate read of the staff register.
 */
#include "staff/attendance/AttendanceSearch.h"
#include "core/date/StoredDate.h"
#include "core/db/Database.h"
#include "core/text/NumberInput.h"
#include "staff/attendance/AttendanceRights.h"
#include "core/db/Conditions.h"
#include "staff/people/StaffPeople.h"

namespace clinic::staff::attendance {

namespace {

// The person's name is filled in afterwards from the parties register (the accounts').
const QString kSelect = QStringLiteral(
    "SELECT i.id, i.tarikh, i.saat, n.name_noa_in_out, CAST(NULL AS VARCHAR(50)) AS name_person, i.insert_time,"
    " i.code_user_insert, ui.name_user AS name_user_insert, i.edit_time, i.code_user_edit,"
    " ue.name_user AS name_user_edit, i.code_noa_in_out, i.code_person, i.sharh, i.auto_add, i.row_version"
    " FROM In_Out_Person i"
    " LEFT JOIN Noa_In_Out n ON n.code_noa_in_out = i.code_noa_in_out"
    " LEFT JOIN users ui ON ui.code_user = i.code_user_insert"
    " LEFT JOIN users ue ON ue.code_user = i.code_user_edit"
    " WHERE 1 > 0");
// The id settles rows of the same date and minute, so their order does not vary between reads.
const QString kOrder = QStringLiteral(" ORDER BY i.tarikh, i.saat, i.id");

// Names come from the staff list only, as the window's person drop-down shows them: one
// read of the listed people's parties, a name for those of kind 1.
Rows withNames(Database& db, Rows rows) {
    QList<qint64> codes;
    for (const Row& r : rows) codes << r.integer("code_person");
    const QHash<qint64, modules::StaffParty> parties = people::partiesOf(db, codes);
    for (Row& r : rows) {
        const auto p = parties.constFind(r.integer("code_person"));
        // A person who is not found, or is not of kind 1, keeps the NULL that kSelect put in
        // name_person.
        if (p != parties.constEnd() && p->daraje == 1) r.set("name_person", p->name_moshtari);
    }
    return rows;
}

}  // namespace

Rows dayList(Database& db, const QString& tarikh) {
    return withNames(db, db.rows(kSelect + " AND i.tarikh = ?" + kOrder, {tarikh}));
}

Rows search(Database& db, const AppState& state, const SearchFilter& f) {
    require(state, Action::Search);
    Conditions where;
    where.like("i.sharh", f.sharh);
    if (f.kind > 0) where.equal("i.code_noa_in_out", f.kind);
    if (const auto person = clinic::text::readInteger(f.person.trimmed(), QStringLiteral("كد پرسنلي"), "code_person"))
        where.equal("i.code_person", *person);
    const QString from = date::stored(f.from), to = date::stored(f.to);
    // Two dates make an inclusive range, a single one is matched as that day: from 1403/01/05 with
    // an empty to finds only 1403/01/05. Comparing as text works because yyyy/mm/dd sorts like the
    // calendar; with from later than to, BETWEEN matches nothing.
    if (!from.isEmpty() && !to.isEmpty()) where.add("i.tarikh BETWEEN ? AND ?", {from, to});
    else if (!from.isEmpty() || !to.isEmpty()) where.equal("i.tarikh", from.isEmpty() ? to : from);
    return withNames(db, db.rows(kSelect + where.andClause() + kOrder, where.values()));
}

Rows rangeList(Database& db, const QString& from, const QString& to, qint64 codePerson) {
    // Within a day the order is by id and not by saat, so kOrder is not used here.
    return withNames(db, db.rows(kSelect + " AND i.tarikh BETWEEN ? AND ? AND i.code_person = ? ORDER BY i.tarikh, i.id",
                                 {date::stored(from), date::stored(to), codePerson}));
}

modules::StaffPartyList staffList(Database& db) { return people::members(db, modules::StaffOrder::ByName); }

}  // namespace clinic::staff::attendance
