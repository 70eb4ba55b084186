/*
 * Works out service need in two ways: a sum for one device tested against its interval, and one
 * update that stores the remaining time of all devices.
 */
#include "warehouse/device_loans/DeviceService.h"

namespace clinic::warehouse {

QString serviceWarningText() { return QStringLiteral(" . اين دستگاه نياز مند سرويس ميباشد "); }

bool Niaz_Be_Service(Database& db, qint64 codeDastgah, qint64 timeService, const QString& tarikhService) {
    const qint64 total = db.scalar("select coalesce(sum(use_time), 0) from foto_terapi"
                                   " where code_dastgah = ? and tarikh > ?",
                                   {codeDastgah, tarikhService}).toLongLong();
    return total > timeService;
}

bool deviceNeedsService(Database& db, qint64 codeDastgah) {
    const Row d = db.first("select time_service, tarikh_service from dastgah where code_dastgah = ?", {codeDastgah});
    if (d.isEmpty()) return false;
    // A device never serviced counts every loan, as an empty date sorts before all dates.
    return Niaz_Be_Service(db, codeDastgah, d.integer("time_service"), d.text("tarikh_service"));
}

void Mohasebe_Time_Mandeh(Database& db) {
    Transaction t(db);
    // An open loan has a null tarikh_bargasht, so the comparison is not true and its use stays
    // out. With time_service 500 and 520 counted, time_mandeh becomes -20; with no loans it is
    // 500. The version is raised too, so an edit begun before this counts as stale.
    db.execute("update dastgah set time_mandeh = time_service - coalesce(("
               " select sum(f.use_time) from foto_terapi f"
               " where f.code_dastgah = dastgah.code_dastgah"
               " and f.tarikh >= coalesce(dastgah.tarikh_service, '')"
               " and f.tarikh_bargasht >= coalesce(dastgah.tarikh_service, '')), 0),"
               " row_version = row_version + 1");
    t.commit();
}

}  // namespace clinic::warehouse
