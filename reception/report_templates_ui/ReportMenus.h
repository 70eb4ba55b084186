#pragma once
// The way into the reception's templates from the admission window: its pop-up menu gets
// the groups "قبض", "لیست FR" and "سرجمع  FR" (Show, Print, Design, Target of each
// template) and the report picker "انتخاب گزارش جهت چاپ". The row is read when an item runs.
#include "reception/report_templates/DataSets.h"

#include <functional>

class QMenu;
class QWidget;

namespace clinic::reception::reporttemplates {

// debtsUpdated: the desk rereads its list after a list's Show recomputed the patients' debt.
void addReportMenus(QMenu& menu, QWidget* parent, Database& db, AppState& state, std::function<CurrentRow()> row,
                    std::function<void()> debtsUpdated = {});

}  // namespace clinic::reception::reporttemplates
