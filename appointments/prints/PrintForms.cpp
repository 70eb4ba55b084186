/*
 * Gathers the values each print template reads and lays out one row of the patient's record card.
 * The template prints all start from withCurrent, which sets the listed rows, the current slot's
 * fields, the list titles and the centre's values; the receipt and the entry ticket then add the
 * patient's figures. The card row takes a separate path: it reads its slot directly and places
 * cells on a page of fixed size.
 */
#include "appointments/prints/PrintForms.h"
#include "appointments/prints/BookRows.h"
#include "appointments/prints/VisitFigures.h"
#include "core/settings/SettingsReaders.h"

namespace clinic::appointments::prints {

QString templates::listTemplate(int n) {
    // For example, 0 gives FR_List_Vaght.html and 2 gives FR_List_Vaght_2_.html. The number is not
    // checked against a range.
    return n == 0 ? QStringLiteral("appointments/vaght_dehi/FR_List_Vaght.html")
                  : QStringLiteral("appointments/vaght_dehi/FR_List_Vaght_%1_.html").arg(n);
}

namespace {

// What the callers of withCurrent need for further figures. The patient code stays 0 when there is
// no current slot or it is free, and that switches those figures off.
struct Current {
    qint64 code_bimar = 0;
    QString tarikh;
    bool found = false;
};

report::ReportData withCurrent(Database& db, const PrintSource& src, Current& cur) {
    report::ReportData d;
    const DataTable rows = bookRows(db, src.listedIds, src.workingDate);
    d.setList("rows", rows);
    // The current slot may have left the list (a search ran meanwhile): it is read alone.
    DataTable one = bookRows(db, {src.currentId}, src.workingDate);
    // Each field is blanked first, so a template finds an empty value when there is no current
    // slot. This has to precede setRowValues, or it would wipe the values just set.
    for (const QString& f : bookFields()) d.set(f, QString());
    if (src.currentId > 0 && one.rowCount() == 1) {
        setRowValues(d, one, 0);
        cur.found = true;
        cur.code_bimar = one.value(0, "code_bimar").toLongLong();
        cur.tarikh = one.value(0, "tarikh").toString();
    }
    // The list_ prefix keeps the titles apart from the current slot's own name_pezeshk and tarikh,
    // which may differ from them.
    d.set("list_pezeshk", src.name_pezeshk);
    d.set("list_tarikh", src.tarikh);
    d.set("list_week", src.name_week);
    setCentreValues(d, db);
    return d;
}

}  // namespace

report::ReportData bookData(Database& db, const PrintSource& src) {
    Current cur;
    return withCurrent(db, src, cur);
}

report::ReportData receiptData(Database& db, const PrintSource& src) {
    Current cur;
    report::ReportData d = withCurrent(db, src, cur);
    const bool show = settingFlag(db, "setting", "print_last_darman_ghabz_vaght");
    d.setFlag("show_last_darman", show);
    // The balance and last treatment are looked up only when the centre shows them and the slot
    // has a patient. Otherwise both values are set empty, so the template's keys exist either way.
    const bool patient = show && cur.code_bimar > 0;
    d.set("Bedehi_Bimar", patient ? amountText(Bedehi_Bimar(db, cur.code_bimar)) : QString());
    d.set("Last_Darman_Bimar", patient ? Last_Darman_Bimar(db, cur.code_bimar) : QString());
    return d;
}

report::ReportData entryTicketData(Database& db, const PrintSource& src) {
    Current cur;
    report::ReportData d = withCurrent(db, src, cur);
    EntryTicketFigures f;
    // The figures are taken for the slot's own date, not the working date. Without a patient the
    // defaults of the struct are printed.
    if (cur.code_bimar > 0) f = entryTicketFigures(db, cur.code_bimar, cur.tarikh);
    d.set("Darmanhay_Akharin_Jalaseh", f.Darmanhay_Akharin_Jalaseh);
    d.set("Bedehi_Bimar", amountText(f.Bedehi));
    d.set("Pardakhti_Tarikh_Bimar", amountText(f.Pardakhti_Tarikh_Bimar));
    d.set("Pardakhti_Ghabli_Bimar", amountText(f.Pardakhti_Ghabli_Bimar));
    d.set("Takhfif_Ghabli_Bimar", amountText(f.Takhfif_Ghabli_Bimar));
    d.set("Darmanhay_Natamam_Bimar", f.Darmanhay_Natamam_Bimar);
    d.set("Bimari_Khas_Bimar", f.Bimari_Khas_Bimar);
    d.setFlag("show_bimari_khas", !f.Bimari_Khas_Bimar.isEmpty());
    return d;
}

std::optional<report::PositionedPage> cardRowPage(Database& db, qint64 slotId, int row, CardPaper paper) {
    // The row is tested before the database is read, as its position on the sheet depends on it.
    if (row < report::cardrow::kFirst || row > report::cardrow::kLast) return std::nullopt;
    const Row slot = db.first("SELECT v.code_bimar, v.tarikh, v.sharh, p.name_pezeshk FROM vaght_dehi v"
                              " LEFT JOIN pezeshkan p ON p.code_pezeshk=v.code_pezeshk WHERE v.id=?", {slotId});
    if (slot.isEmpty()) return std::nullopt;
    const qint64 patient = slot.integer("code_bimar");
    // A slot without a patient still prints its row, with default sums.
    const DaySums sums = patient > 0 ? daySums(db, patient, slot.text("tarikh")) : DaySums{};
    const QString rowText = QString::number(row);
    // Fields from the right edge, as the card is read; widths in layout units.
    QList<report::CardCell> cells;
    if (paper == CardPaper::A5) {
        report::PositionedPage page(QPageSize(QPageSize::A5));
        // The card's rows keep the A4 pitch; those whose line falls below an A5 sheet
        // would print a blank page, so they print nothing and the caller says why.
        if (report::cardrow::lineY(row) > page.sizeInUnits().height()) return std::nullopt;
        page.setTitle(QStringLiteral("TQR_Parvandeh_A5_Vaght_Dehi"));
        page.setOffsetMm(report::printOffset(db));
        // Each cell is left edge, width and text. The first spans 515 to 550 and the next 425 to
        // 510, so neighbours stay 5 units apart; a changed width has to keep that gap.
        cells = {{515, 35, rowText},
                 {425, 85, slot.text("tarikh")},
                 {300, 120, slot.text("name_pezeshk")},
                 {160, 135, slot.text("sharh")},
                 {85, 70, amountText(sums.s_r_bes)},
                 {10, 70, amountText(sums.s_r_bed)}};
        report::placeCardRow(page, row, cells);
        return page;
    }
    report::PositionedPage page(QPageSize(QPageSize::A4));
    page.setTitle(QStringLiteral("TQR_Parvandeh_A4_Vaght_Dehi"));
    page.setOffsetMm(report::printOffset(db));
    // Only the A4 card has a debt column, so the balance is looked up after the A5 branch has
    // returned.
    const QString debt = patient > 0 ? amountText(Bedehi_Bimar(db, patient)) : QString();
    // The same 5 unit gaps apply here: the note spans 330 to 640 and the date begins at 645. The
    // note takes the width that A5 gives to the doctor.
    cells = {{745, 35, rowText},
             {645, 95, slot.text("tarikh")},
             {330, 310, slot.text("sharh")},
             {230, 95, amountText(sums.s_r_bes)},
             {130, 95, amountText(sums.s_r_bed)},
             {30, 95, debt}};
    report::placeCardRow(page, row, cells);
    return page;
}

}  // namespace clinic::appointments::prints
