#pragma once
// What every printed list of the admission window starts from: the rows the window lists
// now (its filter and order, with every lookup name), the centre's name for the heading,
// the last search's parameters for the filter labels, and the right that guards the lists.
#include "core/export/DataTable.h"
#include "core/report/FixedLayout.h"
#include "reception/admission/DeskMenu.h"
#include "reception/search/ReportFilter.h"
#include "core/auth/NoRight.h"

namespace clinic::reception::printedlists {

// The listed rows in the window's order, money read exactly.
DataTable windowRows(admission::DeskView& view);
// The centre's title (setting.onvan).
QString centre(admission::DeskView& view);
// The last search's parameters; all empty when nothing was searched.
search::ReportParams searchParams(admission::DeskView& view);

// The filter labels a list prints, each only when its value is given.
enum Labels : unsigned {
    Dates = 1,       // "تاريخ " from, "تا" to
    Codes = 2,       // "از كد", "تا" of the visit codes
    User = 4,        // "كاربر"
    Doctor = 8,      // the doctor chosen
    AllFive = Dates | Codes | User,
};
QList<report::LayoutLabel> filterLabels(const search::ReportParams& p, unsigned which,
                                        const QString& fromCaption = QStringLiteral("تاريخ "));

// The right of every guarded list; without it the refusal is shown and false returned.
bool mayPrintLists(admission::DeskView& view, const QString& refusal = clinic::noRightText());

// The text a percentage prints as: "30", "12.5".
QString percentText(double p);

}  // namespace clinic::reception::printedlists
