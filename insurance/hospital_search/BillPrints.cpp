/*
 * Prepares the printouts of hospital bills: a single bill in one of two forms, and lists of bills
 * in several layouts. Each render function fills a FixedLayout and a DataTable and hands both to
 * report::renderLayout; the columns of the layout find their cells by field name, so the names on
 * the two sides must agree. The database supplies the heading, the insurer's text and picture, and
 * the names behind the codes. For lists, the caller gets a ListHeading from listHeading and passes
 * it to renderBillList with the rows.
 */
#include "insurance/hospital_search/BillPrints.h"
#include "core/text/Digits.h"

#include "core/export/DataTable.h"
#include "core/settings/StoredPicture.h"
#include "insurance/hospital_bill/CostGrid.h"

namespace clinic::insurance::hospital {

using report::ColumnKind;
using report::LayoutColumn;

// An insurer without a row gives an empty print, and a row without a usable picture gives the text
// alone; renderBill tests the two parts separately.
InsurerPrint insurerPrintOf(Database& db, qint64 code_bimeh) {
    InsurerPrint p;
    const Row r = db.first("SELECT matne_bimeh, arme_bimeh FROM bimeh_print WHERE code_bimeh = ?", {code_bimeh});
    if (r.isEmpty()) return p;
    p.text = r.text("matne_bimeh");
    const QByteArray blob = r.value("arme_bimeh").toByteArray();
    // The stored blob may hold other bytes in front of the JPEG data. They are cut off here,
    // because the picture is later embedded as pure image/jpeg; a negative start leaves it empty.
    const int start = settingswindow::jpegStartInBlob(blob);
    if (start >= 0) p.jpeg = blob.mid(start);
    return p;
}

namespace {

QString esc(const QString& t) { return report::escaped(t); }

// Table and column names cannot be bound as parameters, so they are put into the statement as
// text: pass only constants for them. The code itself is bound, as a number. A blank code returns
// an empty name without a query.
QString nameOf(Database& db, const QString& table, const QString& codeColumn, const QString& nameColumn,
               const QVariant& code) {
    if (code.toString().trimmed().isEmpty()) return {};
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nameColumn, table, codeColumn),
                     {code.toLongLong()}).toString();
}

QString onvan(Database& db) { return db.scalar("SELECT onvan FROM setting").toString(); }

// Label and value pairs, four to a table row.
QString pairsHtml(const QList<QPair<QString, QString>>& pairs) {
    QString html = "<table width=\"100%\" cellpadding=\"2\">";
    for (int i = 0; i < pairs.size(); ++i) {
        // Rows open at index 0, 4, 8 and so on, and close at 3, 7, 11 or at the last pair. The 18
        // pairs of identity alone would make five rows, the last with two pairs and closed at
        // index 17.
        if (i % 4 == 0) html += "<tr>";
        html += QStringLiteral("<td><b>%1</b> %2</td>").arg(esc(pairs[i].first), esc(pairs[i].second));
        if (i % 4 == 3 || i + 1 == pairs.size()) html += "</tr>";
    }
    return html + "</table>";
}

QString tick(const Row& bill, const char* column) { return bill.flag(column) ? QStringLiteral("*") : QStringLiteral("-"); }

