#pragma once
// How subsystems plug into the program without the core depending on them: each
// subsystem's register function adds its migrations, its menu entries and the services
// that the core (or another subsystem that must not link to it) calls through hooks.
#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace clinic {

struct AppState;

struct MenuEntry {
    QString menu;          // top-level menu caption it belongs to
    QString objectName;    // N_... name of the menu item
    QString caption;
    QKeySequence shortcut;
    QString right;         // users column that guards it ("admin" for administrators, empty: none)
    int order = 100;       // position inside its menu
    std::function<void(AppState&, QWidget* mainWindow)> open;
    QString refusal;       // message when the right is missing (empty: " عدم مجوز ")
    bool silentRefusal = false;  // some commands refuse without a word
    bool hidden = false;   // not shown in the menu; its shortcut still works
};

// Top-level menus of the main window, by object name (an entry may also name a menu
// by its caption).
namespace menus {
inline constexpr const char* File = "N_Menu_Parvandeh";
inline constexpr const char* Warehouse = "N_Anbar";
inline constexpr const char* Finance = "N_Omor_Mali";
inline constexpr const char* Reports = "N_Reports";
inline constexpr const char* Hospital = "N_Bimarestan";
inline constexpr const char* Settings = "N_Tanzimat";
inline constexpr const char* Other = "N_Sayer_Amaliat";
}  // namespace menus

// Rights of an entry: one users column, or several joined by '|' (any one suffices).
bool hasMenuRight(const AppState& state, const QString& right);

// A window that the menu catalog opens the way its entry says (modal, maximised, or as a
// single-instance child): a desk whose window sits behind several entries with different
// hand-over values (the warehouse document, the debit/credit voucher) registers the window
// once under its class name instead of one entry each. The factory creates the window; the
// main window shows it (a QDialog runs modally) and frees it.
using WindowFactory = std::function<QWidget*(AppState&, QWidget* parent)>;

namespace modules {
void addMenuEntry(MenuEntry e);
std::vector<MenuEntry> menuEntries();   // sorted by menu, order
const MenuEntry* findMenuEntry(const std::vector<MenuEntry>& entries, const QString& objectName);
void addWindow(const QString& windowClass, WindowFactory create);
WindowFactory window(const QString& windowClass);   // empty when no desk registered it
bool hasWindow(const QString& windowClass);
void clearMenuEntries();                // tests: the entries and the windows
}  // namespace modules

}  // namespace clinic
