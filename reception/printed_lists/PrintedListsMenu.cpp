/*
 * Puts the printed lists and row prints into the admission window's menus. Most items come from a
 * table and share one handler, which finds its declared list by the item's name when clicked; the
 * remaining four call their own print function directly. Nothing is printed or read from the
 * database while registering.
 */
#include "reception/printed_lists/PrintedListsMenu.h"
#include "reception/printed_lists/RowPrints.h"
#include "reception/printed_lists/VisitLists.h"

namespace clinic::reception::printedlists {

using admission::DeskView;
namespace menus = reception::admission::deskmenus;

void registerPrintedLists() {
    // One menu item as plain literals. The name does double duty: it identifies the item in the
    // menu and is the key by which its list is found, so renaming one here without renaming the
    // declared list leaves an item that does nothing.
    struct Entry {
        const char* menu;
        const char* name;
        const char* caption;
        int order;
        // Left out by the items without a shortcut.
        QKeySequence key = {};
    };
    // Each list item runs its declared list; its position is its row in the menu's table.
    const Entry lists[] = {
        {menus::Ghabz, "N27", "لیست کلی کارها", 11},
        {menus::ListQR, "N72", "ليست كلي 1", 7},
        {menus::ListQR, "N82", "ليست كلي 2", 8},
        {menus::ListQR, "N92", "ليست كلي 3", 9},
        {menus::ListQR, "N102", "ليست كلي 4 بيمه", 10},
        {menus::ListQR, "N113", "لیست کلی 4-1بیمه", 11},
        {menus::ListQR, "N122", "ليست كلي 4-2", 12},
        {menus::ListQR, "N132", "ليست كلي  5", 13},
        {menus::ListQR, "N142", "ليست كلي 6", 14},
        {menus::ListQR, "N152", "ليست كلي 2-6", 15},
        {menus::ListQR, "N162", "ليست كلي 7", 16},
        {menus::ListQR, "N172", "ليست 8 يارانه و مكمل", 17},
        {menus::ListQR, "N182", "ليست  9 حادثه ، نتيجه", 18},
        {menus::ListQR, "N202", "ليست 10 شركتي", 20},
        {menus::AmaliatKhas, "N114", "چاپ مقادير ريالي بر روي نسخه", 2, QKeySequence(Qt::ALT | Qt::Key_G)},
        {menus::GozareshatKhas, "N_P_Personeli", "پرسنلي", 2},
        {menus::GozareshatKhas, "N_P_Pezeshk_Va_Darman", "پزشك و درمان", 3},
        {menus::GozareshatKhas, "N4", "پزشك", 4},
        {menus::GozareshatKhas, "N_P_Tedad_Az_Mahale_Khedmat", "تعداد از محل كار", 5},
        {menus::GozareshatKhas, "N_P_Darman_Va_Mahale_khedmat", "درمان  و محل كار", 6},
        {menus::GozareshatKhas, "N_P_Darmanha", "درمانها", 7},
        {menus::GozareshatKhas, "N_P_Darmanha_Ba_Tavalod", "درمانها با تاريخ تولد", 8},
        {menus::GozareshatKhas, "N_P_Darman_Mahal_Pezeshk", "محل كار ، درمان و پزشك", 9},
        {menus::GozareshatKhas, "N7", "محل كار", 10},
    };
    // The place in the menu travels with the entry, not with the sequence of calls: N27 is
    // registered first but carries 11, while N186 comes later with 2.
    for (const Entry& e : lists) {
        // Captured by value below, because the handler runs long after this loop and its local
        // table are gone.
        const QString name = QString::fromLatin1(e.name);
        reception::admission::registerDeskMenuItem({e.menu, name, QString::fromUtf8(e.caption), e.key, e.order,
                                         [name](DeskView& v) {
                                             // The list is looked up at each click, and a name
                                             // without a declared list is passed over silently.
                                             if (const VisitList* l = visitList(name)) runList(v, *l);
                                         },
                                         {}});
    }
    // These items work from the current line or its patient and have no declared list behind them,
    // so they bypass the lookup by name.
    reception::admission::registerDeskMenuItem({menus::Ghabz, "N186", QStringLiteral("قبض بیمار دیزاین"), {}, 2, designReceipt, {}});
    reception::admission::registerDeskMenuItem({menus::Ghabz, "N26", QStringLiteral("قبض بيمه بيمار"), {}, 3, insurerReceipt, {}});
    reception::admission::registerDeskMenuItem(
        {menus::Ghabz, "N29", QStringLiteral("چاپ توضیحات"), QKeySequence(Qt::ALT | Qt::Key_F12), 15, visitNotes, {}});
    reception::admission::registerDeskMenuItem({menus::ListQR, "N143", QStringLiteral("لیست خاص 14"), {}, 24, patientSpecialList, {}});
}

}  // namespace clinic::reception::printedlists
