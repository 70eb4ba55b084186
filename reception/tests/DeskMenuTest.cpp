/*
 * Builds the visit list's pop-up and the totals panel's menu from one registry of desk items, and
 * checks where each item lands. The items are registered out of order, so a menu that followed
 * registration would fail. The callback handed to both builders records the name of the item that
 * ran.
 */
#include "reception/admission/DeskMenu.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

// The pop-up's submenus stand in the window's order whatever the order the desks registered
// their items in, and the totals panel's lists stay out of the visit list's pop-up.
TEST(DeskMenuTest, SubmenusStandInTheWindowsOrder) {
    registerDeskMenuItem({deskmenus::AmaliatKhas, "T_khas", "khas", {}, 1, [](DeskView&) {}, {}});
    // The number after the empty braces is the place inside the submenu: 2 is registered before 1
    // here, and the check on the Ghabz submenu expects 1 first.
    registerDeskMenuItem({deskmenus::Ghabz, "T_ghabz_2", "second", {}, 2, [](DeskView&) {}, {}});
    registerDeskMenuItem({deskmenus::Ghabz, "T_ghabz_1", "first", {}, 1, [](DeskView&) {}, {}});
    registerDeskMenuItem({deskmenus::GozareshatKhas, "T_totals", "totals", {}, 1, [](DeskView&) {}, {}});
    QMenu menu;
    QStringList ran;
    addDeskMenuItems(menu, [&](const QString& name) { ran << name; });
    QStringList captions;
    for (QAction* a : menu.actions())
        if (a->menu()) captions << a->text();
    // Only the first six captions are compared, so submenus may follow them.
    ASSERT_GE(captions.size(), 6);
    EXPECT_EQ(captions.mid(0, 6), (QStringList{"قبض", "لیست QR", "لیست FR", "سرجمع QR", "سرجمع  FR", "عملیات خاص"}));
    QMenu* ghabz = subMenuOf(&menu, menuCaption(deskmenus::Ghabz));
    QStringList inGhabz;
    for (QAction* a : ghabz->actions())
        if (a->objectName().startsWith("T_")) inGhabz << a->objectName();
    EXPECT_EQ(inGhabz, (QStringList{"T_ghabz_1", "T_ghabz_2"}));
    EXPECT_EQ(menu.findChild<QAction*>("T_totals"), nullptr);
    QMenu totals;
    addTotalsMenuItems(totals, [&](const QString& name) { ran << name; });
    // Triggering the item shows that it passes its own name to the callback.
    for (QAction* a : totals.actions())
        if (a->objectName() == "T_totals") a->trigger();
    EXPECT_TRUE(ran.contains("T_totals"));
}
