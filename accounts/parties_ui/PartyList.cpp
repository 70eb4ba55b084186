/*
 * Describes the register's columns as data for PartyGrid: column name, title and, for occupation
 * and class, a function that turns the stored code into a name. The lists for those two are
 * fetched when the columns are built.
 */
#include "accounts/parties_ui/PartyList.h"
#include "accounts/parties/PatientCodeLists.h"
#include "core/db/Database.h"

#include <QHash>

namespace clinic::accounts::parties::columns {

namespace {
// Names of a look-up read once when the window opens.
std::function<QString(const Row&)> byName(const NamedCodes& list, const QString& code) {
    QHash<qint64, QString> names;
    for (const auto& [c, name] : list) names.insert(c, name);
    // The map is captured by value because the function outlives this call. A code missing from
    // the map shows as empty text.
    return [names, code](const Row& r) { return names.value(r.integer(code)); };
}
}  // namespace

std::vector<PartyGridColumn> registerColumns(AppState& state) {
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
            {"code_job", u("شغل"), byName(patientJobs(state), "code_job")},
            {"code_tabagheh", u("طبقه"), byName(patientClasses(state), "code_tabagheh")}};
}

}  // namespace clinic::accounts::parties::columns