// The pairs that both forms of the single bill start with. pairsHtml places them by position, so
// an inserted pair moves all later ones along the sheet.
QList<QPair<QString, QString>> identity(Database& db, const Row& b) {
    return {{QStringLiteral("رديف :"), b.text("id")},
            {QStringLiteral("كد ملي :"), b.text("code_meli")},
            {QStringLiteral("شماره پرونده :"), b.text("shomare_parvandeh")},
            {QStringLiteral("شماره معرفي نامه :"), b.text("shomare_morefi")},
            {QStringLiteral("نام خانوادگي :"), b.text("famil")},
            {QStringLiteral("نام :"), b.text("name")},
            {QStringLiteral("نام پدر :"), b.text("pedar")},
            {QStringLiteral("تاريخ تولد :"), b.text("tarikh_tavalod")},
            {QStringLiteral("تاريخ پذيرش :"), b.text("tarikh_paziresh") + " " + b.text("saat_paziresh")},
            {QStringLiteral("تاريخ ترخيص :"), b.text("tarikh_tarkhis") + " " + b.text("saat_tarkhis")},
            {QStringLiteral("بيمه :"), nameOf(db, "bimeha", "code_bimeh", "name_bimeh", b.value("code_bimeh"))},
            {QStringLiteral("شماره بيمه :"), b.text("shomareh_bimeh")},
            {QStringLiteral("سريال :"), b.text("shomareh_serial_bimeh")},
            {QStringLiteral("محل صدور :"), b.text("mahale_sodor_daftarche")},
            {QStringLiteral("آخرين شعبه تمديد كننده :"), b.text("akharin_shobeh_tamdid_konandeh")},
            {QStringLiteral("نسبت :"), b.text("nesbat")},
            {QStringLiteral("اعتبار بيمه :"), b.text("tarikh_etebar_bimeh")},
            {QStringLiteral("تاريخ معرفي نامه :"), b.text("tarikh_sodor_moarefi")}};
}

QString doctorName(Database& db, const QVariant& code) {
    return nameOf(db, "pezeshkan", "code_pezeshk", "name_pezeshk", code);
}

