#include "reception/tariff_bulk/VisitRepricing.h"
#include "core/state/AppState.h"
#include "reception/tariff_bulk/TariffBulk.h"
#include "reception/visit/PermanentLines.h"

namespace clinic::tariff_bulk {

namespace {

// A service code of the settings (0 when unset: no ordinary line carries service 0).
qint64 settingCode(Database& db, const QString& table, const QString& column) {
    return db.scalar("SELECT " + column + " FROM " + table, {}, 0).toLongLong();
}

struct Where {
    QString sql;
    QVariantList params;
};

Where ordinaryLines(Database& db, const RepriceRange& r) {
    Where w;
    w.sql = " WHERE tarikh BETWEEN ? AND ? AND " + visit::notPermanentCondition() +
            " AND (esterdad = 0 OR esterdad IS NULL) AND tedad_darman >= 1"
            " AND code_darman NOT IN (?, ?, ?)";
    w.params = {r.from.trimmed(), r.to.trimmed(), settingCode(db, "settinga", "code_darman_takhfif_etebari"),
                settingCode(db, "settingb", "code_darman_takhfif_tavalod"),
                settingCode(db, "settinga", "code_darman_daryaft_sandogh")};
    if (r.code_bimeh != 0) { w.sql += " AND code_bimeh = ?"; w.params << r.code_bimeh; }
    if (r.code_bakhsh != 0) { w.sql += " AND code_bakhsh = ?"; w.params << r.code_bakhsh; }
    return w;
}

}  // namespace

bool validRange(const QString& from, const QString& to) {
    return from.trimmed().size() == 10 && to.trimmed().size() == 10 && from.trimmed() <= to.trimmed();
}

RepriceOutcome repriceVisits(Database& db, const AppState& state, const RepriceRange& range) {
    if (!state.Program_admin) return {false, msg::NoRight};
    if (!validRange(range.from, range.to)) return {false, msg::BadRange};
    const Where w = ordinaryLines(db, range);
    QString set;
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_pezeshk", "r_yaraneh", "r_mokammel", "r_takhfif"})
        set += QStringLiteral("%1%2 = tedad_darman * (SELECT d.%2 FROM darmanha d WHERE d.code_darman = morajeat.code_darman)")
                   .arg(set.isEmpty() ? "" : ", ", c);
    RepriceOutcome out;
    Transaction tx(db);
    out.priced = db.execute("UPDATE morajeat SET " + set + ", row_version = row_version + 1" + w.sql +
                                " AND EXISTS (SELECT 1 FROM darmanha d WHERE d.code_darman = morajeat.code_darman)",
                            w.params);
    if (range.payable)
        out.payables = db.execute("UPDATE morajeat SET r_bed = r_azad - r_bimeh + r_mabeh - r_takhfif - r_yaraneh"
                                  " - r_mokammel - COALESCE(r_takhfif_p, 0), row_version = row_version + 1" + w.sql,
                                  w.params);
    tx.commit();
    out.ran = true;
    return out;
}

QString msg::pricedCount(int n) {
    return QStringLiteral(" r_azad,r_bimeh,r_mabeh,r_takhfif,r_yaraneh,r_mokammel  تعداد موارد اصلاح شده : ") +
           QString::number(n);
}

QString msg::payablesCount(int n) {
    return QStringLiteral(" r_bed=r_azad-r_bimeh+r_mabeh-r_takhfif-r_yaraneh-r_mokammel-r_takhfif_p  تعداد موارد اصلاح شده : ") +
           QString::number(n);
}

}  // namespace clinic::tariff_bulk
