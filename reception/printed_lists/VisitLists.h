#pragma once
// The printed lists of the rows the admission window lists: one printed line per listed
// visit in the list's order, each list a declared layout (title, headings, columns, sums,
// filter labels), guarded or not by the right of the desk's lists.
#include "core/report/FixedLayout.h"
#include "reception/admission/DeskMenu.h"
#include "reception/printed_lists/ExtraNames.h"

#include <QHash>
#include <functional>

namespace clinic::reception::printedlists {

enum Heading : unsigned {
    LoginUser = 1,       // "كاربر" : the user printing
    LoginShift = 2,      // "شيفت" : the shift
    FirstDate = 4,       // "تاريخ" : the date of the first listed visit
    Address = 8,         // the centre's address at the end
};

struct VisitList {
    QString name;                       // the menu item
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QStringList fields;                 // "#" is the line number
    QStringList totals;                 // "*": every amount of the fields
    QHash<QString, QString> captions;   // a list's own heading for a field
    unsigned labels = 0;                // filter labels (ListBasics.h)
    QString fromCaption = QStringLiteral("تاريخ ");
    unsigned heading = 0;
    bool guarded = true;                // right AB_view_sarjame_darman_print, refusal " عدم مجوز "
    QString advice;                     // shown first, the list printed whatever the filter
    QList<NameSource> names;            // names added to the rows
    // Anything more the list prints (headings from the first row, a located service, ...).
    std::function<void(admission::DeskView&, report::FixedLayout&, DataTable&)> extra;
    bool print = false;                 // straight to the printer instead of the preview
    bool receiptWidth = false;          // on the receipt printer's roll
    QStringList pageSums;               // summed again at each page's foot, each page its own rows
};

// The lists of the list menu, the receipt menu and the totals panel, by item name.
const QList<VisitList>& visitLists();
const VisitList* visitList(const QString& name);

// The declared layout over these rows (the rows may gain fields the list computes).
report::FixedLayout layoutOf(admission::DeskView& view, const VisitList& list, DataTable& rows);
// Runs the list: the guard, the advice, then the preview (or the printer).
void runList(admission::DeskView& view, const VisitList& list);

}  // namespace clinic::reception::printedlists
