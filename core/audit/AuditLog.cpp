/*
 * Writes, searches and formats the audit trail kept in List_Del_Edit. A change adds its row inside
 * its own open transaction; the viewer later turns its filter into SQL conditions, reads the
 * matching rows into AuditRow values and can pass those same rows on to be laid out as HTML. The
 * numeric operation and system codes tie these steps together: they are stored as numbers,
 * filtered as numbers and turned into names by the small lookups at the top.
 */
#include "core/audit/AuditLog.h"
#include "core/db/CodeNames.h"
#include "core/db/Database.h"
#include "core/db/Stamp.h"
#include "core/time/Clock.h"

namespace clinic {

namespace audit {

// The position in this list is the code minus one, so a new name may only go at the end; inserting
// one earlier would rename the systems of rows already stored.
QStringList systemNames() {
    return {QStringLiteral("پذيرش"), QStringLiteral("بيماران"), QStringLiteral("وقت دهي"), QStringLiteral("انبار"),
            QStringLiteral("حسابداري"), QStringLiteral("لابراتوار"), QStringLiteral("نسخ")};
}

// Codes start at 1 and the list at 0: 7 reads names[6], while 0 and 8 fall outside and give an
// empty name.
QString systemName(int code_system) {
    const QStringList names = systemNames();
    return code_system >= 1 && code_system <= names.size() ? names[code_system - 1] : QString();
}

QString operationName(int code_amaliat) {
    if (code_amaliat == Delete) return QStringLiteral("حذف");
    if (code_amaliat == Edit) return QStringLiteral("ويرايش");
    return {};
}

}  // namespace audit

void Add_Record_List_Del_Edit(Database& db, const QString& tarikh, qint64 code_user, const QString& time_text,
                              const QString& sharh, int code_amaliat, const QString& tozihat, int code_system,
                              qint64 id_delete) {
    (void)time_text;  // the row's moment comes from the clock
    // The audit row commits or rolls back with the change it records.
    if (db.transactionDepth() == 0)
        throw DbError("Add_Record_List_Del_Edit must run inside the transaction of the change it records");
    // The texts are cut before they are bound, so a long description is shortened to its limit: a
    // tozihat of 300 characters keeps its first 250.
    db.execute("INSERT INTO List_Del_Edit (code_user, tarikh, post_time, sharh, code_amaliat, tozihat, code_system, "
               "id_delete) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {code_user, tarikh.left(10), Clock::now(), sharh.left(200), code_amaliat, tozihat.left(250),
                code_system, id_delete});
}

// Each part is added only when it holds a usable value, so a default AuditFilter yields no
// condition and matches the whole table. Codes out of range, such as system 8, are ignored rather
// than matched against nothing.
Conditions buildAuditFilter(const AuditFilter& f) {
    Conditions out;
    if (f.code_amaliat == audit::Delete || f.code_amaliat == audit::Edit) out.equal("code_amaliat", f.code_amaliat);
    if (f.code_user > 0) out.equal("code_user", f.code_user);
    if (f.code_system >= 1 && f.code_system <= 7) out.equal("code_system", f.code_system);
    // The viewer's boxes take % and _ as wildcards, as they always did.
    if (!f.sharh.isEmpty()) out.add("sharh like ?", {"%" + f.sharh + "%"});
    if (!f.tozihat.isEmpty()) out.add("tozihat like ?", {"%" + f.tozihat + "%"});
    // The dates are trimmed first, so a box holding only spaces counts as empty. With both given
    // the range includes its two end days, and a start later than the end matches no row.
    const QString from = f.tarikhFrom.trimmed(), to = f.tarikhTo.trimmed();
    if (!from.isEmpty() && !to.isEmpty())
        out.add("tarikh between ? and ?", {from, to});
    else if (!from.isEmpty())
        out.equal("tarikh", from);
    else if (!to.isEmpty())
        out.equal("tarikh", to);
    return out;
}

std::vector<AuditRow> searchAudit(Database& db, const AuditFilter& f) {
    const Conditions flt = buildAuditFilter(f);
    // The always-true WHERE lets the filter's " and ..." text follow directly, even when it is
    // empty. The user name comes from a subquery so that a row whose user no longer exists is
    // still listed, which an inner join would drop.
    const QString sql =
        "SELECT l.id, l.code_user, l.tarikh, l.post_time, l.sharh, l.code_amaliat, l.tozihat, l.code_system, "
        "l.id_delete, (SELECT u.name_user FROM users u WHERE u.code_user = l.code_user) AS name_user "
        "FROM List_Del_Edit l WHERE 1 > 0" + flt.andClause() + " ORDER BY l.tarikh, l.id";
    std::vector<AuditRow> out;
    for (const Row& r : db.rows(sql, flt.values())) {
        AuditRow a;
        a.id = r.integer("id");
        a.code_user = r.integer("code_user");
        a.name_user = r.text("name_user");
        a.tarikh = r.text("tarikh");
        a.post_time = dateTimeOf(r.value("post_time"));
        a.sharh = r.text("sharh");
        a.code_amaliat = int(r.integer("code_amaliat"));
        a.tozihat = r.text("tozihat");
        a.code_system = int(r.integer("code_system"));
        a.id_delete = r.integer("id_delete");
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace clinic

namespace clinic {

std::vector<std::pair<qint64, QString>> auditUserChoices(Database& db) {
    std::vector<std::pair<qint64, QString>> out;
    for (const CodeName& r : codeNames(db, "users", "code_user", "name_user", {}, "name_user")) out.emplace_back(r.code, r.name);
    return out;
}

QString auditPrintHtml(const std::vector<AuditRow>& rows) {
    QString h;
    h += "<html><body dir=\"rtl\" style=\"font-family: Tahoma, 'Noto Sans Arabic', sans-serif;\">";
    h += "<h3 align=\"center\">" + QStringLiteral("ليست حذف و ويرايش").toHtmlEscaped() + "</h3>";
    h += "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">";
    h += "<tr><th width=\"8%\">" + QStringLiteral("رديف") + "</th><th width=\"20%\">" + QStringLiteral("تاريخ") +
         "</th><th>" + QStringLiteral("توضيحات") + "</th></tr>";
    int n = 0;
    for (const AuditRow& r : rows) {
        // tozihat is free text, so it is escaped; a "<" in it would otherwise be read as markup
        // and break the table. A missing post_time prints as an empty cell.
        h += "<tr><td align=\"center\">" + QString::number(++n) + "</td><td align=\"center\">" +
             r.post_time.toString("yyyy-MM-dd HH:mm:ss") + "</td><td>" + r.tozihat.toHtmlEscaped() + "</td></tr>";
    }
    h += "</table></body></html>";
    return h;
}

}  // namespace clinic
