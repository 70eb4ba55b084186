/*
 * Keeps one program-wide list of menu items and builds the window's pop-up menus from it.
 * Subsystems register items; addItems walks a sorted copy, picks those of the wanted menu and adds
 * an action for each. A triggered action passes just the item's name to run, and findDeskMenuItem
 * turns a name back into its item. The list has no lock, so registering and building belong on one
 * thread.
 */
#include "reception/admission/DeskMenu.h"

#include <QHash>
#include <QMenu>
#include <algorithm>

namespace clinic::reception::admission {

namespace {

// A static inside the function is built on first use, so items may be registered during static
// initialisation whatever the order of the source files.
std::vector<DeskMenuItem>& registry() {
    static std::vector<DeskMenuItem> items;
    return items;
}

}  // namespace

QString menuCaption(const QString& menu) {
    static const QHash<QString, QString> captions{
        {deskmenus::Ghabz, QStringLiteral("قبض")},
        {deskmenus::ListQR, QStringLiteral("لیست QR")},
        {deskmenus::ListFR, QStringLiteral("لیست FR")},
        {deskmenus::SarjamQR, QStringLiteral("سرجمع QR")},
        {deskmenus::SarjamFR, QStringLiteral("سرجمع  FR")},
        {deskmenus::AmaliatKhas, QStringLiteral("عملیات خاص")},
    };
    // A menu without an entry here gives an empty caption.
    return captions.value(menu);
}

QMenu* subMenuOf(QMenu* parent, const QString& caption) {
    // Submenus are matched by their exact text, so two users of the same caption under one parent
    // share a submenu. A new one is owned by parent.
    for (QAction* a : parent->actions())
        if (a->menu() && a->text() == caption) return a->menu();
    return parent->addMenu(caption);
}

void addDeskSubmenus(QMenu& menu) {
    for (const char* m : {deskmenus::Ghabz, deskmenus::ListQR, deskmenus::ListFR, deskmenus::SarjamQR,
                          deskmenus::SarjamFR, deskmenus::AmaliatKhas})
        subMenuOf(&menu, menuCaption(m));
}

namespace {

// The visit list's pop-up holds every registered menu but the two kept on their own controls.
void addItems(QMenu& menu, const std::function<void(const QString&)>& run, const QString& own) {
    const bool list = own.isEmpty();
    // Made before the items, so the submenus stand in their fixed order and not in the sorted
    // order of the item menus; one without items still appears.
    if (list) addDeskSubmenus(menu);
    for (const DeskMenuItem& item : deskMenuItems()) {
        const bool separate = item.menu == deskmenus::GozareshatKhas || item.menu == deskmenus::ChangeAll;
        // An empty own means the visit list's pop-up, which skips the two separate menus.
        // Otherwise only own's items pass: with ChangeAll, an item of "N110" is skipped.
        if (list ? separate : item.menu != own) continue;
        QMenu* m = !list || item.menu.isEmpty() ? &menu : subMenuOf(&menu, menuCaption(item.menu));
        if (!item.subMenu.isEmpty()) m = subMenuOf(m, item.subMenu);
        QAction* a = m->addAction(item.caption);
        a->setObjectName(item.name);
        a->setShortcut(item.key);
        // Copied for the lambda, because item belongs to a temporary vector that is gone by the
        // time the action fires.
        const QString name = item.name;
        // The action is the connection's context: a menu drops its own connections to an
        // action it lets go of when the menus are put in order.
        QObject::connect(a, &QAction::triggered, a, [run, name] { run(name); });
    }
}

}  // namespace

void addDeskMenuItems(QMenu& menu, const std::function<void(const QString&)>& run) { addItems(menu, run, {}); }
void addTotalsMenuItems(QMenu& menu, const std::function<void(const QString&)>& run) {
    addItems(menu, run, deskmenus::GozareshatKhas);
}
void addChangeAllMenuItems(QMenu& menu, const std::function<void(const QString&)>& run) {
    addItems(menu, run, deskmenus::ChangeAll);
}

void registerDeskMenuItem(DeskMenuItem item) {
    auto& items = registry();
    auto same = std::find_if(items.begin(), items.end(), [&](const DeskMenuItem& x) { return x.name == item.name; });
    // Replacing in place keeps names unique, so a lookup by name has a single answer.
    if (same != items.end()) *same = std::move(item);
    else items.push_back(std::move(item));
}

std::vector<DeskMenuItem> deskMenuItems() {
    std::vector<DeskMenuItem> items = registry();
    // order compares as a number, so 2 comes before 10; names compare as text, so "N110" comes
    // before "N12".
    std::stable_sort(items.begin(), items.end(), [](const DeskMenuItem& a, const DeskMenuItem& b) {
        if (a.menu != b.menu) return a.menu < b.menu;
        if (a.order != b.order) return a.order < b.order;
        return a.name < b.name;
    });
    return items;
}

// The pointer leads into the registry's vector: a later registration may move or overwrite the
// item, so use it at once and don't keep it.
const DeskMenuItem* findDeskMenuItem(const QString& name) {
    for (const DeskMenuItem& x : registry())
        if (x.name == name) return &x;
    return nullptr;
}

}  // namespace clinic::reception::admission
