/*
 * Turns a list of bill ids into the saved hospital claim file. The header and bills are read from
 * the database, buildHospitalClaimFile makes the lines and bytes, and saveFileCopies receives the
 * bytes with the fixed name and the function that makes the stamped one. The returned struct
 * carries either a refusal, or the lines and written paths with an error or a done message.
 */
#include "core/db/Database.h"
#include "core/time/Clock.h"
#include "insurance/claims/ClaimSaving.h"
#include "insurance/hospital_claim/HospitalClaimFile.h"

namespace clinic::insurance::hospitalclaim {

namespace {

const QString kFileName = QStringLiteral("HOSDISK1.TXT");

// "2021_3_7_9_5_41_HOSDISK1_.txt": now, Gregorian, every number without leading zeros.
QString stampedName() {
    // One clock reading supplies both parts, so date and time cannot come from different sides of
    // midnight.
    const QDateTime now = Clock::now();
    const QDate d = now.date();
    const QTime t = now.time();
    QString stamp;
    for (const int n : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()})
        stamp += QString::number(n) + QLatin1Char('_');
    return stamp + QStringLiteral("HOSDISK1_.txt");
}

}  // namespace

QString emptyListMessage() { return QString::fromUtf8("صورت حسابي در ليست نيست؛ فايل ديسكت تهيه نشد ."); }

QString hospitalDoneMessage(const QString& path) {
    return path + QString::fromUtf8("   . فايل ديسكت آماده شد   ");
}

HospitalClaimWrite writeHospitalClaimFiles(Database& db, AppState&, const QList<qint64>& listedBillIds,
                                           QStringList* warnings) {
    HospitalClaimWrite out;
    if (listedBillIds.isEmpty()) {
        out.refusal = emptyListMessage();
        return out;
    }
    const HospitalClaimText file = buildHospitalClaimFile(insurance::hospital::claimHeader(db), insurance::hospital::readListedBills(db, listedBillIds));
    out.lines = file.lines;
    // Passed on before saving, so the caller has the warnings even when a copy fails.
    if (warnings) *warnings << file.warnings;
    const insurance::claims::SavedClaimFile saved =
        insurance::claims::saveFileCopies(file.bytes, kFileName, stampedName, insurance::claims::secondFolder(db));
    out.written = saved.written;
    out.error = saved.error;
    if (out.error.isEmpty()) out.message = hospitalDoneMessage(saved.secondPlain);
    return out;
}

}  // namespace clinic::insurance::hospitalclaim
