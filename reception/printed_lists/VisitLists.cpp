/*
 * Declares the admission window's printed lists as data and turns a chosen one into a rendered
 * page. declared() builds the entries once, visitLists() keeps them and visitList() finds one by
 * its item name. runList() fetches the window's rows, adds looked-up names where the entry asks
 * for them, has layoutOf() build the layout and renders it over the same rows. An entry's extra
 * hook may change both layout and rows, so rendering has to come after layoutOf(). The small
 * helpers at the top serve these hooks with replaced values, first-row headings, service labels
 * and sums per place.
 */
#include "reception/printed_lists/VisitLists.h"
#include "core/report/ReportHost.h"
#include "reception/printed_lists/ListBasics.h"
#include "reception/printed_lists/ListColumns.h"

#include <QMap>

namespace clinic::reception::printedlists {

using report::LayoutLabel;

namespace {

// A null pointer gives an empty string, which runList() takes as no advice; the special lists
// declared with nullptr rely on this. The declared texts hold a backtick where a double quote is
// to appear.
QString advice(const char* text) { return QString::fromUtf8(text).replace('`', '"'); }

// A copy of the rows with one field's values replaced.
DataTable replaced(const DataTable& rows, const QString& field, const std::function<QVariant(int)>& value) {
    // The new table is built from field names alone, so each money mark has to be set on it again.
    DataTable out(rows.fields());
    for (int c = 0; c < rows.fieldCount(); ++c)
        if (rows.isMoneyField(c)) out.setMoneyField(rows.fields()[c]);
    // For a field the rows do not have, the index is negative and the result is a plain copy.
    const int f = rows.fieldIndex(field);
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A row may hold fewer values than there are fields; filling it up with nulls keeps row[f]
        // inside the list.
        QVariantList row = rows.row(r);
        while (row.size() < rows.fieldCount()) row << QVariant();
        if (f >= 0) row[f] = value(r);
        out.addRow(row);
    }
    return out;
}

// With no rows the heading value is empty, so a list over an empty window still prints its labels.
QString first(const DataTable& rows, const char* field) { return rows.rowCount() ? rows.value(0, field).toString() : QString(); }

// The service of the current visit row, for the lists headed by one service.
Row currentService(reception::admission::DeskView& view) {
    // Taken from the line the window stands on, not from the listed rows. Code 0 counts as no
    // service and returns an empty Row without a query.
    const qint64 code = view.currentLine.integer("code_darman");
    if (code == 0) return {};
    return view.db().first(QStringLiteral("SELECT * FROM darmanha WHERE code_darman=?"), {code});
}

// The two code labels come first and only when codes is true. A null zarib_k or r_azad gives blank
// text; for r_azad the test keeps the null out of the Money conversion.
QList<LayoutLabel> serviceLabels(reception::admission::DeskView& view, bool codes) {
    const Row s = currentService(view);
    QList<LayoutLabel> out;
    if (codes)
        out << LayoutLabel{QStringLiteral("كد درمان"), s["code_darman"].toString()}
            << LayoutLabel{QStringLiteral("كد ارتباط"), s["code_ertebat"].toString()};
    out << LayoutLabel{QStringLiteral("درمان"), s["name_darman"].toString()}
        << LayoutLabel{QStringLiteral("K"), s["zarib_k"].isNull() ? QString() : s["zarib_k"].toString()}
        << LayoutLabel{QStringLiteral("آزاد"), s["r_azad"].isNull() ? QString() : Money::fromVariant(s["r_azad"]).toDisplayText()};
    return out;
}

// Visits and free price per place of service, in the order of the places' codes.
DataTable byPlaceOfService(const DataTable& rows) {
    // Each listed row counts as one visit, whatever its tedad_darman. Rows coded 5, 2, 5 with free
    // prices 100, 50, 200 give two lines: place 2 with 1 visit and 50, then place 5 with 2 visits
    // and 300. A null code is counted under 0.
    struct Place { QVariant name; qint64 visits = 0; Money azad; };
    QMap<qint64, Place> places;
    for (int r = 0; r < rows.rowCount(); ++r) {
        Place& p = places[rows.value(r, "code_mahale_khedmat").toLongLong()];
        // The name is overwritten by each row, so the last row of a place decides what is printed.
        p.name = rows.value(r, "name_mahale_khedmat");
        ++p.visits;
        p.azad += Money::fromVariant(rows.value(r, "r_azad"));
    }
    // These four names must match the fields of the list that uses this table, since its columns
    // are looked up in the result and no longer in the visit rows.
    DataTable out({"code_mahale_khedmat", "name_mahale_khedmat", "tedad", "r_azad"});
    out.setMoneyField("r_azad");
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        out.addRow({it.key(), it->name, it->visits, it->azad.toVariant()});
    return out;
}

// Entries are filled by position in the member order of VisitList: name, title, orientation,
// fields, totals, captions, labels, fromCaption, heading. A member inserted among these would
// shift the values after it in the entries below. Settings further down the struct are assigned by
// name.
QList<VisitList> declared() {
    const QStringList amounts7{"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_bed", "r_bes"};
    QList<VisitList> l;
    // The hooks stored in these entries outlive this function, so they capture nothing and take
    // all they need from their parameters.
    auto add = [&l](VisitList v) { l << std::move(v); };
    using O = QPageLayout::Orientation;

    {
        // Only r_bes and r_bed are summed; tedad_darman is printed without a total because the
        // totals do not name it.
        VisitList v{"N27", "گزارش كاركرد", O::Portrait, {"name_darman", "tedad_darman", "r_bes", "r_bed", "code_morajeh"},
                    {"r_bes", "r_bed"}, {}, 0, "تاريخ ", LoginUser | LoginShift};
        v.receiptWidth = true;
        add(v);
    }
    // The "*" sums the columns whose kind is Money, here meant for the seven amounts, and leaves
    // the text columns alone.
    add({"N72", "گزارش پذيرش بيماران", O::Landscape,
         QStringList{"#", "tarikh", "code_bimar", "name_darman", "name_pezeshk", "name_bimeh"} + amounts7, {"*"}});
    add({"N82", "گزارش پذيرش بيماران", O::Landscape,
         {"#", "tarikh", "code_bimar", "name_bimar", "code_darman", "name_darman", "sharh_darman", "name_bakhsh", "name_bimeh",
          "r_bed", "r_bes"},
         {"*"}});
    add({"N92", "گزارش پذيرش ", O::Landscape,
         QStringList{"#", "code_morajeh", "code_bimar", "name_bimar", "name_darman", "sharh_darman", "name_pezeshk", "name_bimeh"} +
             amounts7 + QStringList{"r_pezeshk"},
         {"*"}});
    // Shared by N102 and N113; a field added here appears in both lists.
    const QStringList insurer{"#", "tarikh", "name_bimar", "name_darman", "sharh_darman", "name_pezeshk", "name_bimeh",
                              "r_azad", "r_bimar", "r_bimeh"};
    add({"N102", "گزارش بيمه", O::Landscape, insurer, {"*"}});
    {
        VisitList v{"N113", "گزارش بيمه", O::Landscape, insurer, {"*"}, {}, Dates};
        // The insurance number takes the place of the insurer's name, which this list prints above
        // the table instead. The replacement needs name_bimeh to be in the shared fields: indexOf
        // would otherwise give -1, which is no valid position.
        v.fields.replace(v.fields.indexOf("name_bimeh"), "Sh_Bimeh");
        v.captions = {{"Sh_Bimeh", "شماره بیمه"}};
        // These three amounts are summed at each page's foot as well as in the final total that
        // "*" gives them.
        v.pageSums = {"r_azad", "r_bimar", "r_bimeh"};
        v.extra = [](reception::admission::DeskView& view, report::FixedLayout& f, DataTable&) {
            f.totalsCaption = QStringLiteral("جمع کل");
            // The insurer line prints even when no insurer was chosen.
            f.htmlBefore = QStringLiteral("<p>بيمه : %1</p>").arg(report::escaped(searchParams(view).Name_Bimeh_Gozaresh));
            f.htmlAfter = QStringLiteral("<br/><table width=\"100%\"><tr><td align=\"center\">امضا مدیر مرکز</td>"
                                         "<td align=\"center\">امضا مدیر مالی</td></tr></table>");
        };
        add(v);
    }
    // Of the amounts only r_bimeh and r_bes are printed, and both are named as totals, so "*"
    // would add nothing here.
    add({"N122", "گزارش كاركرد", O::Landscape,
         {"#", "tarikh", "code_bimar", "name_bimar", "name_darman", "tedad_darman", "sharh_darman", "name_bimeh", "r_bimeh",
          "r_bes"},
         {"r_bimeh", "r_bes"}, {}, Dates | Doctor, "با شرايط جستجو تاريخ "});
    add({"N142", " ليست  كاركرد  6", O::Landscape,
         {"#", "code_bimar", "name_bimar", "tarikh", "name_shift", "name_dastyar", "name_darman", "sharh_darman", "name_pezeshk",
          "r_azad", "r_takhfif", "r_bed", "r_bes"},
         {"*"}, {}, AllFive, "با شرايط جستجو تاريخ ", LoginUser});
    // The totals are listed by name, so tedad_darman is printed unsummed. A new amount column
    // would need adding to both lists to get a total.
    add({"N152", " ليست  كاركرد  6-2", O::Landscape,
         {"#", "code_bimar", "name_bimar", "tarikh", "name_darman", "sharh_darman", "name_pezeshk", "tedad_darman", "Name_Pay",
          "r_azad", "r_takhfif", "r_bed", "r_bes", "s_bedehi"},
         {"r_azad", "r_takhfif", "r_bed", "r_bes", "s_bedehi"}, {}, AllFive, "تاريخ ", LoginUser});
    // Two amounts carry this list's own headings; r_bimeh has no entry in the captions and so
    // passes an empty one to column(). The heading flags combine as bits: 1, 2 and 4 add the user,
    // the shift and the first visit's date.
    add({"N162", "ليست بيمه", O::Portrait, {"code_morajeh", "tarikh", "name_bimar", "sharh_darman", "name_darman", "r_azad",
                                             "r_bimar", "r_bimeh"},
         {"*"}, {{"r_azad", "جمع مبلغ"}, {"r_bimar", "فرانشيز"}}, 0, "تاريخ ", LoginUser | LoginShift | FirstDate});
    add({"N172", "گزارش يارانه و مكمل", O::Landscape,
         {"#", "tarikh", "name_bimar", "code_meli", "name_darman", "name_pezeshk", "r_azad", "r_bimar", "r_bimeh", "r_mabeh",
          "r_takhfif", "r_yaraneh", "r_mokammel", "r_bes"},
         {"*"}, {}, AllFive, "تاريخ ", LoginUser | LoginShift | FirstDate});

    // The menu prints over the list.
    {
        VisitList v{"N132", "ليست كلي 5", O::Landscape,
                    {"code_morajeh", "tarikh", "name_bimar", "name_bimeh", "name_bakhsh", "name_darman", "sharh_darman",
                     "tedad_darman", "name_pezeshk", "r_bes"},
                    {"tedad_darman", "r_bes"}};
        // A walk-in line prints the name typed at the desk.
        v.extra = [](reception::admission::DeskView&, report::FixedLayout&, DataTable& rows) {
            // The inner function reads the old rows while replaced() fills a separate table; the
            // assignment happens only after that is complete. A name of blanks alone counts as
            // empty. The rows must carry bimar_sarpaei although the list has no column for it.
            rows = replaced(rows, "name_bimar", [&rows](int r) {
                const QString n = rows.value(r, "name_bimar").toString().trimmed();
                return n.isEmpty() ? rows.value(r, "bimar_sarpaei") : QVariant(n);
            });
        };
        add(v);
    }
    {
        VisitList v{"N182", "ليست 9 حادثه ، نتيجه", O::Landscape,
                    {"tarikh", "saat", "name_bimar", "name_darman", "tedad_darman", "name_pezeshk", "name_hadese",
                     "name_natije_morajeh", "masraf_machine_orzhans"},
                    {"tedad_darman"}, {}, AllFive | Doctor};
        // Runs without the check that mayPrintLists() makes for guarded lists.
        v.guarded = false;
        v.names = {Hadese, Natije};
        add(v);
    }
    {
        VisitList v{"N202", "ليست 10 شركتي", O::Landscape,
                    {"tarikh", "name_bimar", "sh_kargozini", "name_bimeh_shodeh_asli", "name_nesbat", "name_bimeh",
                     "sharh_darman", "code_sharh_darman", "r_azad", "r_bimeh", "r_bimar"},
                    {"*"}};
        v.names = {InsuredPerson, Nesbat};
        v.extra = [](reception::admission::DeskView& view, report::FixedLayout& f, DataTable&) {
            const reception::search::ReportParams p = searchParams(view);
            // Assigning the labels drops those layoutOf() has already set, so only these three are
            // left. They come from the search parameters, not from the rows.
            f.labels = {{QStringLiteral("پزشك"), p.Name_Pezeshk_Gozaresh}, {QStringLiteral("بيمه"), p.Name_Bimeh_Gozaresh},
                        {QStringLiteral("كد شرح"), p.Code_Sharh_Darman_Gozaresh}};
        };
        add(v);
    }
    {
        // The amounts printed onto a pre-printed prescription sheet: no headings of our own.
        VisitList v{"N114", "", O::Portrait, {"r_azad"}, {}};
        v.guarded = false;
        // Goes straight to the printer; the other entries leave this unset and open in the
        // preview.
        v.print = true;
        v.extra = [](reception::admission::DeskView&, report::FixedLayout& f, DataTable& rows) {
            // The total line and page footer are turned off and the sums go into the summary
            // instead. Insurer and patient shares are summed from the rows, although r_azad is the
            // only column.
            f.totalsLine = false;
            f.pageFooter = false;
            f.summary = {{QStringLiteral("آزاد"), report::columnTotal(rows, "r_azad").toDisplayText()},
                         {QStringLiteral("بيمه"), report::columnTotal(rows, "r_bimeh").toDisplayText()},
                         {QStringLiteral("بيمار"), report::columnTotal(rows, "r_bimar").toDisplayText()}};
        };
        add(v);
    }

    // The special lists of the totals panel.
    const QStringList kazad{"zarib_k", "r_azad"};
    // Gives the special lists what they have in common: landscape, no guard, the centre's address
    // at the end and the same two name sources, whether or not a list prints both. The captions,
    // advice and hook may be empty.
    auto special = [&](const char* name, const char* title, const char* advice_, QStringList fields, QStringList totals,
                       QHash<QString, QString> captions,
                       std::function<void(reception::admission::DeskView&, report::FixedLayout&, DataTable&)> extra) {
        VisitList v{name, title, O::Landscape, std::move(fields), std::move(totals), std::move(captions)};
        v.guarded = false;
        v.heading = Address;
        v.advice = advice(advice_);
        v.names = {MahaleKhedmat, Nesbat};
        v.extra = std::move(extra);
        add(v);
    };
    // The heading takes number and place from the first row. The advice asks for a single person
    // because nothing here checks it: with several people listed, the heading still names only the
    // first.
    special("N_P_Personeli", "پرسنلي", ". لطفا` شماره كارگزيني خاص را انتخاب نمائيد  ",
            {"#", "tarikh", "name_bimar", "name_pezeshk", "name_darman", "code_sharh_darman", "sharh_darman", "zarib_k", "r_azad"},
            kazad, {{"name_pezeshk", "پزشك معالج"}},
            [](reception::admission::DeskView&, report::FixedLayout& f, DataTable& rows) {
                f.labels = {{QStringLiteral("شماره "), first(rows, "sh_kargozini")},
                            {QStringLiteral("محل خدمت"), first(rows, "name_mahale_khedmat")}};
            });
    special("N_P_Pezeshk_Va_Darman", "پزشك و درمان", ". لطفا` پزشك و درمان خاص انتخاب شود ",
            {"#", "tarikh", "name_bimar", "sh_kargozini", "code_sharh_darman", "sharh_darman"}, {}, {},
            [](reception::admission::DeskView& view, report::FixedLayout& f, DataTable& rows) {
                // Two sources meet in this heading: the doctor is that of the first listed row,
                // the service that of the window's current line.
                f.labels = QList<LayoutLabel>{{QStringLiteral("پزشك"), first(rows, "name_pezeshk")}} + serviceLabels(view, false);
            });
    special("N4", "پزشك", ". لطفا` پزشك خاص انتخاب شود  ",
            {"#", "tarikh", "name_bimar", "sh_kargozini", "name_mahale_khedmat", "name_darman", "code_sharh_darman",
             "sharh_darman", "zarib_k", "r_azad"},
            kazad, {},
            [](reception::admission::DeskView&, report::FixedLayout& f, DataTable& rows) {
                f.labels = {{QStringLiteral("پزشك "), first(rows, "name_pezeshk")}, {QStringLiteral("كد"), first(rows, "code_pezeshk")}};
            });
    special("N_P_Tedad_Az_Mahale_Khedmat", "تعداد از محل كار", " . لطفا` محل خدمت خاص انتخاب شود  ",
            {"code_mahale_khedmat", "name_mahale_khedmat", "tedad", "r_azad"}, {"tedad", "r_azad"},
            {{"tedad", "تعداد مراجعه"}, {"name_mahale_khedmat", "محل خدمت"}},
            [](reception::admission::DeskView&, report::FixedLayout&, DataTable& rows) {
                // Replaces the visit rows by one row per place. The totals then add up the grouped
                // counts and prices, which gives the same price sum as the single visits.
                rows = byPlaceOfService(rows);
            });
    special("N_P_Darman_Va_Mahale_khedmat", "درمان و محل كار", ".  لطفا` محل خدمت  و درمان خاص را انتخاب نمائيد  ",
            {"#", "tarikh", "name_bimar", "sh_kargozini", "code_sharh_darman", "sharh_darman", "name_pezeshk"}, {}, {},
            [](reception::admission::DeskView& view, report::FixedLayout& f, DataTable& rows) {
                f.labels = QList<LayoutLabel>{{QStringLiteral("كد محل خدمت"), first(rows, "code_mahale_khedmat")},
                                              {QStringLiteral("محل خدمت"), first(rows, "name_mahale_khedmat")}} +
                           serviceLabels(view, true);
            });
    special("N_P_Darmanha", "درمانها", nullptr,
            {"#", "tarikh", "name_bimar", "sh_kargozini", "name_mahale_khedmat", "name_pezeshk", "code_sharh_darman",
             "sharh_darman", "zarib_k", "r_azad"},
            kazad, {}, {});
    special("N_P_Darmanha_Ba_Tavalod", "درمانها با تاريخ تولد", nullptr,
            {"#", "tarikh", "name_bimar", "sh_kargozini", "tavalod", "name_darman", "code_sharh_darman", "sharh_darman"}, {},
            {}, {});
    special("N_P_Darman_Mahal_Pezeshk", "محل كار ، درمان و پزشك", " . لطفا` درمان ، محل و پزشك انتخاب شود  ",
            {"#", "tarikh", "name_bimar", "sh_kargozini", "name_nesbat", "name_pezeshk", "code_sharh_darman", "sharh_darman"},
            {}, {},
            [](reception::admission::DeskView& view, report::FixedLayout& f, DataTable& rows) {
                // The service labels stand first here, and without the codes; place and doctor
                // follow from the first row.
                f.labels = serviceLabels(view, false) +
                           QList<LayoutLabel>{{QStringLiteral("محل كار"), first(rows, "name_mahale_khedmat")},
                                              {QStringLiteral("پزشك"), first(rows, "name_pezeshk")}};
            });
    special("N7", "محل كار", nullptr,
            {"#", "tarikh", "name_bimar", "sh_kargozini", "name_pezeshk", "name_darman", "code_sharh_darman", "sharh_darman",
             "zarib_k", "r_azad"},
            kazad, {},
            [](reception::admission::DeskView&, report::FixedLayout& f, DataTable& rows) {
                f.labels = {{QStringLiteral("كد محل خدمت"), first(rows, "code_mahale_khedmat")},
                            {QStringLiteral("محل خدمت"), first(rows, "name_mahale_khedmat")}};
            });
    return l;
}

}  // namespace

