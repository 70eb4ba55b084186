#include "reception/tariff_bulk/VisitRepricing.h"
#include "core/state/AppState.h"
#include "reception/tariff_bulk/TariffBulk.h"
#include "reception/visit/PermanentLines.h"
#include "core/db/Conditions.h"
#include "core/date/StoredDate.h"
#include "core/date/TypedDate.h"

namespace clinic::reception::tariffbulk {

namespace {

// A service code of the settings (0 when unset: no ordinary line carries service 0).
qint64 settingCode(Database& db, const QString& table, const QString& column) {
    return db.scalar("SELECT " + column + " FROM " + table, {}, 0).toLongLong();
}

// The ordinary lines of the range; `t` qualifies the visit table's columns where another
// table joins the statement.
Conditions ordinaryLines(Database& db, const RepriceRange& r, const QString& t = {}) {
    Conditions w;
    w.add(t + "tarikh BETWEEN ? AND ?", {r.from.trimmed(), r.to.trimmed()})
        .add(reception::visit::notPermanentCondition(t))
        .add("(" + t + "esterdad = 0 OR " + t + "esterdad IS NULL)")
        .add(t + "tedad_darman >= 1")
        .add(t + "code_darman NOT IN (" + placeholders(3) + ")",
             {settingCode(db, "settinga", "code_darman_takhfif_etebari"),
              settingCode(db, "settingb", "code_darman_takhfif_tavalod"),
              settingCode(db, "settinga", "code_darman_daryaft_sandogh")});
    if (r.code_bimeh != 0) w.equal(t + "code_bimeh", r.code_bimeh);
    if (r.code_bakhsh != 0) w.equal(t + "code_bakhsh", r.code_bakhsh);
    return w;
}

// An amount the statement sets differs from the stored one (a missing one always differs).
QString differs(const QString& column, const QString& value) {
    return QStringLiteral("(morajeat.%1 IS NULL OR morajeat.%1 <> %2)").arg(column, value);
}

}  // namespace

bool validRange(const QString& from, const QString& to) {
    // Compared as the days they name: "۱۴۰۳/۰۵/۰۱" as text sorts after any Latin date, and
    // "1403/5/1" after "1403/05/31".
    const QString first = date::fromTyped(from), last = date::fromTyped(to);
    return !first.isEmpty() && !last.isEmpty() && first <= last;
}

RepriceOutcome repriceVisits(Database& db, const AppState& state, const RepriceRange& typed) {
    if (!state.Program_admin) return {false, msg::NoRight};
    // Bounds typed short or in Persian or Arabic-Indic digits name the same days as padded
    // Latin ones, the form the visit lines keep.
    RepriceRange range = typed;
    range.from = date::stored(typed.from);
    range.to = date::stored(typed.to);
    if (!validRange(range.from, range.to)) return {false, msg::BadRange};
    // One pass over the month: the amounts from the tariff (and, when asked, the payable from
    // those same amounts), written only where something changes, so a second run of the same
    // range touches nothing and a busy month is rewritten once, not twice.
    QStringList set, changed;
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_pezeshk", "r_yaraneh", "r_mokammel", "r_takhfif"}) {
        const QString value = QStringLiteral("morajeat.tedad_darman * d.%1").arg(c);
        set << QStringLiteral("%1 = %2").arg(c, value);
        changed << differs(c, value);
    }
    const QString payable =
        "morajeat.tedad_darman * (d.r_azad - d.r_bimeh + d.r_mabeh - d.r_takhfif - d.r_yaraneh - d.r_mokammel)"
        " - COALESCE(morajeat.r_takhfif_p, 0)";
    if (range.payable) {
        set << "r_bed = " + payable;
        changed << differs("r_bed", payable);
    }
    const Conditions priced = ordinaryLines(db, range, "morajeat.");
    RepriceOutcome out;
    Transaction tx(db);
    out.priced = db.execute("UPDATE morajeat SET " + set.join(", ") + ", row_version = morajeat.row_version + 1" +
                                " FROM darmanha d" + priced.where() + " AND d.code_darman = morajeat.code_darman AND (" +
                                changed.join(" OR ") + ")",
                            priced.values());
    if (range.payable) {
        // Lines whose service has left the tariff keep their amounts; their payable still
        // follows them.
        const Conditions w = ordinaryLines(db, range);
        const QString own = "r_azad - r_bimeh + r_mabeh - r_takhfif - r_yaraneh - r_mokammel - COALESCE(r_takhfif_p, 0)";
        out.payables = out.priced +
                       db.execute("UPDATE morajeat SET r_bed = " + own + ", row_version = row_version + 1" + w.where() +
                                      " AND NOT EXISTS (SELECT 1 FROM darmanha d WHERE d.code_darman = morajeat.code_darman)"
                                      " AND (r_bed IS NULL OR r_bed <> " + own + ")",
                                  w.values());
    }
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

}  // namespace clinic::reception::tariffbulk
