/*
 * Adds the patient's prints, and the list of all his visits, to the desk's menus. Registering
 * prints nothing: each item holds a function that receives the desk's view when the item is chosen
 * and calls the print command. Two helpers build the items that differ only in their form, one for
 * date ranges and one for today's work, while the card, receipt and visit list items are written
 * out in full.
 */
#include "reception/patient_prints/PatientPrintsRegistration.h"
#include "reception/patient_prints/CardPrints.h"
#include "reception/patient_prints/LineReceipt.h"
#include "reception/patient_prints/PatientStatements.h"
#include "core/report_ui/TF_Radif_Parvandeh.h"
#include "reception/search/StatementRange.h"

namespace clinic::reception::patientprints {

using admission::DeskView;
using admission::registerDeskMenuItem;
namespace menus = reception::admission::deskmenus;

namespace {

// `form` is captured by value because the item outlives this call.
void rangeItem(const char* name, const QString& caption, int order, RangeForm form) {
    registerDeskMenuItem({menus::Ghabz, QString::fromLatin1(name), caption, {}, order,
                          [form](DeskView& v) {
                              // The date question is handed over as a function, so
                              // printPatientRange decides when to ask it. It holds `v` by
                              // reference and must not be kept after the run.
                              printPatientRange(v, form, [&v] { return reception::search::askStatementRange(v.state(), v.parent); });
                          },
                          {}});
}

void todayItem(const char* name, const QString& caption, const QKeySequence& key, int order, TodayForm form) {
    registerDeskMenuItem(
        {menus::Ghabz, QString::fromLatin1(name), caption, key, order, [form](DeskView& v) { printToday(v, form); }, {}});
}

}  // namespace

void registerPatientPrints() {
    todayItem("N34", QStringLiteral("قبض كارهاي امروز بيمار همه بخشها"), QKeySequence(Qt::ALT | Qt::Key_A), 4,
              TodayForm::AllDepartments);
    // An empty key sequence gives the item no shortcut.
    todayItem("N119", QStringLiteral("قبض كارهاي امروز بيمار همه بخشها 2"), {}, 6, TodayForm::AllDepartmentsShares);
    todayItem("N120", QStringLiteral(" قبض كارهاي بيمار يك بخش"), QKeySequence(Qt::ALT | Qt::Key_Q), 9,
              TodayForm::OneDepartment);
    // The row prompt is passed on without being opened, here and in the next item. The print
    // commands can then stop first, when there is no current line or, for the group, when a line
    // is being typed.
    registerDeskMenuItem({menus::Ghabz, QStringLiteral("N28"), QStringLiteral("چاپ بر روی پرونده"), {}, 12,
                          [](DeskView& v) { printCardGroup(v, [&v] { return report::askCardRow(v.parent); }); }, {}});
    registerDeskMenuItem({menus::Ghabz, QStringLiteral("A51"), QStringLiteral("چاپ برروی پرونده A5"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), 13,
                          [](DeskView& v) { printCardRow(v, [&v] { return report::askCardRow(v.parent); }); }, {}});
    registerDeskMenuItem({menus::Ghabz, QStringLiteral("A52"), QStringLiteral("قبض A5"), QKeySequence(Qt::ALT | Qt::Key_F11),
                          16, [](DeskView& v) { printLineReceipt(v); }, {}});
    rangeItem("N5", QStringLiteral("ليست درمانهاي بيمار  در محدوده تاريخ"), 17, RangeForm::Statement);
    rangeItem("A53", QStringLiteral("A5 ليست درمانهاي بيمار در محدوده تاريخ  فاكتور"), 18, RangeForm::InvoiceA5);
    rangeItem("A41", QStringLiteral("A4 ليست درمانهاي بيمار در محدوده تاريخ  فاكتور"), 19, RangeForm::InvoiceA4);
    rangeItem("N30", QStringLiteral("ليست درمانهاي بيمار  در محدوده تاريخ  قبض"), 20, RangeForm::Receipt);
    // The window's own routine behind its patient button: the same list, restrictions and sums.
    registerDeskMenuItem({menus::AmaliatKhas, QStringLiteral("N83"), QStringLiteral("نمایش کلیه درمانهای بیمار"),
                          QKeySequence(Qt::CTRL | Qt::Key_Return), 11,
                          [](DeskView& v) {
                              // The view may carry no such routine, and the item then does
                              // nothing.
                              if (v.showPatientVisits) v.showPatientVisits();
                          },
                          {}});
}

}  // namespace clinic::reception::patientprints
