/*
 * Holds the table of grouped summaries and runs any one of them. Each entry carries its texts,
 * printed columns, heading flags, row builder and optional chart, so runDeskSummary needs no code
 * of its own per summary. A run goes from the right check to the last search's filter, then to the
 * rows, the layout, the preview and the chart. The same rows feed both the print and the chart,
 * and the same search parameters feed both headings.
 */
#include "reception/summaries/DeskSummaries.h"
#include "reception/admission/DeskMenu.h"
#include "reception/charts/ChartData.h"
#include "reception/charts_ui/ChartWindow.h"
#include "reception/report_templates/Summaries.h"
#include "reception/summaries/GroupedSums.h"
#include "reception/summaries/SummaryHeader.h"
#include "core/report/ReportHost.h"
#include "core/auth/NoRight.h"

namespace clinic::reception::summaries {

using reporttemplates::Summary;

namespace {

// Builds the row function stored in a table entry. The lambda copies kind, orderField and
// descending, because it is called long after this function has returned. Without an order field
// the rows keep the order in which summary() delivers them.
std::function<DataTable(Database&, const Conditions&)> grouped(Summary kind, const QString& orderField = {},
                                                                      bool descending = false) {
    return [=](Database& db, const Conditions& f) {
        const DataTable t = reception::reporttemplates::summary(db, f, kind);
        return orderField.isEmpty() ? t : sortedBy(t, orderField, descending);
    };
}

// Rows per month, built through groupedSums and therefore in code_mah order. They hold more than
// the N61 entry prints: tedad, s_pezeshk, s_yaraneh and s_mokammel are also there, and the chart
// function receives the full table.
DataTable months(Database& db, const Conditions& f) {
    Grouping g;
    g.keys = {"code_mah"};
    g.lines = true;
    g.amounts = {"azad", "bimar", "bimeh", "mabeh", "takhfif", "bed", "bes", "pezeshk", "yaraneh", "mokammel"};
    return groupedSums(db, f, g);
}

// These file-level constants are copied into the table on the first call of deskSummaries(), so
// that call must not come from another file's static initialiser, where they might not be built
// yet.
const QString kRefusal = clinic::noRightText();
const QString kRefusal2 = QStringLiteral("  عدم مجوز ");
const QString kRefusal3 = QStringLiteral(" عدم مجوز  ");
// Shared by N12 and N21; N21 appends its three extra amounts, so a column added here appears in
// both prints.
const QStringList kDoctorColumns = {"code_pezeshk", "name_pezeshk", "s_azad", "s_bimar", "s_bimeh",
                                    "s_takhfif",    "s_mabeh",      "s_bed",  "s_bes"};
const QString kDoctorsTitle = QStringLiteral("گزارش سرجمع كاركرد پزشكان");
const QString kDatesTitle = QStringLiteral("گزارش سرجمع كاركرد به تفكيك تاريخ");
const QString kServicesTitle = QStringLiteral("گزارش خلاصه خدمات به تفكيك درمان");
const QString kServicesNotice = QStringLiteral(".  لطفا") + QChar('"') +
                                QStringLiteral(" جهت گزارش سرجمع و آمار كاركرد به تفكيك درمان لطفا") + QChar('"') +
                                QStringLiteral(" كمي صبر نمائيد ");

}  // namespace

// The entries live as long as the program, so pointers from findDeskSummary and references held by
// callers stay valid.
const QList<DeskSummary>& deskSummaries() {
    using O = QPageLayout::Orientation;
    // Entries are filled by position in the member order of DeskSummary, and trailing members left
    // out keep their defaults. A member inserted in the middle of the struct would shift the
    // values here. The closing booleans are workingDate, traced and sqlLog: N101 ends in true and
    // prints the working date, N17 ends in false, true and is traced, N18 ends in false, true,
    // true and also goes to the SQL log. Orders 11 to 13 are used by servicePrints() in the same
    // menu.
    static const QList<DeskSummary> all = {
        {"N12", QStringLiteral("سر جمع به تفكيك پزشك"), 1, QStringLiteral("  عدم مجوز "), {}, kDoctorsTitle, kDoctorColumns,
         AllFive, O::Portrait, grouped(Summary::Pezeshk, "s_azad"), ChartAfter::Offered, reception::charts::doctorsChart},
        {"N21", QStringLiteral("سرجمع به تفكيك پزشك 2"), 2, kRefusal2, {}, kDoctorsTitle,
         kDoctorColumns + QStringList{"s_pezeshk", "s_yaraneh", "s_mokammel"}, AllFive, O::Landscape,
         grouped(Summary::Pezeshk, "s_azad")},
        {"N41", QStringLiteral("سرجمع به تفكيك تاريخ 2"), 4, kRefusal3, {}, kDatesTitle,
         {"tarikh", "s_azad", "s_bimar", "s_bimeh", "s_takhfif", "s_mabeh", "s_bed", "s_bes", "s_pezeshk", "s_yaraneh",
          "s_mokammel"},
         AllFive | Doctor, O::Landscape, grouped(Summary::Tarikh)},
        {"N51", QStringLiteral("سرجمع به تفکیک تاریخ ۳"), 5, kRefusal3, {}, QStringLiteral("سرجمع  به تفكيك تاريخ"),
         {"tarikh", "s_bes", "s_bimeh", "s_bimeh_bes"}, AllFive | Doctor | Insurer, O::Portrait, grouped(Summary::Tarikh)},
        {"N61", QStringLiteral("سرجمع به تفكيك ماه"), 6, kRefusal2, {}, QStringLiteral("گزارش سرجمع به تفكيك ماه"),
         {"code_mah", "s_azad", "s_bimar", "s_bimeh", "s_mabeh", "s_takhfif", "s_bed", "s_bes"}, AllFive | Doctor,
         O::Portrait, months, ChartAfter::Offered, reception::charts::monthsChart},
        {"N71", QStringLiteral("سرجمع گزارش تعدادي به تفكيك پزشك"), 7, kRefusal,
         QStringLiteral(" . گزارش سرجمع تعدادي مراجعات به تفكيك پزشك  "),
         QStringLiteral("گزارش سرجمع تعدادي و ريالي مراجعات به تفكيك پزشك"),
         {"code_pezeshk", "name_pezeshk", "tedad", "s_azad", "s_bimar", "s_bimeh", "s_takhfif", "s_mabeh", "s_bes"}, AllFive,
         O::Portrait, grouped(Summary::Pezeshk, "code_pezeshk")},
        {"N81", QStringLiteral(" سرجمع به تفکیک کد ارتباط"), 8, kRefusal,
         QStringLiteral(". لطفا جهت گزارش سرجمع به تفکیک کد ارتباط صبر نمایید  \n\r باید مقدار کد ارتباط و نام را داشته باشد list_code_ertebat جدول  "),
         QStringLiteral("گزارش خلاصه خدمات به تفكيك کد ارتباط"),
         {"code_ertebat", "name_darman", "tedad_darman", "s_azad", "s_bimar", "s_bimeh"}, Dates | Doctor, O::Portrait,
         grouped(Summary::CodeErtebat)},
        {"N91", QStringLiteral("سرجمع به تفكيك درمان خلاصه"), 9, kRefusal, kServicesNotice, kServicesTitle,
         {"name_darman", "tedad_darman", "s_azad", "s_bimar", "s_bimeh"}, Dates | Doctor, O::Portrait,
         grouped(Summary::Darman)},
        {"N101", QStringLiteral("سرجمع  و آمار كاركرد به تفكيك درمان"), 10, kRefusal, kServicesNotice, kServicesTitle,
         {"code_darman", "name_darman", "tedad_darman", "s_azad", "s_bimar", "s_bimeh", "s_takhfif", "s_mabeh", "s_bed",
          "s_bes"},
         AllFive, O::Landscape, grouped(Summary::Darman), ChartAfter::None, nullptr, true},
        {"N15", QStringLiteral("سرجمع به تفكيك بيمه"), 14, kRefusal2, {}, QStringLiteral("سرجمع به تفكيك نوع بيمه"),
         {"code_bimeh", "name_bimeh", "tedad", "s_azad", "s_bimar", "s_bimeh"}, AllFive, O::Portrait,
         grouped(Summary::Bimeh, "s_azad")},
        {"N16", QStringLiteral("سرجمع به تفكيك نوع پرداختي"), 15, kRefusal2, {}, QStringLiteral("سرجمع نوع پرداختي"),
         {"code_pay", "Name_Pay", "tedad", "s_r_bes"}, AllFive, O::Portrait, reception::reporttemplates::paymentKinds},
        {"N17", QStringLiteral("سرجمع به تفكيك بخش"), 16, kRefusal, {}, QStringLiteral("گزارش سرجمع به تفكيك بخش"),
         {"code_bakhsh", "name_bakhsh", "tedad_darman", "s_azad", "s_bimar", "s_bimeh", "s_takhfif", "s_mabeh", "s_bed",
          "s_bes"},
         AllFive, O::Portrait, grouped(Summary::Bakhsh), ChartAfter::Always, reception::charts::departmentsChart, false, true},
        {"N18", QStringLiteral("سرجمع به تفكيك كاربر"), 17, kRefusal, {}, QStringLiteral("گزارش سرجمع به تفكيك كاربر"),
         {"code_user_insert", "name_user", "s_azad", "s_bimar", "s_bimeh", "s_takhfif", "s_mabeh", "s_bed", "s_bes"},
         AllFive, O::Portrait, grouped(Summary::User), ChartAfter::None, nullptr, false, true, true},
        {"N19", QStringLiteral("سرجمع به تفكيك بيمار"), 18, kRefusal2, {}, QStringLiteral("گزارش بيماران"),
         {"code_bimar", "name_bimar", "tedad", "s_r_bes"}, Dates, O::Portrait, grouped(Summary::Bimar, "tedad", true)},
    };
    return all;
}

// Compares the name exactly and returns null when no entry has it, so a caller with a name from
// elsewhere must test the result.
const DeskSummary* findDeskSummary(const QString& name) {
    for (const DeskSummary& s : deskSummaries())
        if (s.name == name) return &s;
    return nullptr;
}

// Builds only what follows from the entry and the search parameters. The working date label needs
// the application state, so runDeskSummary adds it afterwards.
report::FixedLayout layoutOf(const DeskSummary& s, const reception::search::ReportParams& p, const QString& centre) {
    report::FixedLayout l;
    l.title = s.title;
    l.headings = {centre};
    l.labels = headerLabels(p, s.header);
    l.columns = cols(s.fields);
    l.orientation = s.orientation;
    return l;
}

// A missing last search becomes a default-constructed filter, so callers need no test for absence;
// they get their own copy of the conditions and parameters.
reception::search::ReportFilter lastFilter(const AppState& state) { return reception::search::lastSearch(state).value_or(reception::search::ReportFilter{}); }

// The result tells only whether the right was there: a summary without rows is still previewed and
// returns true.
bool runDeskSummary(reception::admission::DeskView& v, const DeskSummary& s) {
    // Checked before anything else, so a refused user triggers neither a query nor a trace.
    if (!mayView(v.state(), s.refusal)) return false;
    if (!s.notice.isEmpty()) report::host().message(s.notice);
    // One copy serves the whole run: its conditions select the rows and its params fill the
    // heading and the chart, so the print names the search its rows came from.
    const reception::search::ReportFilter f = lastFilter(v.state());
    // Written before the query starts, so the conditions are already on record if the query fails.
    if (s.traced) traceConditions(v.db(), v.state(), s.name, f.conditions, s.sqlLog);
    const DataTable rows = s.rows(v.db(), f.conditions);
    report::FixedLayout l = layoutOf(s, f.params, centreName(v.db()));
    // Takes the application's working date rather than the system clock.
    if (s.workingDate) l.labels << report::LayoutLabel{QStringLiteral("تاريخ چاپ"), v.state().Program_Tarikh};
    report::host().preview(report::renderLayout(l, rows));
    // Charts come after the preview and reuse its rows instead of querying again. The function
    // pointer is called without a test, so an entry marked Offered or Always must name a chart
    // function, as N12, N61 and N17 do.
    if (s.chartAfter == ChartAfter::Offered) reception::charts::offerChart(s.chart(rows, f.params), v.parent);
    if (s.chartAfter == ChartAfter::Always) reception::charts::showChart(s.chart(rows, f.params), v.parent);
    return true;
}

}  // namespace clinic::reception::summaries
