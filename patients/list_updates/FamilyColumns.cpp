/*
 * Fills two family columns of bimaran for the listed patients: the dependants' text and the name
 * of the main insured. listedFamilies first groups the list by insurer and personnel number, so
 * that each family's text is worked out once and writeTo stores it for all its listed members.
 * Patients without a number share one group per insurer and get an empty text. Each refresh
 * commits once, after its last write.
 */
#include "patients/list_updates/FamilyColumns.h"
#include "core/db/Database.h"
#include "core/db/Conditions.h"

#include <map>
#include <utility>
#include <vector>

namespace clinic::patients::listupd {

namespace {

using FamilyKey = std::pair<qint64, QString>;   // insurer, personnel number

// The families of the listed patients, each once, with the codes of its listed members in
// list order; patients without a personnel number are collected under an empty number.
struct ListedFamilies {
    std::map<FamilyKey, QVariantList> members;
    // One entry per patient, so a family can occur here several times, while members holds it
    // once.
    std::vector<std::pair<qint64, FamilyKey>> inOrder;   // code, family
};

ListedFamilies listedFamilies(Database& db, const PatientFilter& scope, PatientOrder listOrder) {
    ListedFamilies f;
    if (scope.impossible) return f;
    const QString order = orderClause(db.engine(), listOrder == PatientOrder::None ? PatientOrder::Code : listOrder);
    for (const Row& r : db.rows("SELECT code_bimar, code_bimeh, sh_kargozini FROM bimaran WHERE 1>0" + scope.where.andClause() +
                                    order,
                                scope.where.values())) {
        // A number of blanks only is no number; any other keeps its stored form for matching.
        const QString number = r.text("sh_kargozini");
        // For insurer 7, the numbers "" and "  " both fall under (7, ""), but "123" and "123 "
        // stay two families. The stored form is kept because it is later bound to sh_kargozini=?
        // and has to match there.
        const FamilyKey key{r.integer("code_bimeh"), number.trimmed().isEmpty() ? QString() : number};
        f.members[key].push_back(r.integer("code_bimar"));
        f.inOrder.push_back({r.integer("code_bimar"), key});
    }
    return f;
}

// Writes one value into the given patients, in chunks of bound codes.
int writeTo(Database& db, const QString& column, const QVariant& value, const QVariantList& codes) {
    int n = 0;
    // 1200 codes become three statements of 500, 500 and 200, which bounds the number of bound
    // values in each.
    constexpr int Chunk = 500;
    for (int i = 0; i < codes.size(); i += Chunk) {
        const QVariantList part = codes.mid(i, Chunk);
        // The new value is bound first because its placeholder stands before the IN list. The
        // column name goes into the SQL as text, so it must be a fixed name, as both callers pass.
        n += db.execute("UPDATE bimaran SET " + column + "=?, row_version=row_version+1 WHERE code_bimar IN (" +
                            placeholders(int(part.size())) + ")",
                        QVariantList{value} + part);
    }
    return n;
}

QString part(const Row& r, const char* column) { return r.text(column); }

}  // namespace

QString joinDependants(const QStringList& entries, int width) {
    const QString sep = QStringLiteral("   ");
    QString out;
    for (const QString& e : entries) {
        // The separator counts towards the width: two entries of 126 characters make 126+3+126=255
        // and fit, while one character more leaves the second out. A first entry wider than the
        // width gives an empty text.
        const QString next = out.isEmpty() ? e : out + sep + e;
        if (next.size() > width) break;   // whole entries only: the rest does not fit
        out = next;
    }
    return out;
}

QString dependantsText(Database& db, const QString& shKargozini, qint64 codeBimeh) {
    if (shKargozini.trimmed().isEmpty()) return {};
    QStringList entries;
    // The family's dependants are read from the whole table, whether or not they are in the list.
    for (const Row& r : db.rows("SELECT code_nesbat, name, famil, shsh, code_meli FROM bimaran"
                                " WHERE sh_kargozini=? AND code_bimeh=? AND code_nesbat > 1"
                                " ORDER BY code_nesbat, code_bimar",
                                {shKargozini, codeBimeh}))
        entries << QString::number(r.integer("code_nesbat")) + " - " + part(r, "name") + " " + part(r, "famil") + " " +
                       part(r, "shsh") + " " + part(r, "code_meli");
    return joinDependants(entries);
}

int refreshDependants(Database& db, const PatientFilter& scope) {
    const ListedFamilies f = listedFamilies(db, scope, PatientOrder::None);
    Transaction tx(db);
    int n = 0;
    // The text is built from columns that this loop does not write, so the order of the families
    // cannot change the result.
    for (const auto& [key, codes] : f.members)
        n += writeTo(db, "Afrad_Tahte_Takafol", dependantsText(db, key.second, key.first), codes);
    tx.commit();
    return n;
}

QString mainInsuredError(const QString& shKargozini) {
    return QStringLiteral(" خطا در بروز رساني بيمه شده اصلي شمار كار گزيني  ") + shKargozini;
}

MainInsuredResult refreshMainInsured(Database& db, const PatientFilter& scope) {
    const ListedFamilies f = listedFamilies(db, scope, scope.order);
    MainInsuredResult res;
    std::map<FamilyKey, bool> resolved;
    Transaction tx(db);
    for (const auto& [key, codes] : f.members) {
        QString name;
        bool ok = false;
        if (!key.second.isEmpty()) {
            const Rows mains = db.rows("SELECT name, famil FROM bimaran WHERE code_bimeh=? AND sh_kargozini=?"
                                       " AND code_nesbat=1 AND active <> 0",
                                       {key.first, key.second});
            ok = mains.size() == 1;
            if (ok) name = (mains.front().text("name") + " " + mains.front().text("famil")).left(MainInsuredWidth);
        }
        // Patients without a number count as resolved: their text is cleared, but they are not
        // reported.
        resolved[key] = ok || key.second.isEmpty();
        res.written += writeTo(db, "name_bimeh_shodeh_asli", name, codes);
    }
    tx.commit();
    // Walking the patients instead of the families reports a number once per patient: three listed
    // members of an unresolved family give three entries.
    for (const auto& [code, key] : f.inOrder)
        if (!resolved[key]) res.unresolved << key.second;
    return res;
}

}  // namespace clinic::patients::listupd
