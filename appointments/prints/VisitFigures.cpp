/*
 * Reads a patient's visit lines in morajeat and turns them into the optional amounts and texts
 * that the prints show. The entry ticket first looks up the last visit before its date, and that
 * date then decides which lines feed the service texts, the earlier payment and the earlier
 * discount. A sum without any value stays nullopt, which amountText prints as an empty field and
 * not as a zero. The functions only read the database and keep nothing between calls.
 */
#include "appointments/prints/VisitFigures.h"
#include "accounts/balance/PatientBalance.h"
#include "core/display/NumberDirection.h"

namespace clinic::appointments::prints {

namespace {

// SQL's SUM gives NULL over no rows or over NULLs alone, and this keeps that apart from a real
// total of 0.
std::optional<Money> sumOrNothing(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return Money::fromVariant(v);
}

// A column name cannot be bound as a parameter, so it goes into the SQL text; pass only fixed
// literals here, as entryTicketFigures does.
std::optional<Money> sumOn(Database& db, const char* column, qint64 code_bimar, const QString& tarikh) {
    // An empty date is how lastVisitBefore reports no earlier visit, so there is nothing to sum.
    if (tarikh.isEmpty()) return std::nullopt;
    return sumOrNothing(db.scalar(QStringLiteral("SELECT SUM(%1) FROM morajeat WHERE code_bimar=? AND tarikh=?")
                                      .arg(QLatin1String(column)),
                                  {code_bimar, tarikh}));
}

// Lines of the catalogue's services only (a line whose service is gone prints nothing),
// each as name + " " + note + " ", in line order.
QString serviceTexts(Database& db, const QString& where, const QVariantList& params) {
    QString out;
    for (const Row& r : db.rows("SELECT d.name_darman, m.sharh_darman FROM morajeat m"
                                " JOIN darmanha d ON d.code_darman=m.code_darman WHERE " + where +
                                " ORDER BY m.code_morajeh", params))
        out += r.text("name_darman") + " " + r.text("sharh_darman") + " ";
    return out;
}

}  // namespace

std::optional<Money> Bedehi_Bimar(Database& db, qint64 code_bimar) {
    // The count tells a patient without lines (nullopt) from one whose lines balance to zero.
    if (db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_bimar=?", {code_bimar}).toLongLong() == 0)
        return std::nullopt;
    return accounts::mandehBimar(db, code_bimar);
}

QString Last_Darman_Bimar(Database& db, qint64 code_bimar) {
    // Lines of one date come newest first, so the text is that of the day's last line.
    const Row line = db.first("SELECT code_darman, sharh_darman FROM morajeat WHERE code_bimar=?"
                              " ORDER BY tarikh DESC, code_morajeh DESC LIMIT 1", {code_bimar});
    if (line.isEmpty()) return {};
    const Row service = db.first("SELECT name_darman FROM darmanha WHERE code_darman=?", {line.value("code_darman")});
    if (service.isEmpty()) return {};
    return service.text("name_darman") + "  " + line.text("sharh_darman");
}

QString lastVisitBefore(Database& db, qint64 code_bimar, const QString& tarikh) {
    // The strict < leaves out lines already entered on the date itself. Both it and MAX need dates
    // whose stored form sorts in time order.
    return db.scalar("SELECT MAX(tarikh) FROM morajeat WHERE tarikh < ? AND code_bimar=?", {tarikh, code_bimar})
        .toString();
}

EntryTicketFigures entryTicketFigures(Database& db, qint64 code_bimar, const QString& tarikh) {
    EntryTicketFigures f;
    const QString last = lastVisitBefore(db, code_bimar, tarikh);
    if (!last.isEmpty()) {
        f.Darmanhay_Akharin_Jalaseh = serviceTexts(db, "m.code_bimar=? AND m.tarikh=?", {code_bimar, last});
        // Unlike the text above, this one spans all dates up to and including the last visit, not
        // that day alone.
        f.Darmanhay_Natamam_Bimar =
            serviceTexts(db, "m.code_bimar=? AND m.tarikh<=? AND m.Not_Finished<>0", {code_bimar, last});
    }
    f.Bedehi = Bedehi_Bimar(db, code_bimar);
    f.Pardakhti_Tarikh_Bimar = sumOn(db, "r_bes", code_bimar, tarikh);
    // With no earlier visit, last is empty and both this sum and the discount come back as
    // nullopt.
    f.Pardakhti_Ghabli_Bimar = sumOn(db, "r_bes", code_bimar, last);
    f.Takhfif_Ghabli_Bimar = sumOn(db, "r_takhfif", code_bimar, last);
    f.Bimari_Khas_Bimar = db.scalar("SELECT bimari_khas FROM bimaran WHERE code_bimar=?", {code_bimar}).toString().trimmed();
    return f;
}

DaySums daySums(Database& db, qint64 code_bimar, const QString& tarikh) {
    // An aggregate without GROUP BY returns one row even when no line matches; its sums are then
    // NULL and become nullopt.
    const Row r = db.first("SELECT SUM(r_azad) AS s_r_azad, SUM(r_bed) AS s_r_bed, SUM(r_bes) AS s_r_bes"
                           " FROM morajeat WHERE code_bimar=? AND tarikh=?", {code_bimar, tarikh});
    return {sumOrNothing(r.value("s_r_azad")), sumOrNothing(r.value("s_r_bed")), sumOrNothing(r.value("s_r_bes"))};
}

// The test is on presence, not on value, so an amount of zero is still printed.
QString amountText(const std::optional<Money>& m) { return m ? display::leftToRight(m->toDisplayText()) : QString(); }

}  // namespace clinic::appointments::prints