// One table row per entry of costRows, with the fields title and c1 to c9, the names renderBill
// gives to its layout columns.
DataTable costGrid(const Row& b) {
    DataTable t({"title", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"});
    for (const char* f : {"c1", "c2", "c3", "c4", "c5"}) t.setMoneyField(f);
    for (const CostRow& r : costRows()) {
        QVariantList row{r.title};
        // A column the cost row does not use still gets an empty value; without it the later cells
        // would move left under the wrong headings.
        for (int k = 1; k <= 9; ++k) row << (r.columns.contains(k) ? b.value(costColumn(r.row, k)) : QVariant());
        t.addRow(row);
    }
    return t;
}

}  // namespace

// With the logo, the sheet shows the insurer's picture, the identity and the ticked boxes. Without
// it, the identity is followed by doctors, diagnoses, discount and the cost grid. The insurer's
// text comes first in both when there is one.
report::Rendered renderBill(Database& db, const Row& b, bool withLogo) {
    const InsurerPrint ins = insurerPrintOf(db, b.integer("code_bimeh"));
    report::FixedLayout l;
    l.title = QStringLiteral("صورت حساب بيمارستان");
    l.headings = {onvan(db)};
    l.totalsLine = false;
    QString before;
    // The picture travels inside the HTML as base64 data, so the renderer needs no separate image
    // file.
    if (withLogo && !ins.jpeg.isEmpty())
        before += "<p align=\"center\"><img width=\"90\" src=\"data:image/jpeg;base64," +
                  QString::fromLatin1(ins.jpeg.toBase64()) + "\"/></p>";
    if (!ins.text.isEmpty()) before += "<p align=\"center\">" + esc(ins.text) + "</p>";
    QList<QPair<QString, QString>> pairs = identity(db, b);
    if (withLogo) {
        // The kind and group boxes, ticked or not.
        const QList<QPair<const char*, const char*>> flags = {
            {"mozakar", "مذكر"}, {"moanas", "مونث"}, {"motaahel", "متاهل"}, {"mojarad", "مجرد"},
            {"paziresh_khas", "پذيرش خاص"}, {"paziresh_adi", "پذيرش عادي"}, {"paziresh_tasadofi", "تصادفي"},
            {"paziresh_shakhse_sales", "شخص ثالث"}, {"paziresh_ghire_sales", "غير شخص ثالث"},
            {"tarkhis_adi", "ترخيص عادي"}, {"tarkhis_enteghali", "انتقالي"}, {"tarkhis_foat", "فوت"},
            {"tarkhis_ba_rezayat", "با رضايت شخصي"}, {"b_karmandi", "كارمندي"},
            {"b_khishfarma_iranian", "خويش فرما"}, {"b_sayer_aghshar", "ساير اقشار"}, {"b_rostaeian", "روستائيان"},
            {"b_komite_emdad", "كميته امداد"}, {"b_tamin_ejtemaei", "تامين اجتماعي"},
            {"b_nirohay_mosalah", "نيروهاي مسلح"}, {"b_sayer", "ساير"}};
        // The captions are plain char literals in UTF-8, hence the conversion. With these 21 boxes
        // the sheet has 39 pairs, in ten rows.
        for (const auto& f : flags) pairs << qMakePair(QString::fromUtf8(f.second) + " :", tick(b, f.first));
        l.htmlBefore = before + pairsHtml(pairs);
        // Everything on this sheet stands in htmlBefore, so the table goes in without rows and the
        // layout without columns. The return also keeps the landscape page and the small font for
        // the cost grid only.
        return report::renderLayout(l, DataTable({"id"}));
    }
    // The attending doctor is printed as code and name together; the other doctors below appear by
    // name only.
    pairs << qMakePair(QStringLiteral("پزشك معالج :"), b.text("code_pezeshk_0_0") + " " +
                                                         db.scalar("SELECT name_pezeshk FROM pezeshkan WHERE code_pezeshk = ?",
                                                                   {b.text("code_pezeshk_0_0").toLongLong()}).toString())
          << qMakePair(QStringLiteral("تخصص :"), b.text("takhasos"))
          << qMakePair(QStringLiteral("پزشك مشاور :"), doctorName(db, b.value("code_pezeshk_2_1")))
          << qMakePair(QStringLiteral("پزشك مشاور2 :"), doctorName(db, b.value("code_pezeshk_2_2")))
          << qMakePair(QStringLiteral("پزشك مشاور3 :"), doctorName(db, b.value("code_pezeshk_2_3")))
          << qMakePair(QStringLiteral("پزشك بستري :"), doctorName(db, b.value("code_pezeshk_3_1")))
          << qMakePair(QStringLiteral("پزشك بيهوشي :"), doctorName(db, b.value("code_pezeshk_4_1")))
          << qMakePair(QStringLiteral("تشخيص اوليه :"), b.text("tashkhis_avalie"))
          << qMakePair(QStringLiteral("تشخيص نهائي :"), b.text("tashkhis_nahaei"))
          << qMakePair(QStringLiteral("تخفیف :"), report::cellText(b.value("takhfif"), ColumnKind::Money));
    l.htmlBefore = before + pairsHtml(pairs);
    l.orientation = QPageLayout::Landscape;
    l.fontPt = 8;
    l.columns = {{"title", QStringLiteral("شرح"), ColumnKind::Text, false, 2.5}};
    for (int k = 1; k <= 9; ++k) {
        // A grid column without a heading of its own takes the same caption as the title column.
        const QString heading = costColumnHeading(k);
        l.columns << LayoutColumn{"c" + QString::number(k), heading.isEmpty() ? QStringLiteral("شرح") : heading,
                                  costKind(k) == CostKind::Money ? ColumnKind::Money : ColumnKind::Text, false,
                                  k >= 7 ? 1.5 : 1};
    }
    return report::renderLayout(l, costGrid(b));
}

// Collects what the head of a list may show. The dates are copied as given; which of them are
// printed is decided in renderBillList.
ListHeading listHeading(Database& db, const QString& doctorCode, const QString& workingDate,
                        const QString& admissionFrom, const QString& admissionTo) {
    ListHeading h;
    h.onvan = onvan(db);
    h.doctorCode = toLatinDigits(doctorCode).trimmed();   // the criteria box takes any digits
    // Without a code no query is made and the name stays empty; the doctor fee list then leaves
    // out its doctor label.
    if (!h.doctorCode.isEmpty())
        h.doctorName = db.scalar("SELECT name_pezeshk FROM pezeshkan WHERE code_pezeshk = ?",
                                 {h.doctorCode.toLongLong()}).toString();
    h.workingDate = workingDate;
    h.admissionFrom = admissionFrom;
    h.admissionTo = admissionTo;
    return h;
}

namespace {

LayoutColumn text(const QString& field, const char* caption, qreal width = 1) {
    return {field, QString::fromUtf8(caption), ColumnKind::Text, false, width};
}
// The total flag is handed to the column twice, in front of the width and after it. The calls
// below leave it at true.
LayoutColumn money(const QString& field, const char* caption, bool total = true) {
    return {field, QString::fromUtf8(caption), ColumnKind::Money, total, 1, total};
}

// The listed bills with the names of their doctors beside them.
DataTable listTable(Database& db, const Rows& bills) {
    QStringList fields;
    // Names are put in lower case, which is why the layouts below ask for f_4_2 and not F_4_2.
    if (!bills.empty())
        for (int i = 0; i < bills.front().count(); ++i) fields << bills.front().name(i).toLower();
    fields << "name_pezeshk_0_0" << "name_pezeshk_2_1" << "name_pezeshk_2_2" << "name_pezeshk_2_3"
           << "name_pezeshk_3_1" << "name_pezeshk_4_1";
    DataTable t(fields);
    // Remembers each doctor for the length of one list: forty bills that share two doctors cost
    // two queries. A code that finds no name is remembered too, as contains tests the key and not
    // the name.
    QHash<QString, QString> names;
    auto name = [&](const QVariant& code) {
        const QString key = code.toString().trimmed();
        if (key.isEmpty()) return QString();
        if (!names.contains(key)) names.insert(key, doctorName(db, code));
        return names.value(key);
    };
    for (const Row& b : bills) {
        QVariantList row;
        for (int i = 0; i < b.count(); ++i) row << b.at(i);
        // The codes must stay in the order of the name fields added above, because the names are
        // appended by position.
        for (const char* c : {"code_pezeshk_0_0", "code_pezeshk_2_1", "code_pezeshk_2_2", "code_pezeshk_2_3",
                              "code_pezeshk_3_1", "code_pezeshk_4_1"})
            row << name(b.value(c));
        t.addRow(row);
    }
    // The third part of a cost column's name is its grid column: F_35_5 gives 5, and costKind of
    // that number tells whether it holds money.
    for (const QString& f : costColumns())
        if (costKind(f.section('_', 2, 2).toInt()) == CostKind::Money) t.setMoneyField(f.toLower());
    // Amounts that are not among the cost columns and so have to be marked by name.
    for (const char* f : {"r_pezeshk_2_1", "r_pezeshk_2_2", "r_pezeshk_2_3", "r_andoskopi", "takhfif"}) t.setMoneyField(f);
    return t;
}

}  // namespace

// The kind of list decides title, columns, labels and the totals line; the rows are printed in the
// order given. Only the doctor fee list uses more of the heading than its onvan.
report::Rendered renderBillList(Database& db, const Rows& bills, BillList which, const ListHeading& h) {
    report::FixedLayout l;
    l.headings = {h.onvan};
    l.orientation = QPageLayout::Landscape;
    l.fontPt = 8;
    // The opening columns of every layout except the doctor fees, which puts the admission date
    // before the name.
    const QList<LayoutColumn> names = {report::rowNumberColumn(), text("name", "نام"),
                                       text("famil", "نام خانوادگي", 1.5)};
    switch (which) {
    case BillList::General1:
        l.title = QStringLiteral("ليست صورتحساب بيمارستان");
        // Each of the three consultants stands directly before his own fee, and the fee columns
        // share one caption, so the pairs must stay together.
        l.columns = names + QList<LayoutColumn>{
            text("tarikh_paziresh", "تاريخ پذيرش"), text("tarikh_tarkhis", "تاريخ ترخيص"),
            text("name_pezeshk_0_0", "پزشك معالج", 1.5), money("f_4_2", "جراح"), money("f_1_2", "ويزيت"),
            text("name_pezeshk_2_1", "مشاور"), money("r_pezeshk_2_1", "هزينه"), text("name_pezeshk_2_2", "مشاور2"),
            money("r_pezeshk_2_2", "هزينه"), text("name_pezeshk_2_3", "مشاور3"), money("r_pezeshk_2_3", "هزينه"),
            money("r_andoskopi", "آندوسكوپي"), text("tashkhis_nahaei", "تشخيص", 1.5),
            text("shomare_parvandeh", "پرونده"), text("name_pezeshk_3_1", "پزشك بستري"),
            text("name_pezeshk_4_1", "پزشك بيهوشي"), money("f_6_2", "بيهوشي")};
        break;
    case BillList::General2: {
        l.title = QStringLiteral("ليست صورتحساب بيمارستان 2");
        l.columns = names;
        // The numbers are rows of the cost grid, printed in this order; each takes its amount from
        // grid column 2 and its caption from the title of the row. The column name is put in lower
        // case to match listTable.
        for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 16, 20, 28})
            l.columns << LayoutColumn{costColumn(n, 2).toLower(), costRow(n).title, ColumnKind::Money, true, 1, true};
        // f_32_6 is printed as a plain number and not as money, but carries the same true as the
        // money columns in front of the width.
        l.columns << text("f_28_7", "شرح") << LayoutColumn{"f_32_6", QStringLiteral("هتلينگ"), ColumnKind::Number, true}
                  << money("f_32_2", "تخت") << money("r_andoskopi", "آندوسكوپي") << money("f_35_2", "جمع اصلاحات")
                  << money("f_36_5", "سهم بيمه شده") << money("f_37_5", "سهم سازمان")
                  << text("shomareh_bimeh", "شماره بيمه") << text("tashkhis_nahaei", "تشخيص", 1.5);
        break;
    }
    case BillList::Archive:
        l.title = QStringLiteral("ليست بايگاني");
        l.columns = names + QList<LayoutColumn>{text("name_pezeshk_0_0", "پزشك معالج", 1.5),
                                                text("shomare_parvandeh", "پرونده"),
                                                text("tashkhis_nahaei", "تشخيص", 1.5),
                                                text("tarikh_paziresh", "تاريخ پذيرش"),
                                                text("tarikh_tarkhis", "تاريخ ترخيص")};
        // This layout has no amounts, so there is nothing to add up.
        l.totalsLine = false;
        break;
    // Both kinds share title and opening columns. The second adds two amounts and keeps the totals
    // line; the first has only text after the row number and switches it off.
    case BillList::UnderSixHours1:
    case BillList::UnderSixHours2:
        l.title = QStringLiteral("ليست زير 6 ساعت");
        l.columns = names + QList<LayoutColumn>{text("name_pezeshk_0_0", "پزشك معالج", 1.5),
                                                text("shomare_parvandeh", "پرونده"),
                                                text("tashkhis_nahaei", "تشخيص", 1.5),
                                                text("tarikh_paziresh", "تاريخ پذيرش")};
        if (which == BillList::UnderSixHours2)
            l.columns << money("f_35_2", "جمع اصلاحات") << money("f_36_5", "سهم بيمه شده");
        else
            l.totalsLine = false;
        break;
    case BillList::DoctorFees:
        l.title = QStringLiteral("ليست حق العمل پزشك");
        // A label is left out when its value is blank, so a list without a doctor or an admission
        // range shows no empty captions. The working date is printed in every case.
        if (!h.doctorCode.isEmpty())
            l.labels << report::LayoutLabel{QStringLiteral("پزشك"), h.doctorCode + " " + h.doctorName};
        l.labels << report::LayoutLabel{QStringLiteral("تاريخ"), h.workingDate};
        if (!h.admissionFrom.trimmed().isEmpty())
            l.labels << report::LayoutLabel{QStringLiteral("گزارش حساب  از تاريخ "), h.admissionFrom};
        if (!h.admissionTo.trimmed().isEmpty()) l.labels << report::LayoutLabel{QStringLiteral("تا "), h.admissionTo};
        l.columns = {report::rowNumberColumn(), text("tarikh_paziresh", "تاريخ پذيرش"), text("name", "نام"),
                     text("famil", "نام خانوادگي", 1.5), money("f_1_2", "ويزيت"), money("f_2_2", "مشاور"),
                     money("f_5_2", "كمك جراح"), money("f_6_2", "بيهوشي"), money("r_andoskopi", "آندوسكوپي")};
        break;
    }
    // The table is built only here, after the layout, since its fields do not depend on the kind
    // of list.
    return report::renderLayout(l, listTable(db, bills));
}

}  // namespace clinic::insurance::hospital
