#pragma once
// The admission window's pop-up menus as the staff know them: every item with its component
// name, caption, key and right, in the order it is shown. The window builds its menus from
// the desks' registrations and the report templates, then puts them in this order; the
// tests check the built menus against it.
#include <QKeySequence>
#include <QString>
#include <vector>

class QMenu;

namespace clinic::reception::menutree {

// How an item that needs a right reacts without it.
enum class Refusal { None, Message, Silent };

struct MenuEntry {
    QString menu;        // "PopupMenu_Paziresh", "PopupMenu_Gozareshat_Khas", "PopupMenu_Chanage_all"
    QString path;        // captions of the submenus that hold the item, "/"-separated; empty: top level
    QString name;        // component name
    QString caption;     // as shown
    QKeySequence key;
    QString right;       // column of users; empty: none
    Refusal refusal = Refusal::None;
    bool hidden = false; // an action with only its key, never shown in a menu
    bool submenu = false;
};

const std::vector<MenuEntry>& menuTree();
const MenuEntry* entry(const QString& name);

// The names, captions and keys of a report template group's items (Print, Show, Design,
// Target), and the group's own entry name.
struct TemplateItems {
    QString entry;
    QString print, show, design, target;
    QString designCaption = QStringLiteral("Design");
    QKeySequence printKey, showKey;
};
TemplateItems templateItems(int group, const QString& sub = {});

// Puts the items of menu and of its submenus in the tree's order; items the tree does not
// name keep their places after the named ones.
void arrange(QMenu& menu);

}  // namespace clinic::reception::menutree
