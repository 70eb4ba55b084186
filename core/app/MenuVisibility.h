#pragma once
// Which menus, items, buttons and panels of the main window the centre's settings and the
// user's rights show, decided once after login. Plain data: the main window applies it to
// the catalog's actions and buttons by object name.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace clinic {

class Row;
struct AppState;

struct MenuVisibility {
    // Hidden by a setting that is off; a setting that is on leaves the item as it was.
    QStringList hidden;
    // Set both ways: the right-driven items, the panels, the other-operations menu and the
    // two toolbar buttons of the right-hand panel.
    QList<QPair<QString, bool>> shown;
    bool noBorder = false;       // setting.MainForm_No_Border
};

// The hiding by the `show_*` columns of `setting` and the three right-driven items.
MenuVisibility menuVisibility(const Row& setting, const AppState& state);
// The panels and the frame (set at the end of the post-login steps).
MenuVisibility panelVisibility(const Row& setting);

}  // namespace clinic