const QList<VisitList>& visitLists() {
    // Built on the first call and never changed afterwards, so pointers given out by visitList()
    // stay valid while the program runs.
    static const QList<VisitList> all = declared();
    return all;
}

// The name must match exactly, including case. An unknown name gives nullptr, which the caller has
// to test before passing the entry on.
const VisitList* visitList(const QString& name) {
    for (const VisitList& v : visitLists())
        if (v.name == name) return &v;
    return nullptr;
}

report::FixedLayout layoutOf(reception::admission::DeskView& view, const VisitList& list, DataTable& rows) {
    report::FixedLayout f;
    f.title = list.title.trimmed();
    f.headings = {centre(view)};
    f.orientation = list.orientation;
    const reception::search::ReportParams p = searchParams(view);
    f.labels = filterLabels(p, list.labels, list.fromCaption);
    if (list.heading & LoginUser) f.labels << LayoutLabel{QStringLiteral("پذيرش"), view.state().Program_Name_User};
    if (list.heading & LoginShift) f.labels << LayoutLabel{QStringLiteral("شيفت"), view.state().Program_Name_Shift};
    // Read before the hook runs, because a hook may swap the rows for a table without tarikh, as
    // the list per place of service does.
    if (list.heading & FirstDate) f.labels << LayoutLabel{QStringLiteral("تاريخ"), first(rows, "tarikh")};
    if (list.extra) list.extra(view, f, rows);
    for (const QString& field : list.fields) {
        if (field == QLatin1String("#")) {
            f.columns << report::rowNumberColumn();
            continue;
        }
        // A column is summed when named in the totals, or when they hold "*" and its kind is
        // Money. The loop runs over the fields, so a total named without its field has no effect.
        const bool sum = list.totals.contains(field) ||
                         (list.totals.contains("*") && column(field).kind == report::ColumnKind::Money);
        f.columns << column(field, sum, list.captions.value(field));
        f.columns.last().pageSum = list.pageSums.contains(field);
    }
    // Appended after the hook, with += so that closing text set by the hook stays and the address
    // follows it.
    if (list.heading & Address)
        f.htmlAfter += QStringLiteral("<p>%1</p>").arg(report::escaped(view.ctx.settings.sText("address")));
    return f;
}

// The advice only informs: the list runs on whatever the filter is. A refused guard ends the run
// before any message or query made here.
void runList(reception::admission::DeskView& view, const VisitList& list) {
    if (list.guarded && !mayPrintLists(view)) return;
    if (!list.advice.isEmpty()) report::host().message(list.advice);
    DataTable rows = windowRows(view);
    if (!list.names.isEmpty()) rows = withNames(view.db(), rows, list.names);
    // Takes the rows by reference and may change them, so the rendering below must use this same
    // table, not a copy fetched earlier.
    const report::FixedLayout f = layoutOf(view, list, rows);
    report::Rendered r = report::renderLayout(f, rows);
    // An 80 by 200 mm page set on the finished result. ExactMatch keeps Qt from replacing it with
    // a standard size that is nearly the same.
    if (list.receiptWidth) r.page.size = QPageSize(QSizeF(80, 200), QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    if (list.print) report::host().print(r);
    else report::host().preview(r);
}

}  // namespace clinic::reception::printedlists
