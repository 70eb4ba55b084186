#pragma once
// The items of a template group: Show (preview), Print (straight to the default printer),
// Design (the editor, saving the user's copy) and Target (the template's folder). Each
// checks its group's guards itself, builds the group's data from the last search's filter
// (never changing it) and reports what happened.
#include "reception/report_templates/DataSets.h"
#include "reception/report_templates/TemplateGroups.h"

#include <functional>

namespace clinic::reception::reporttemplates {

enum class Action { Show, Print, Design, Target };

enum class Result {
    Refused,      // a guard, or the group's data, refused (its message was shown)
    Missing,      // no template: the message names the file looked for
    Shown,        // previewed
    Printed,      // sent to the printer, or kept as a PDF when there is none
    Designed,
    FolderShown,
    Nothing,      // an item that does nothing, or one the group does not have
};

// The filter the templates read: the last search, else the working day's lines with the
// login's user and shift as report parameters (as the admission window starts).
search::ReportFilter reportFilter(const AppState& state);

// The doctors' work share of that filter, with the laboratory's share of its report dates:
// what group 17 previews and what its desktop copy holds.
DataTable doctorsWorkShareOfReport(Database& db, const AppState& state);

// The group's data: the common sets and its own. refusal is set (and the data unusable for
// Show and Print) when the group has nothing to show: no patient, no lines.
report::ReportData groupData(Database& db, const AppState& state, const CurrentRow& row, const TemplateGroup& g,
                             QString* refusal);

// The refusal of the item's guards, empty when it may run (a silent refusal gives a space).
QString guardRefusal(const AppState& state, const search::ReportFilter& filter, const TemplateGroup& g, Action a);

// ask puts a yes/no question to the user (the workbook offer after a Show); without it
// nothing is offered.
using Ask = std::function<bool(const QString&)>;
// debtsUpdated is called after a list's Show has recomputed the patients' debt (the search's
// option), for the desk to reread its list.
Result runGroup(Database& db, AppState& state, const CurrentRow& row, int groupNumber, Action a, const Ask& ask = {},
                const std::function<void()>& debtsUpdated = {});
bool isList(const TemplateGroup& g);

// The workbook offer after the summary by date: " خروجی اگسل تهیه شود  "; on yes the
// summary's rows go to Export/Morajeat_Manual/<day>/_Sarjame_Tarikh_Morajeat_<stamp>.xlsx
// under the program folder, which then opens. Returns the file, empty when none was written.
QString offerDateWorkbook(Database& db, const AppState& state, const Ask& ask);

// The messages of the receipts and lists.
QString noPatientMessage();      // "  بيمار انتخاب نشده است  "
QString noMarkedLinesMessage();  // "  هیچ رکورد انتخابی برای تاریخ امروز وجود ندارد "
QString noRecordMessage();       // "    هيچ ركوردي در بانك پيدا نشد    "

}  // namespace clinic::reception::reporttemplates
