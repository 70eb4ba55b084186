/*
 * Turns finished list models into print layouts and template data; apart from centreTitle, nothing
 * here reads the database. The two print functions fill a FixedLayout with headings, labels and
 * columns, then render it with a table built by WorkModel, while templateData packs the same days
 * and the pay rows under the names a template looks up. Column keys here have to match the column
 * names of those tables. Totals go into the summary labels, through the shared sums helper.
 */
#include "staff/work_lists/WorkListPrints.h"
#include "core/settings/SettingsReaders.h"

namespace clinic::staff::worklists {

using report::ColumnKind;
using report::LayoutColumn;
using report::LayoutLabel;

QString centreTitle(Database& db) {
    return settingText(db, "setting", "onvan");
}

namespace {

// Hours, minutes, overtime and shortfall under a list: "DIV(sum(Minute_karkerd),60)" and the sums.
QList<LayoutLabel> sums(int minutes, int overtime, int shortfall) {
    // The second figure is the full total, not the remainder after the hours: 125 minutes prints
    // as 2 hours and 125 minutes. Integer division drops the part hour, and overtime and shortfall
    // are printed as passed in.
    return {{QStringLiteral("ساعت"), QString::number(minutes / 60)},
            {QStringLiteral("دقيقه"), QString::number(minutes)},
            {QStringLiteral("اضافه كار"), QString::number(overtime)},
            {QStringLiteral("كسر كار"), QString::number(shortfall)}};
}

// Blank cells are null variants, for which toInt gives 0, so members without minutes or overtime
// add nothing to the total.
int total(const DataTable& t, const QString& field) {
    int s = 0;
    for (int r = 0; r < t.rowCount(); ++r) s += t.value(r, field).toInt();
    return s;
}

}  // namespace

report::Rendered presencePrint(const PresenceList& list, const QString& centre) {
    report::FixedLayout l;
    l.title = QStringLiteral("ليست  حضور و غياب و كاركركرد روزانه");
    l.headings = {centre};
    l.labels = {{QStringLiteral("تاريخ"), list.tarikh}};
    l.columns = {report::rowNumberColumn(),
                 {"name_moshtari", QStringLiteral("نام"), ColumnKind::Text, false, 3},
                 {"sharh_karkerd", QStringLiteral("شرح تردد"), ColumnKind::Text, false, 5},
                 {"Minute_karkerd", QStringLiteral("دقيقه"), ColumnKind::Number},
                 {"time_karkerd", QStringLiteral("ساعت"), ColumnKind::Text},
                 {"ezafeh_kar", QStringLiteral("اضافه كار"), ColumnKind::Number},
                 {"kasre_kar", QStringLiteral("كسر كار"), ColumnKind::Number}};
    // The totals are given by the summary labels below instead of a line under the columns.
    l.totalsLine = false;
    // One table serves both the sums and the printed rows, so they agree. When the list was run
    // without overtime, those cells are blank and the summary shows 0, except for overtime worked
    // on a holiday, which is filled in regardless.
    const DataTable t = presenceTable(list);
    l.summary = sums(total(t, "Minute_karkerd"), total(t, "ezafeh_kar"), total(t, "kasre_kar"));
    return report::renderLayout(l, t);
}

report::Rendered periodPrint(const PeriodList& list, const staff::paysheet::PayRow* pay, const QString& centre) {
    report::FixedLayout l;
    l.title = QStringLiteral("ليست كاركرد");
    l.headings = {centre};
    l.labels = {{QStringLiteral("كد"), QString::number(list.person.code)}, {QStringLiteral("نام"), list.person.name}};
    // A null pay row is a normal case: the print then has no month and year labels and no pay
    // figures, only the days and their sums.
    if (pay) {
        l.labels << LayoutLabel{QStringLiteral("ماه"), staff::paysheet::monthName(pay->codeMah)}
                 << LayoutLabel{QStringLiteral("سال"), QString::number(pay->codeSal)};
    }
    l.columns = {report::rowNumberColumn(),
                 {"tarikh", QStringLiteral("تاريخ"), ColumnKind::Text, false, 1.5},
                 {"name_week", QStringLiteral("روز"), ColumnKind::Text, false, 1.5},
                 {"sharh", QStringLiteral("شرح تردد"), ColumnKind::Text, false, 4},
                 {"Minute_karkerd", QStringLiteral("دقيقه"), ColumnKind::Number},
                 {"time_karkerd", QStringLiteral("ساعت"), ColumnKind::Text},
                 {"ezafeh_kar", QStringLiteral("اضافه كار"), ColumnKind::Number},
                 {"kasre_kar", QStringLiteral("كسر كار"), ColumnKind::Number},
                 {"tatil", QStringLiteral("تعطيل"), ColumnKind::Number, false, 0.6}};
    l.totalsLine = false;
    // These come from the days in the list, not from the pay row, whose own counts are printed
    // separately below; the two can differ if either was changed after the run.
    l.summary = sums(sumMinutes(list.days), sumOvertime(list.days), sumShortfall(list.days));
    if (pay) {
        // The pay row as a sum that leads to the payable.
        const QString line = pay->hoghoghPayeh.toDisplayText() + " + " + pay->mablaghEzafehKar.toDisplayText() + " + " +
                             pay->padash.toDisplayText() + " + " + pay->bimeh.toDisplayText() + " + " +
                             pay->taahol.toDisplayText() + " + " + pay->karaei.toDisplayText() + " + " +
                             pay->sarparasti.toDisplayText() + " - " + pay->mablaghKasreKar.toDisplayText() + " = " +
                             pay->pardakhti.toDisplayText();
        l.summary << LayoutLabel{QStringLiteral("كاركرد عادي"), QString::number(pay->karkerdAdi)}
                  << LayoutLabel{QStringLiteral("اضافه"), QString::number(pay->ezafehKar)}
                  << LayoutLabel{QStringLiteral("كسر"), QString::number(pay->kasreKar)}
                  << LayoutLabel{QStringLiteral("خالص پرداختي"), line};
    }
    return report::renderLayout(l, daysTable(list));
}

// The member goes in twice, as the one-row set DB_Moshtari and as single values, so a template can
// use the name without going through a set.
report::ReportData templateData(const PeriodList& list, const std::vector<staff::paysheet::PayRow>& pays) {
    report::ReportData d;
    d.setList("DB_Tarikh", daysTable(list));
    DataTable person({"code_moshtari", "name_moshtari", "hoghogh_payeh"});
    person.addRow({list.person.code, list.person.name, list.person.hoghoghPayeh.toVariant()});
    d.setList("DB_Moshtari", person);
    // Cells are matched to these columns by position, so a column added or moved here needs the
    // same change in the addRow below.
    DataTable payTable({"code_sal", "code_mah", "name_mah", "code_moshtari", "hoghogh_payeh", "karkerd_adi", "ezafeh_kar",
                        "mablagh_ezafeh_kar", "kasre_kar", "mablagh_kasre_kar", "bimeh", "padash", "taahol", "karaei",
                        "sarparasti", "pardakhti"});
    // With no pay rows the set is still registered, with its columns and no rows. The month's name
    // is worked out from codeMah here, as PayRow values are otherwise passed on unchanged.
    for (const staff::paysheet::PayRow& p : pays)
        payTable.addRow({p.codeSal, p.codeMah, staff::paysheet::monthName(p.codeMah), p.codeMoshtari, p.hoghoghPayeh.toVariant(),
                         p.karkerdAdi, p.ezafehKar, p.mablaghEzafehKar.toVariant(), p.kasreKar,
                         p.mablaghKasreKar.toVariant(), p.bimeh.toVariant(), p.padash.toVariant(), p.taahol.toVariant(),
                         p.karaei.toVariant(), p.sarparasti.toVariant(), p.pardakhti.toVariant()});
    d.setList("DB_Karkerd_Personel", payTable);
    d.set("code_moshtari", list.person.code);
    d.set("name_moshtari", list.person.name);
    d.set("az_tarikh", list.from);
    d.set("ta_tarikh", list.to);
    // The same split as in the printed summary: 90 minutes give sum_saat 1 and sum_minute_karkerd
    // 90, the latter being the whole total.
    const int minutes = sumMinutes(list.days);
    d.set("sum_saat", minutes / 60);
    d.set("sum_minute_karkerd", minutes);
    d.set("sum_ezafeh_kar", sumOvertime(list.days));
    d.set("sum_kasre_kar", sumShortfall(list.days));
    return d;
}

}  // namespace clinic::staff::worklists
