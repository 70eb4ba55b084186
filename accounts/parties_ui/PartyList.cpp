#include "accounts/parties_ui/PartyList.h"
#include "core/db/CodeNames.h"
#include "core/db/Database.h"

#include <QHash>

namespace clinic::accounts::parties::columns {

namespace {
// Names of a look-up read once when the window opens; an absent table names nothing.
std::function<QString(const Row&)> byName(Database& db, const QString& table, const QString& code,
                                          const QString& name) {
    QHash<qint64, QString> names;
    if (db.tableExists(table))
        for (const CodeName& c : codeNames(db, table, code, name)) names.insert(c.code, c.name);
    return [names, code](const Row& r) { return names.value(r.integer(code)); };
}
}  // namespace

std::vector<PartyGridColumn> registerColumns(Database& db) {
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    return {{"code_moshtari", u("كد")},
            {"name_moshtari", u("نام")},
            {"Mobil", u("موبايل")},
            {"Tel", u("تلفن")},
            {"Fax", u("فاكس")},
            {"code_tafzil", u("كد تفضيلي")},
            {"daraje", u("نوع")},
            {"Email", u("ايميل")},
            {"Web", u("وب")},
            {"Address1", u("آدرس 1")},
            {"Address2", u("آدرس 2")},
            {"code_job", u("شغل"), byName(db, "job", "code_job", "name_job")},
            {"code_tabagheh", u("طبقه"), byName(db, "tabagheh", "code_tabagheh", "name_tabagheh")}};
}

}  // namespace clinic::accounts::parties::columns
