/*
 * Builds the printable pages for cards, envelopes, the referral letter and the debt list. The
 * first three are written as HTML into htmlBefore and rendered without table rows, while the debt
 * list uses the renderer's columns. Texts from the database pass through escaped() before they
 * enter the HTML, so a character such as < prints as itself. Card contracts come from a named
 * hook, asked once for the whole list.
 */
#include "patients/prints/MemberLayouts.h"

#include "core/db/CodeSlices.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/report/FixedLayout.h"

#include <QHash>

namespace clinic::patients::prints {

using report::escaped;

namespace {

QString field(const DataTable& t, int row, const char* name) { return t.value(row, QLatin1String(name)).toString(); }

// "caption : value" of a card's line.
QString pair(const QString& caption, const QString& value) {
    // Both texts go into one arg() call, which fills the places in a single pass; a value that
    // itself contains %1 is therefore printed as it is.
    return QStringLiteral("%1 : <b>%2</b>").arg(escaped(caption), escaped(value));
}

QString organisationLines(const QString& organisation) {
    QString h;
    const QStringList lines = organisation.split('\n');
    // The limit counts lines before blank ones are skipped: "A", an empty line and "B" give only
    // A, since B is the third line.
    for (int i = 0; i < std::min<qsizetype>(2, lines.size()); ++i)
        if (!lines[i].trimmed().isEmpty()) h += QStringLiteral("<p align=\"center\"><b>%1</b></p>").arg(escaped(lines[i].trimmed()));
    return h;
}

// The contract may be a default one when the insurer has none; the card is still printed, with
// whatever such a contract holds.
QString cardFront(const DataTable& t, int row, const Contract& c, const QString& organisation) {
    QString h = organisationLines(organisation);
    h += QStringLiteral("<p align=\"center\">(كارت اشتراك)</p>");
    h += QStringLiteral("<table width=\"100%\" cellpadding=\"1\"><tr><td width=\"70%\">");
    h += QStringLiteral("<p>%1</p>").arg(pair(QStringLiteral("طرف قرارداد"), field(t, row, "name_bimeh")));
    h += QStringLiteral("<p>%1 %2 %3 &nbsp; %4 &nbsp; %5</p>")
             .arg(pair(QStringLiteral("اعتبار"), c.tarikh_shoro), escaped(QStringLiteral("تا")),
                  QStringLiteral("<b>%1</b>").arg(escaped(c.tarikh_payan)),
                  pair(QStringLiteral("ق"), c.shomareh_gharardad), pair(QStringLiteral("تعرفه"), c.code_tarefeh));
    // Insurer code and personnel number together form the serial: 12 and 345 print as 12 / 345.
    h += QStringLiteral("<p>%1</p>").arg(pair(QStringLiteral("سريال"),
                                             field(t, row, "code_bimeh") + QStringLiteral(" / ") + field(t, row, "sh_kargozini")));
    h += QStringLiteral("<p><b>%1 %2</b></p>").arg(escaped(field(t, row, "name")), escaped(field(t, row, "famil")));
    h += QStringLiteral("<p>%1 &nbsp; %2 &nbsp; %3</p>")
             .arg(pair(QStringLiteral("ش ش"), field(t, row, "code_meli")), pair(QStringLiteral("ت ت"), field(t, row, "tavalod")),
                  pair(QStringLiteral("نام پدر"), field(t, row, "pedar")));
    h += QStringLiteral("</td><td width=\"30%\" style=\"border: 1px solid #000\">");
    // Printed as stored; the relation codes in it are explained by the legend that cardBack
    // prints.
    h += QStringLiteral("<p>%1 :</p><p>%2</p>").arg(escaped(QStringLiteral("تحت تكفل")), escaped(field(t, row, "Afrad_Tahte_Takafol")));
    h += QStringLiteral("</td></tr></table>");
    return h;
}

QString cardBack(CardKind kind) {
    static const char* const relations[][2] = {{"-2", "همسر"}, {"-3", "فرزند"}, {"-4", "مادر"}, {"-5", "پدر"},
                                               {"-6", "خواهر"}, {"-7", "برادر"}, {"-8", "ساير"}};
    // The code and word pairs are joined into one line with three spaces between them, so a new
    // relation needs just a new entry above.
    QStringList legend;
    for (const auto& r : relations) legend << QString::fromUtf8(r[0]) + QStringLiteral(" ") + QString::fromUtf8(r[1]);
    QString h = QStringLiteral("<p>%1</p>").arg(escaped(legend.join(QStringLiteral("   "))));
    h += QStringLiteral("<p>%1</p>").arg(escaped(QStringLiteral(
        "توضيح : در قسمت تحت تكفل كدها به مفهوم نسبت نامبرده با فرد اصلي طرف قرارداد مي باشد")));
    h += QStringLiteral("<p>%1</p>").arg(escaped(QStringLiteral(
        "اين كارت با مهر و امضاي شركت و فقط در مراكز طرف قرارداد معتبر مي باشد")));
    // The two card kinds share the rest of the back and differ here in whether the issuer's seal
    // or name is asked for.
    h += QStringLiteral("<p align=\"left\"><b>%1</b></p>")
             .arg(escaped(kind == CardKind::Seal ? QStringLiteral("مهر و امضاي واحد صدور")
                                                 : QStringLiteral("نام و امضاي واحد صدور")));
    return h;
}

// The base for the HTML pages: there are no table rows to total, and the page footer is switched
// off.
report::FixedLayout plainPage(const QString& title) {
    report::FixedLayout l;
    l.title = title;
    l.totalsLine = false;
    l.pageFooter = false;
    return l;
}

}  // namespace

Contracts insurerContracts(Database& db, const QList<qint64>& codesBimeh) {
    // An empty list is answered here, so the hook is not called without codes.
    if (codesBimeh.isEmpty()) return {};
    // If the hook's result does not hold a Contracts value, value() gives an empty one and
    // insurers are then treated as having no contract.
    return modules::callHookOn(db, modules::hooknames::InsurerContracts, {codesArgument(codesBimeh)}).value<Contracts>();
}

// An insurer missing from the result gives a default Contract rather than an error.
Contract insurerContract(Database& db, qint64 codeBimeh) { return insurerContracts(db, {codeBimeh}).value(codeBimeh); }

report::Rendered membershipCards(Database& db, const DataTable& patients, CardKind kind, const QString& organisation) {
    QList<qint64> insurers;
    // Codes are gathered with repeats, one per patient, so that one hook call serves the whole
    // print instead of one call per card.
    for (int row = 0; row < patients.rowCount(); ++row) insurers << patients.value(row, "code_bimeh").toLongLong();
    const Contracts contracts = insurerContracts(db, insurers);
    QString h;
    for (int row = 0; row < patients.rowCount(); ++row) {
        const qint64 insurer = patients.value(row, "code_bimeh").toLongLong();
        // The second layout draws its divider as a dotted frame round the card.
        const QString frame = kind == CardKind::Name
                                  ? QStringLiteral(" border=\"1\" style=\"border-style: dotted; border-color: #000\"")
                                  : QString();
        // The percent signs in the widths are followed by a quote, not a digit, so arg() fills
        // only %1. For the Seal kind the frame text is empty and the table has no border.
        h += QStringLiteral("<table width=\"100%\" cellpadding=\"6\"%1><tr><td width=\"55%\">").arg(frame);
        h += cardFront(patients, row, contracts.value(insurer), organisation);
        h += QStringLiteral("</td><td width=\"45%\">") + cardBack(kind) + QStringLiteral("</td></tr></table>");
        // Seal cards are parted by a rule, and framed ones need just a gap.
        if (kind == CardKind::Seal) h += QStringLiteral("<hr>");
        else h += QStringLiteral("<p></p>");
    }
    report::FixedLayout l = plainPage(QString());
    l.htmlBefore = h;
    // The cards are already in htmlBefore, so the renderer gets an empty table.
    report::Rendered r = report::renderLayout(l, {});
    // Set on the result after rendering, because the layout itself was given an empty title.
    r.title = QStringLiteral("كارت اشتراك");
    return r;
}

report::Rendered envelopes(const DataTable& patients) {
    QString h;
    for (int row = 0; row < patients.rowCount(); ++row) {
        // The last envelope gets no page break, which would otherwise leave an empty page at the
        // end. With three patients, rows 0 and 1 break and row 2 does not.
        const bool last = row + 1 == patients.rowCount();
        // The address window of the envelope: right half, below the middle.
        h += QStringLiteral("<table width=\"100%\" style=\"margin-top: 90mm;%1\"><tr><td width=\"50%\"></td><td width=\"50%\">")
                 .arg(last ? QString() : QStringLiteral(" page-break-after: always;"));
        h += QStringLiteral("<p><b>%1</b></p>").arg(escaped(field(patients, row, "name_bimeh")));
        // Family name first here, the reverse of the card front.
        h += QStringLiteral("<p><b>%1 %2</b></p>").arg(escaped(field(patients, row, "famil")), escaped(field(patients, row, "name")));
        h += QStringLiteral("<p>%1</p>").arg(escaped(field(patients, row, "sh_kargozini")));
        h += QStringLiteral("</td></tr></table>");
    }
    report::FixedLayout l = plainPage(QString());
    l.orientation = QPageLayout::Landscape;
    l.fontPt = 12;
    l.htmlBefore = h;
    report::Rendered r = report::renderLayout(l, {});
    r.title = QStringLiteral("پاكت");
    return r;
}

// Takes the dependants as finished text, so the caller looks them up first. Unlike the cards, it
// passes all lines of the organisation text on as headings.
report::Rendered referralLetter(const PatientRecord& p, const QString& dependants, const QString& organisation) {
    report::FixedLayout l = plainPage(QStringLiteral("معرفي نامه"));
    l.headings = organisation.split('\n');
    l.fontPt = 12;
    // Keeps the first ten characters of the print time, the length of a date written like
    // 1400/01/01.
    l.htmlBefore = QStringLiteral("<p>%1</p>").arg(escaped(QStringLiteral("تاريخ : ") + report::printedAt().left(10)));
    l.htmlBefore += QStringLiteral("<p>%1 %2 %3 %4 %5 %6 %7</p>")
                        .arg(escaped(p.text("name")), escaped(p.text("famil")), escaped(QStringLiteral("به شماره پرسنلي")),
                             escaped(p.text("sh_kargozini")), escaped(QStringLiteral("پرسنل")),
                             escaped(p.text("name_bimeh")), escaped(QStringLiteral("با افراد تحت پوشش")));
    l.htmlBefore += QStringLiteral("<p>%1</p>").arg(escaped(dependants));
    return report::renderLayout(l, {});
}

report::Rendered debtList(const DataTable& patients) {
    using report::ColumnKind;
    // Does not start from plainPage, so the page footer keeps the layout's default.
    report::FixedLayout l;
    l.title = QStringLiteral("ليست بيماران  با مانده بدهي");
    l.labels = {{QStringLiteral("تاريخ چاپ"), report::printedAt()}};
    // The first entry of a column is the field name looked up in the table, so it must match the
    // names that listedPatients takes from the database.
    l.columns = {{"code_bimar", QStringLiteral("كد"), ColumnKind::Text, false, 1},
                 {"famil", QStringLiteral("نام خانوادگي"), ColumnKind::Text, false, 2},
                 {"name", QStringLiteral("نام"), ColumnKind::Text, false, 1.5},
                 {"Mobil", QStringLiteral("موبايل"), ColumnKind::Text, false, 1.5},
                 {"tel", QStringLiteral("تلفن منزل"), ColumnKind::Text, false, 1.5},
                 {"Tel2", QStringLiteral("تلفن محل كار"), ColumnKind::Text, false, 1.5},
                 {"bedehi", QStringLiteral("بدهي"), ColumnKind::Money, false, 1.5},
                 {"last_tarikh", QStringLiteral("آخرين تاريخ"), ColumnKind::Text, false, 1.2}};
    // The summary below gives the count and the sum of bedehi over the whole table, which takes
    // the place of a totals line.
    l.totalsLine = false;
    l.summary = {{QStringLiteral("تعداد"), QString::number(patients.rowCount())},
                 {QStringLiteral("جمع"), report::columnTotal(patients, "bedehi").toDisplayText()}};
    return report::renderLayout(l, patients);
}

// Gathers the people who share a personnel number and whose code_nesbat is above 1, ordered by
// that code and then by patient code. Each name is followed by " - ", the last one too: two people
// give "A B - C D - ", and none gives an empty text. The number must not be blank, which
// printReferral checks beforehand.
QString Afrad_Tahte_Posheh_Names(Database& db, const QString& sh_kargozini) {
    QString names;
    for (const Row& r : db.rows("SELECT name, famil FROM bimaran WHERE sh_kargozini=? AND code_nesbat > 1"
                                " ORDER BY code_nesbat, code_bimar",
                                {sh_kargozini}))
        names += r.text("name") + QStringLiteral(" ") + r.text("famil") + QStringLiteral(" - ");
    return names;
}

}  // namespace clinic::patients::prints
