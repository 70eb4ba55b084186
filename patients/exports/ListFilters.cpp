#include "patients/exports/ListFilters.h"
#include "core/db/Database.h"

namespace clinic::patients::listfilters {

// The length of the number as stored, trailing blanks aside: a blank typed before the number
// counts, so such a number is not one a phone or a bulk sender can take as it stands.
PatientFilter withMobile() {
    PatientFilter f;
    f.where.add("length(rtrim(Mobil)) = ?", {11}).add("Mobil LIKE ?", {QStringLiteral("09%")});
    f.order = PatientOrder::Mobile;
    return f;
}

PatientFilter withoutMobile() {
    PatientFilter f;
    f.where.add("(length(rtrim(Mobil)) <= ? OR length(rtrim(Mobil)) > ?)", {10, 11});
    f.order = PatientOrder::Mobile;
    return f;
}

PatientFilter referredBy(qint64 code_bimar) {
    PatientFilter f;
    f.where.equal("code_bimar_moraf", code_bimar);
    f.order = PatientOrder::Code;
    return f;
}

qint64 count(Database& db, const PatientFilter& f) {
    return db.scalar("SELECT count(*) FROM bimaran WHERE 1>0" + f.where.andClause(), f.where.values(), 0).toLongLong();
}

QString withMobileCaption(qint64 n) { return QStringLiteral(" تعداد بيماران داري موبايل :") + QString::number(n); }
QString withoutMobileCaption(qint64 n) {
    return QStringLiteral(" تعداد موارد بيماران بدون موبايل : ") + QString::number(n);
}

}  // namespace clinic::patients::listfilters
