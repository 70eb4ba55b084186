/*
 * Runs the queries and basket edits behind choosing an insurer, department, category, service,
 * doctor and assistant, and hands the final choice over to AppState. The list functions build
 * their SQL from the texts and codes given to them, bind the values and return plain structs.
 * Chosen services can be gathered in darmanha_select, where user code and computer name together
 * mark whose basket a row belongs to. applyClose comes at the end: it overwrites the selection
 * held in AppState, carries the doctor and assistant forward as the current ones, and returns the
 * messages to show.
 */
#include "reception/service_picker/ServicePicker.h"
#include "core/text/Digits.h"
#include "core/db/Dialect.h"
#include "core/log/SqlTextLog.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "reception/catalogue/NameSearch.h"
#include "core/db/Conditions.h"
#include "core/db/CodeNames.h"

#include <QRegularExpression>

namespace clinic::reception::picker {

using catalogue::containsPattern;
using catalogue::foldedColumn;

namespace {

std::vector<ServiceRow> services(const Rows& rows) {
    std::vector<ServiceRow> out;
    for (const Row& r : rows) out.push_back(ServiceRow::fromRow(r));
    return out;
}

// Doctor is filled by position, so the order of the values here must stay the order of its fields.
// The row has to carry all four columns, as the SELECT in doctors() does.
Doctor doctorOf(const Row& r) {
    return {r.integer("code_pezeshk"), r.text("name_pezeshk"), r.integer("code_takhasos"), r.integer("code_bakhsh")};
}

// Adds one service with quantity 1, taking insurer, department and category from the service row
// itself, not from what is selected on screen. There is no look for an earlier row, so adding the
// same service twice asks for two rows. User and computer are stored because basket, clearBasket
// and updateBasketRow find rows by them.
void insertBasketRow(Database& db, const AppState& state, const ServiceRow& s) {
    db.exec("INSERT INTO darmanha_select (code_darman, tedad, code_bimeh, code_bakhsh, code_tabagheh_darman, "
            "code_user_insert, computer_name, insert_time, code_ertebat, barcode) VALUES (?,?,?,?,?,?,?,?,?,?)",
            {s.code_darman, 1, s.code_bimeh, s.code_bakhsh, s.code_tabagheh_darman, state.Program_Code_User,
             reception::catalogue::textValue(state.Computer_Name), Clock::now(), reception::catalogue::textValue(s.code_ertebat),
             reception::catalogue::textValue(s.barcode)});
}

}  // namespace

PickerSettings PickerSettings::read(Database& db) {
    PickerSettings s;
    const Row r = db.first("SELECT * FROM setting");
    s.code_tabagheh_darman = r.integer("code_tabagheh_darman");
    s.search_darman_first_code_ertebat = r.flag("search_darman_first_code_ertebat");
    s.show_multi_Select_darman = r.flag("show_multi_Select_darman");
    s.dastebandi_pezeshk_bar_asas_bakhsh = r.flag("dastebandi_pezeshk_bar_asas_bakhsh");
    return s;
}

// A blank name lists all active insurers; otherwise the name must contain the trimmed text,
// compared in folded form. The sort is appended last because the optional name condition has to
// come before ORDER BY.
std::vector<Insurer> activeInsurers(Database& db, const QString& nameText) {
    QString sql = "SELECT code_bimeh, name_bimeh FROM bimeha WHERE active <> 0";
    QVariantList p;
    if (!nameText.trimmed().isEmpty()) {
        sql += " AND " + foldedColumn("name_bimeh") + " LIKE ?";
        p << containsPattern(nameText.trimmed());
    }
    std::vector<Insurer> out;
    for (const Row& r : db.rows(sql + " ORDER BY name_bimeh, code_bimeh", p))
        out.push_back({r.integer("code_bimeh"), r.text("name_bimeh")});
    return out;
}

// A code of 1 or more is returned as it is, without checking that the insurer exists or is active.
// With 0 or less the database is asked, and the result is 0 when no insurer is active.
qint64 initialInsurer(Database& db, qint64 handedIn) {
    if (handedIn >= 1) return handedIn;
    // The first active insurer in the list's own order.
    return db.scalar("SELECT code_bimeh FROM bimeha WHERE active <> 0 ORDER BY code_bimeh LIMIT 1", {}, 0).toLongLong();
}

// Turns a stored restriction text into codes, so that callers can bind numbers and need not put
// the text itself into SQL. The whole text must fit one of the two forms; a single foreign term
// gives nullopt, not a partial list.
std::optional<std::vector<qint64>> parseDepartmentList(const QString& condition) {
    // Either "code_bakhsh=1 or code_bakhsh=3 ..." or "code_bakhsh in (1,3,...)", in optional
    // brackets; nothing else is accepted.
    static const QString eq = R"(\(?\s*code_bakhsh\s*=\s*\d+\s*\)?)";
    static const QRegularExpression orList("^\\s*\\(?\\s*" + eq + "(\\s+or\\s+" + eq + ")*\\s*\\)?\\s*$",
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inList(R"(^\s*\(?\s*code_bakhsh\s+in\s*\(\s*\d+(\s*,\s*\d+)*\s*\)\s*\)?\s*$)",
                                           QRegularExpression::CaseInsensitiveOption);
    if (!orList.match(condition).hasMatch() && !inList.match(condition).hasMatch()) return std::nullopt;
    std::vector<qint64> codes;
    static const QRegularExpression number(R"(\d+)");
    // The column name holds no digits, so after the match above each run of digits is a department
    // code: "code_bakhsh=1 or code_bakhsh=3" gives 1 and 3.
    for (auto it = number.globalMatch(condition); it.hasNext();) codes.push_back(it.next().captured(0).toLongLong());
    return codes;
}

// A single department of 1 or more wins over the list, which is then not read. With neither set
// the scope is unrestricted.
DepartmentScope departmentScope(const AppState& state) {
    DepartmentScope s;
    const qint64 one = state.restriction("restricted_code_bakhsh");
    const QString list = state.restrictionText("restricted_code_bakhshha").trimmed();
    if (one >= 1) {
        s.restricted = true;
        s.allowed = {one};
    } else if (!list.isEmpty()) {
        s.restricted = true;
        // An unreadable list still counts as a restriction, with nothing allowed. Leaving
        // restricted false here would open all the departments to that user.
        s.allowed = parseDepartmentList(list).value_or(std::vector<qint64>{});
    }
    return s;
}

namespace {
// The departments' statement and its values.
std::pair<QString, QVariantList> departmentStatement(const AppState& state, const QString& nameText) {
    // For a restricted user the name text is ignored and the allowed departments are listed in
    // orderw order. The name filter and the sort by name apply to unrestricted users alone.
    const DepartmentScope scope = departmentScope(state);
    QString sql = "SELECT code_bakhsh, name_bakhsh, orderw FROM bakhshha WHERE active <> 0";
    QVariantList p;
    if (scope.restricted) {
        // A restricted user with no department listed sees none.
        for (qint64 c : scope.allowed) p << c;
        // IN (NULL) is true for no row, which gives the empty list while keeping the statement
        // valid. With codes 1 and 3 this becomes IN (?,?), one placeholder for each bound value.
        sql += " AND code_bakhsh IN (" + (p.isEmpty() ? QStringLiteral("NULL") : placeholders(int(p.size()))) + ")";
    } else if (!nameText.trimmed().isEmpty()) {
        sql += " AND " + foldedColumn("name_bakhsh") + " LIKE ?";
        p << containsPattern(nameText.trimmed());
    }
    sql += (nameText.trimmed().isEmpty() || scope.restricted) ? " ORDER BY orderw, radif, code_bakhsh"
                                                              : " ORDER BY name_bakhsh, code_bakhsh";
    return {sql, p};
}
}  // namespace

// Does nothing unless debugging is on and the user is restricted. It logs the statement for a
// blank name, the same one departments() runs for such a user.
void keepRestrictedDepartmentStatement(Database& db, const AppState& state) {
    if (!state.Program_Debug || !departmentScope(state).restricted) return;
    const auto [sql, p] = departmentStatement(state, {});
    QStringList values;
    for (const QVariant& v : p) values << v.toString();
    // The statement holds question marks, so the bound codes follow as an SQL comment line;
    // otherwise the log would not show which departments were allowed.
    const QString text = sql + "\r\n-- " + values.join(", ");
    Save_Sql_Text_File(text);
    Add_Record_Sql_Text_Log(db, text);
}

std::vector<Department> departments(Database& db, const AppState& state, const QString& nameText) {
    const auto [sql, p] = departmentStatement(state, nameText);
    std::vector<Department> out;
    for (const Row& r : db.rows(sql, p)) out.push_back({r.integer("code_bakhsh"), r.text("name_bakhsh"), r.integer("orderw")});
    return out;
}

// Flips orderw between 0 and 1. Another positive value is not remembered: 5 becomes 0, and the
// next call makes it 1. A NULL fails the test and becomes 1.
void toggleDepartmentPin(Database& db, qint64 code_bakhsh) {
    db.exec("UPDATE bakhshha SET orderw = CASE WHEN orderw > 0 THEN 0 ELSE 1 END WHERE code_bakhsh=?", {code_bakhsh});
}

std::vector<Category> categories(Database& db, qint64 code_bakhsh) {
    std::vector<Category> out;
    for (const CodeName& c : codeNames(db, "tabagheh_darman", "Code_Tabagheh_Darman", "Name_Tabagheh_Darman",
                                       Conditions().equal("Code_bakhsh", code_bakhsh)))
        out.push_back({c.code, c.name});
    return out;
}

// The department is always part of the search; insurer and category count only above 0, and blank
// texts add no condition. All the conditions given must hold together.
std::vector<ServiceRow> searchServices(Database& db, const ServiceSearch& s) {
    Conditions w;
    w.equal("code_bakhsh", s.code_bakhsh).add("active <> 0");
    if (s.code_bimeh > 0) w.equal("code_bimeh", s.code_bimeh);
    if (s.code_tabagheh > 0) w.equal("code_tabagheh_darman", s.code_tabagheh);
    // Names are compared folded (Persian letter forms), so they keep their own pattern.
    const QString name = s.name.trimmed();
    if (!name.isEmpty()) {
        // A number typed in any digits is also the row number, and stands in a name in either digits.
        bool isNumber = false;
        const QString latin = toLatinDigits(name);
        const int n = latin.toInt(&isNumber);
        // Typing "۱۲" finds names containing "۱۲" or "12" and also row number 12. The brackets
        // keep the OR apart from the other conditions. A number too large for an int, such as
        // 3000000000, is searched as a plain name.
        if (isNumber)
            w.add("(" + foldedColumn("name_darman") + " LIKE ? OR " + foldedColumn("name_darman") + " LIKE ? OR radif=?)",
                  {containsPattern(name), containsPattern(latin), n});
        else w.add(foldedColumn("name_darman") + " LIKE ?", {containsPattern(name)});
    }
    // These further words narrow the search: each must also occur in the name, in whatever order
    // they stand there.
    for (const QString& more : {s.name1.trimmed(), s.name2.trimmed()})
        if (!more.isEmpty()) w.add(foldedColumn("name_darman") + " LIKE ?", {containsPattern(more)});
    // Link codes and row numbers are kept in Latin digits; the boxes take any.
    if (const QString link = toLatinDigits(s.code_ertebat).trimmed(); !link.isEmpty())
        w.add("code_ertebat LIKE ?", {"%" + link + "%"});
    if (!s.radif.trimmed().isEmpty()) {
        bool ok = false;
        const qint64 r = toLatinDigits(s.radif).trimmed().toLongLong(&ok);
        w.equal("radif", ok ? r : qint64(-987654321));   // not a number: no row has it
    }
    // Leaving the tick off does not exclude specialist services; the sort below puts those with
    // motakhases 0 before those with 1.
    if (s.motakhases) w.add("motakhases <> 0");
    return services(db.rows("SELECT * FROM darmanha" + w.where() + " ORDER BY motakhases ASC, name_darman ASC, code_darman",
                            w.values()));
}

// The boxes have a priority: a code hides the name text, and the department of the service counts
// only when both are blank. A code search also drops the radif > 0 condition, so it can find
// doctors the other two searches leave out.
std::vector<Doctor> doctors(Database& db, const DoctorSearch& s) {
    QString sql = "SELECT code_pezeshk, name_pezeshk, code_takhasos, code_bakhsh FROM pezeshkan WHERE active <> 0";
    QVariantList p;
    // Codes are kept in Latin digits; the box takes any.
    if (const QString code = toLatinDigits(s.codeText).trimmed(); !code.isEmpty()) {
        // The code is compared as text so that a part of it is enough: "12" finds 12, 112 and 120.
        sql += " AND " + dialect::castText(db.engine(), "code_pezeshk") + " LIKE ?";
        p << "%" + code + "%";
    } else if (!s.nameText.trimmed().isEmpty()) {
        sql += " AND radif > 0 AND " + foldedColumn("name_pezeshk") + " LIKE ?";
        p << containsPattern(s.nameText.trimmed());
    } else {
        sql += " AND radif > 0";
        if (s.departmentOfService) { sql += " AND code_bakhsh=?"; p << *s.departmentOfService; }
    }
    std::vector<Doctor> out;
    for (const Row& r : db.rows(sql + " ORDER BY selected DESC, name_pezeshk, code_pezeshk", p)) out.push_back(doctorOf(r));
    return out;
}

// A name search sorts by name; the unfiltered list puts higher values of selected first and then
// goes by code.
std::vector<Assistant> assistants(Database& db, const QString& nameText) {
    QString sql = "SELECT code_dastyar, name_dastyar FROM dastyaran WHERE active <> 0";
    QVariantList p;
    if (!nameText.trimmed().isEmpty()) {
        sql += " AND " + foldedColumn("name_dastyar") + " LIKE ? ORDER BY name_dastyar, code_dastyar";
        p << containsPattern(nameText.trimmed());
    } else {
        sql += " ORDER BY selected DESC, code_dastyar";
    }
    std::vector<Assistant> out;
    for (const Row& r : db.rows(sql, p)) out.push_back({r.integer("code_dastyar"), r.text("name_dastyar")});
    return out;
}

// Empties the basket of this user on this computer alone; the same user's rows from another
// computer stay.
void clearBasket(Database& db, const AppState& state) {
    db.exec("DELETE FROM darmanha_select WHERE code_user_insert=? AND computer_name=?",
            {state.Program_Code_User, reception::catalogue::textValue(state.Computer_Name)});
}

// The LEFT JOIN keeps a basket row even if its service is no longer in darmanha, so it can still
// be seen. The id settles the order of rows inserted at the same time.
std::vector<BasketRow> basket(Database& db, const AppState& state) {
    std::vector<BasketRow> out;
    for (const Row& r : db.rows("SELECT s.id, s.code_darman, d.name_darman, s.tedad, s.UL, s.UR, s.LL, s.LR, s.sharh_darman "
                                "FROM darmanha_select s LEFT JOIN darmanha d ON d.code_darman = s.code_darman "
                                "WHERE s.code_user_insert=? AND s.computer_name=? ORDER BY s.insert_time, s.id",
                                {state.Program_Code_User, reception::catalogue::textValue(state.Computer_Name)}))
        out.push_back({r.integer("id"), r.integer("code_darman"), r.text("name_darman"), r.integer("tedad"),
                       r.text("UL"), r.text("UR"), r.text("LL"), r.text("LR"), r.text("sharh_darman")});
    return out;
}

int addToBasket(Database& db, const AppState& state, const ServiceRow& s) {
    insertBasketRow(db, state, s);
    return 1;
}

// Adds a service together with up to three linked ones and returns how many rows went in. Without
// a first sub-code nothing is added and 0 comes back, even if the second or third is set.
int addWithSubCodes(Database& db, const AppState& state, const ServiceRow& s) {
    if (s.sub_code_1 <= 0) return 0;
    // The main service and its linked ones belong together, so they share one transaction that is
    // committed after the last insert.
    Transaction tx(db);
    insertBasketRow(db, state, s);
    int added = 1;
    for (qint64 sub : {s.sub_code_1, s.sub_code_2, s.sub_code_3}) {
        if (sub <= 0) continue;
        // A sub-code that finds no service is skipped and not counted: with sub-codes 10, 11 and
        // 0, and 11 not found, the result is 2.
        if (const auto row = reception::catalogue::findService(db, sub)) {
            insertBasketRow(db, state, *row);
            ++added;
        }
    }
    tx.commit();
    return added;
}

// The id alone would name the row; user and computer are added so that a row of another basket is
// left unchanged. Texts are cut to 20 characters for the four position fields and 200 for the
// description before they are stored.
void updateBasketRow(Database& db, const AppState& state, const BasketRow& r) {
    db.exec("UPDATE darmanha_select SET tedad=?, UL=?, UR=?, LL=?, LR=?, sharh_darman=? "
            "WHERE id=? AND code_user_insert=? AND computer_name=?",
            {r.tedad, reception::catalogue::textValue(r.UL.left(20)), reception::catalogue::textValue(r.UR.left(20)),
             reception::catalogue::textValue(r.LL.left(20)), reception::catalogue::textValue(r.LR.left(20)),
             reception::catalogue::textValue(r.sharh_darman.left(200)), r.id, state.Program_Code_User,
             reception::catalogue::textValue(state.Computer_Name)});
}

QString msg::specialistMismatch() {
    const QString br = QStringLiteral("\n\r");
    return QStringLiteral(" اشتباه در انتخاب درمان ") + br + QStringLiteral("  کد تخصص پزشک و تیک تخصصی کار هم خوانی ندارد ") +
           br + QStringLiteral(" در صورت  نیاز مجددا انتخاب نمایید ");
}

// The messages do not stop the hand-over: AppState is written even when the specialist check below
// finds a mismatch, and the caller gets the texts afterwards.
QStringList applyClose(Database& db, AppState& state, const CloseInput& in) {
    QStringList messages;
    Add_Debug_Log(state, QStringLiteral(" Check Q_darmanha motakhases =") +
                             (in.service ? QString::number(in.service->motakhases ? 1 : 0) : QString()) +
                             QStringLiteral("  Q_Pezeshkan code_takhasos=") +
                             (in.doctor ? QString::number(in.doctor->code_takhasos) : QString()));
    if (in.service && in.doctor) {
        const bool specialistService = in.service->motakhases;
        // A specialist service expects a code_takhasos of 2 or more, an ordinary one 1 or less. So
        // code 1 with a specialist service gives the message, and so does code 2 with an ordinary
        // one. Without both a service and a doctor chosen here nothing is compared.
        if ((specialistService && in.doctor->code_takhasos < 2) || (!specialistService && in.doctor->code_takhasos > 1))
            messages << msg::specialistMismatch();
    }
    // Choices left empty are written as 0, false or empty text, so that nothing from an earlier
    // selection stays behind in these fields.
    state.Code_Bimeh_Entekhabi = in.insurer ? in.insurer->code : 0;
    ReceptionHandOver& r = state.reception;
    r.Name_Bimeh_Entekhabi = in.insurer ? in.insurer->name : QString();
    r.Code_Bakhsh_Entekhabi = in.department ? in.department->code : 0;
    r.Name_Bakhsh_Entekhabi = in.department ? in.department->name : QString();
    state.Code_Darman_Entekhabi = in.service ? in.service->code_darman : 0;
    state.service.Code_Ertebat_Entekhabi = in.service ? in.service->code_ertebat : QString();
    state.service.Name_Darman_Entekhabi = in.service ? in.service->name_darman : QString();
    state.lab.Child_Radif_Entekhabi = in.service ? in.service->radif : 0;
    state.service.Not_Bimeh_Entekhabi = in.service ? in.service->not_bimeh : false;
    state.Code_Pezeshk_Entekhabi = in.doctor ? in.doctor->code : 0;
    state.Name_Pezeshk_Entekhabi = in.doctor ? in.doctor->name : QString();
    state.Code_Takhasos_Entekhabi = in.doctor ? in.doctor->code_takhasos : 0;
    r.Name_Dastyar_Entekhabi = in.assistantListShown && in.assistant ? in.assistant->name : QString();
    // With the assistant list hidden the earlier code is kept, though the name above is cleared.
    // That kept code is also what becomes Code_Dastyar_Jari below.
    if (in.assistantListShown) state.Code_Dastyar_Entekhabi = in.assistant ? in.assistant->code : 0;

    // With no doctor chosen the current one is taken over, by code only; name and specialty stay
    // empty and 0. This must come before the next line, which would otherwise replace the current
    // doctor with 0.
    if (state.Code_Pezeshk_Entekhabi == 0) state.Code_Pezeshk_Entekhabi = r.Code_Pezeshk_Jari;
    r.Code_Pezeshk_Jari = state.Code_Pezeshk_Entekhabi;
    r.Code_Dastyar_Jari = state.Code_Dastyar_Entekhabi;
    state.service.Name_Darman_Jostejo.clear();

    // An alarm code above 0 adds its text after the service name; if the lookup yields no
    // name_alarm, no message is added.
    if (in.service && in.service->code_alarm > 0) {
        const Row a = db.first("SELECT name_alarm FROM darmanha_alarm WHERE code_alarm=?", {in.service->code_alarm});
        if (a.has("name_alarm")) messages << in.service->name_darman + " " + a.text("name_alarm");
    }
    if (in.admissionLineBeingEdited && in.doctorListEmpty) messages << msg::DoctorRequired;
    return messages;
}

}  // namespace clinic::reception::picker
