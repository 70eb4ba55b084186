/*
 * Adds the permanent marking and shift list items to the admission window's menus. The two marking
 * items are registered one by one, while the shift lists come from a table and share one handler
 * that is told which list to print.
 */
#include "reception/permanent/PermanentMenu.h"
#include "reception/permanent/PermanentMarking.h"
#include "reception/permanent/ShiftLists.h"

namespace clinic::reception::permanent {

using admission::DeskMenuItem;
namespace deskmenus = reception::admission::deskmenus;

void registerPermanent() {
    reception::admission::registerDeskMenuItem({deskmenus::AmaliatKhas, "N10", QStringLiteral("ثبت دائم"), {}, 22,
                                     Mark_Rows_Permanent, {}});
    reception::admission::registerDeskMenuItem({deskmenus::AmaliatKhas, "N20", QStringLiteral("برگشت از ثبت دائم"),
                                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B), 23, Unmark_Rows_Permanent, {}});
    struct Item { const char* name; const char* caption; ShiftList kind; };
    const Item lists[] = {
        {"N112", "ليست شيفت كاري", ShiftList::ShiftKari},
        {"N22", "ليست شيفت كاري با ماند", ShiftList::WithMandeh},
        {"N32", "ليست شيفت كاري ساده", ShiftList::Sadeh},
        {"N42", "لیست شیفت کاری ساده ۱", ShiftList::Sadeh1},
        {"N52", "ليست شيفت كاري -1", ShiftList::PazireshSadeh_1},
        {"N62", "ليست كلي 0", ShiftList::ListKoli0},
    };
    // Raised before each use, so the table's order sets the numbers: N112 gets 1 and N62 gets 6.
    int order = 0;
    for (const Item& i : lists) {
        // Captured by value because the handler is called long after this loop and its table are
        // gone.
        const ShiftList kind = i.kind;
        reception::admission::registerDeskMenuItem({deskmenus::ListQR, i.name, QString::fromUtf8(i.caption), {}, ++order,
                                         [kind](reception::admission::DeskView& v) { Print_Shift_List(v, kind); }, {}});
    }
}

}  // namespace clinic::reception::permanent
