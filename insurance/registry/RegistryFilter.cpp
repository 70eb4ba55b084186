/*
 * Turns the registry's search boxes into a bound SQL condition on alias n together with a sort
 * order. The sheet list and the summaries share build, which normalises the dates, adds one
 * condition for each box in use and joins in the user's department limit. The limit is read from
 * AppState by departmentLimit and passed in, so the filter functions need neither the state nor
 * the database. The centre's settings and the speciality list are read here as well.
 */
#include "insurance/registry/RegistryFilter.h"
#include "core/date/StoredDate.h"
#include "core/db/Database.h"
#include "core/text/Digits.h"
#include "core/settings/SettingsReaders.h"

#include "core/db/Conditions.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "reception/visit/VisitListQuery.h"

namespace clinic::insurance::registry {

namespace {

insurance::claims::SheetFilter filterOf(const Conditions& b, insurance::claims::SheetOrder order) {
    insurance::claims::SheetFilter f;
    f.where = b;
    f.order = order;
    return f;
}

// The whole text must be a number: ۱۲ gives 12, while 12a, 12.5 or an empty box throws. Callers
// therefore test for an empty box first.
qint64 wholeNumber(const QString& text, const QString& box) {
    bool ok = false;
    const qint64 v = toLatinDigits(text).trimmed().toLongLong(&ok);
    if (!ok) throw InputError(QStringLiteral("عدد صحيح وارد كنيد : ") + text.trimmed(), box);
    return v;
}

void addDepartmentLimit(Conditions& b, const DepartmentLimit& limit) {
    if (limit.department > 0) b.add("n.code_bakhsh = ?", {limit.department});
    if (!limit.departments.isEmpty()) b.in("n.code_bakhsh", limit.departments);
}

// The order box's orders, in the order of its captions; no choice is the sheet code.
insurance::claims::SheetOrder orderOf(int index) {
    using insurance::claims::SheetOrder;
    static const SheetOrder orders[] = {SheetOrder::SpecialityDoctor, SheetOrder::ServiceKindSheetDate,
                                        SheetOrder::RowNumber, SheetOrder::EntryUser,
                                        SheetOrder::ServiceKindAdmission};
    // Any index outside the list, such as -1 for no choice, falls back to the sheet code; index 2
    // gives RowNumber.
    if (index < 0 || index >= int(std::size(orders))) return SheetOrder::Code;
    return orders[index];
}

insurance::claims::SheetFilter build(const RegistryBoxes& typed, const DepartmentLimit& limit, bool withShifts) {
    // Bounds typed in Persian or Arabic-Indic digits, or short ("1402/5/1"), are the same days.
    RegistryBoxes x = typed;
    for (QString* d : {&x.sheetFrom, &x.sheetTo, &x.admittedFrom, &x.admittedTo}) *d = date::stored(*d);
    Conditions b;
    // A day range counts only when both ends are filled; one end alone adds no condition. The
    // sheet code range below treats a single end differently.
    if (!x.sheetFrom.trimmed().isEmpty() && !x.sheetTo.trimmed().isEmpty())
        b.add("n.tarikh_noskheh BETWEEN ? AND ?", {x.sheetFrom.trimmed(), x.sheetTo.trimmed()});
    if (!x.admittedFrom.trimmed().isEmpty() && !x.admittedTo.trimmed().isEmpty())
        b.add("n.tarikh BETWEEN ? AND ?", {x.admittedFrom.trimmed(), x.admittedTo.trimmed()});
    // Ticked doctors win over the doctor box, whose text is then not even checked for being a
    // number. The insurers and departments below follow the same rule.
    if (!x.doctors.isEmpty())
        b.in("n.code_pezeshk", x.doctors);
    else if (!x.doctor.trimmed().isEmpty())
        b.add("n.code_pezeshk = ?", {wholeNumber(x.doctor, "code_pezeshk")});
    if (!x.insurers.isEmpty())
        b.in("n.code_bimeh", x.insurers);
    else if (x.insurer > 0)
        b.add("n.code_bimeh = ?", {x.insurer});
    // A restricted user's departments bound every search, whatever the boxes say.
    addDepartmentLimit(b, limit);
    // Added on top of the limit, not in place of it. A user limited to departments 3 and 4 who
    // picks 4 sees only 4, and one who picks 5 finds nothing.
    if (!x.departments.isEmpty())
        b.in("n.code_bakhsh", x.departments);
    else if (x.department > 0)
        b.add("n.code_bakhsh = ?", {x.department});
    if (x.speciality > 0) b.add("n.code_takhasos = ?", {x.speciality});
    if (withShifts && !x.shifts.isEmpty()) b.in("n.code_shift", x.shifts);
    if (x.user > 0) b.add("n.code_user_insert = ?", {x.user});
    if (!x.serviceKind.trimmed().isEmpty())
        b.add("n.code_noa_khadamat = ?", {wholeNumber(x.serviceKind, "code_noa_khadamat")});
    // Both ends make a range, and a single end means exactly that sheet: 100 and 200 give BETWEEN
    // 100 AND 200, while 200 alone in either box gives code 200.
    const bool from = !x.codeFrom.trimmed().isEmpty(), to = !x.codeTo.trimmed().isEmpty();
    if (from && to)
        b.add("n.code_noskheh BETWEEN ? AND ?", {wholeNumber(x.codeFrom, "code_noskheh"), wholeNumber(x.codeTo, "code_noskheh")});
    else if (from || to)
        b.add("n.code_noskheh = ?", {wholeNumber(from ? x.codeFrom : x.codeTo, "code_noskheh")});
    return filterOf(b, orderOf(x.order));
}

}  // namespace

QList<qint64> defaultShifts() { return {2, 3}; }

CodeNames specialities(Database& db) {
    CodeNames out;
    // Doctors sharing a speciality code may carry differently written names; MAX keeps one of
    // them, so each code appears once.
    for (const Row& r : db.rows("SELECT code_takhasos, MAX(name_takhasos) AS name_takhasos FROM pezeshkan WHERE code_takhasos > 0 "
                                "GROUP BY code_takhasos ORDER BY code_takhasos"))
        out.append({r.integer("code_takhasos"), r.text("name_takhasos")});
    return out;
}

Centre centre(Database& db) {
    const Row s = db.first("SELECT code_markaz, onvan FROM setting");
    return {s.text("code_markaz"), s.text("onvan")};
}

void storeCentre(Database& db, const Centre& c) {
    // One transaction covers both writes, so a failure between them cannot leave a new code beside
    // an old name.
    Transaction tx(db);
    setSetting(db, "setting", "code_markaz", c.code);
    setSetting(db, "setting", "onvan", c.name);
    tx.commit();
}

DepartmentLimit departmentLimit(const AppState& state) {
    DepartmentLimit l;
    l.department = state.restriction("restricted_code_bakhsh");
    l.departments = reception::visit::departmentCodes(state.restrictionText("restricted_code_bakhshha"));
    return l;
}

insurance::claims::SheetFilter sheetFilter(const RegistryBoxes& boxes, const DepartmentLimit& limit) {
    return build(boxes, limit, true);
}

insurance::claims::SheetFilter summaryFilter(const RegistryBoxes& boxes, const DepartmentLimit& limit) {
    return build(boxes, limit, false);
}

insurance::claims::SheetFilter openingFilter(const DepartmentLimit& limit) {
    Conditions b;
    addDepartmentLimit(b, limit);
    return filterOf(b, insurance::claims::SheetOrder::NewestFirst);
}

// The position of a caption is what orderOf receives, so this list and its orders array must
// change together.
QStringList orderCaptions() {
    return {QStringLiteral("تخصص، پزشك، بيمه، تاريخ نسخه"), QStringLiteral("نوع خدمات، تاريخ نسخه، تخصص، پزشك، بيمه"),
            QStringLiteral("رديف، تاريخ نسخه، تاريخ پذيرش، كد نسخه"), QStringLiteral("كاربر، زمان ورود"),
            QStringLiteral("نوع خدمات، تاريخ پذيرش، تخصص، پزشك، بيمه")};
}

}  // namespace clinic::insurance::registry
