#include "patients/list_updates/ListRefresh.h"
#include "core/db/Database.h"
#include "patients/PatientCodes.h"
#include "core/money/ExactSum.h"
#include "core/db/Conditions.h"

#include <map>

namespace clinic::patients::listupd {

using money::unitsSum;
using money::unitsValue;

namespace {

// One statement over the listed rows: "UPDATE bimaran SET <set> WHERE 1>0 <scope>", its own
// values bound before the list's. A closed list (a number box without a number) matches no
// row, so nothing is written.
int updateListed(Database& db, const QString& set, const QVariantList& setParams, const PatientFilter& scope) {
    if (scope.impossible) return 0;
    Transaction tx(db);
    const int n = db.execute("UPDATE bimaran SET " + set + ", row_version=row_version+1 WHERE 1>0" + scope.where.andClause(),
                             setParams + scope.where.values());
    tx.commit();
    return n;
}

// A patient's sum of one amount column over all visit lines, summed as whole
// ten-thousandths: SQLite would add the NUMERIC amounts as floating point, and a long
// history of fractions must still give the exact balance.
QString exactLineSum(const QString& column) {
    return "COALESCE((SELECT " + unitsSum("m." + column) + " FROM morajeat m WHERE m.code_bimar=bimaran.code_bimar),0)";
}

}  // namespace

int refreshDebts(Database& db, const PatientFilter& scope) {
    // The balance is the accounts' rule (accounts/balance/PatientBalance.h): payable less
    // paid over every line of the patient, of every date.
    const QString bed = exactLineSum("r_bed"), bes = exactLineSum("r_bes");
    return updateListed(db,
                        "s_r_bed=" + bed + "/10000.0, s_r_bes=" + bes + "/10000.0, bedehi=(" + bed + " - " + bes +
                            ")/10000.0",
                        {}, scope);
}

int refreshLastVisit(Database& db, const PatientFilter& scope) {
    // The latest date, as the newest-first reading of the lines would find it; a result
    // shorter than a date (none, or a stub) leaves the file date.
    const QString last = "(SELECT MAX(m.tarikh) FROM morajeat m WHERE m.code_bimar=bimaran.code_bimar)";
    return updateListed(db, "last_tarikh=CASE WHEN LENGTH(COALESCE(" + last + ",'')) < 8 THEN tarikh ELSE " + last + " END",
                        {}, scope);
}

int refreshVisitCount(Database& db, const PatientFilter& scope) {
    // Lines grouped by date: lines without a date form one group of their own.
    return updateListed(db,
                        "tedad_morajeat=(SELECT COUNT(DISTINCT COALESCE(m.tarikh,'')) FROM morajeat m"
                        " WHERE m.code_bimar=bimaran.code_bimar)",
                        {}, scope);
}

int refreshUnfinished(Database& db, const PatientFilter& scope) {
    return updateListed(db,
                        "not_finished=CASE WHEN EXISTS (SELECT 1 FROM morajeat m WHERE m.code_bimar=bimaran.code_bimar"
                        " AND m.not_finished<>0) THEN 1 ELSE 0 END",
                        {}, scope);
}

int refreshAges(Database& db, const PatientFilter& scope, const QString& referenceTarikh, QStringList* badBirthDates) {
    if (scope.impossible) return 0;
    // The age rule is the calendar's, computed here; the rows are then written grouped by
    // age, a few statements for the whole list.
    std::map<int, QVariantList> byAge;
    for (const Row& r : db.rows("SELECT code_bimar, name, famil, tavalod FROM bimaran WHERE 1>0" + scope.where.andClause() +
                                    " ORDER BY code_bimar",
                                scope.where.values())) {
        bool bad = false;
        byAge[Mohasebe_Sen_Bimar(r.text("tavalod"), referenceTarikh, &bad)].push_back(r.integer("code_bimar"));
        if (bad && badBirthDates)
            *badBirthDates << r.text("code_bimar") + "  " + (r.text("name") + " " + r.text("famil")).trimmed() + "  " +
                                  r.text("tavalod");
    }
    Transaction tx(db);
    int n = 0;
    constexpr int Chunk = 500;
    for (const auto& [age, codes] : byAge) {
        for (int i = 0; i < codes.size(); i += Chunk) {
            const QVariantList part = codes.mid(i, Chunk);
            n += db.execute("UPDATE bimaran SET sen=?, row_version=row_version+1 WHERE code_bimar IN (" +
                                placeholders(int(part.size())) + ")",
                            QVariantList{age} + part);
        }
    }
    tx.commit();
    return n;
}

int patientsOfDoctorInVisits(Database& db, qint64 codePezeshk) {
    return db.scalar("SELECT COUNT(DISTINCT code_bimar) FROM morajeat WHERE code_pezeshk=?", {codePezeshk}).toInt();
}

int doctorFromVisits(Database& db, qint64 codePezeshk) {
    Transaction tx(db);
    const int n = db.execute("UPDATE bimaran SET code_pezeshk=?, row_version=row_version+1"
                             " WHERE COALESCE(code_pezeshk,0) < 1"
                             " AND code_bimar IN (SELECT m.code_bimar FROM morajeat m WHERE m.code_pezeshk=?)",
                             {codePezeshk, codePezeshk});
    tx.commit();
    return n;
}

int countDoctorsPatients(Database& db, const QString& fromTarikh, const QString& toTarikh) {
    // The count is kept with the doctor (tedad_bimar_jadid) for the main window's doctor lookup.
    Transaction tx(db);
    int n = 0;
    for (const Row& r : db.rows("SELECT code_pezeshk FROM pezeshkan ORDER BY code_pezeshk")) {
        const qint64 code = r.integer("code_pezeshk");
        n += db.execute("UPDATE pezeshkan SET Tedad_Bimar_Jadid=? WHERE code_pezeshk=?",
                        {Tedad_Bimar_Pezeshk(db, code, fromTarikh, toTarikh), code});
    }
    tx.commit();
    return n;
}

Money debtOf(Database& db, qint64 codeBimar) {
    const QString bed = exactLineSum("r_bed"), bes = exactLineSum("r_bes");
    return unitsValue(db.scalar("SELECT " + bed + " - " + bes + " FROM bimaran WHERE code_bimar=?", {codeBimar}));
}

void writeDebtOf(Database& db, qint64 codeBimar) {
    PatientFilter one;
    one.where.equal("code_bimar", codeBimar);
    refreshDebts(db, one);
}

}  // namespace clinic::patients::listupd
