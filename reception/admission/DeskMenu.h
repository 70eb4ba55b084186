#pragma once
// The admission window's pop-up menus are shared by many desks' reports and operations. Each
// subsystem registers its items here (menu, component name, caption, shortcut, position) and
// runs them against a DeskView: what a report reads of the window and may ask of it. The
// window builds its menus from the registry and keeps the shortcuts live while it has focus.
#include "reception/admission/DeskContext.h"
#include "reception/visit/VisitLine.h"
#include "reception/visit/VisitListQuery.h"

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QHeaderView;
class QMenu;
class QWidget;

namespace clinic::reception::admission {

// The menus, by the component names of the window.
namespace deskmenus {
inline constexpr const char* Ghabz = "N_ghabz";                        // "قبض"
inline constexpr const char* ListQR = "N110";                          // "لیست QR"
inline constexpr const char* ListFR = "FastReport1";                   // "لیست FR"
inline constexpr const char* SarjamQR = "N_Gozareshat_SaJam_1";        // "سرجمع QR"
inline constexpr const char* SarjamFR = "FastReport2";                 // "سرجمع  FR"
inline constexpr const char* AmaliatKhas = "N_Amaliat_Khas";           // "عملیات خاص"
inline constexpr const char* Top = "";                                 // the pop-up's top level
inline constexpr const char* GozareshatKhas = "PopupMenu_Gozareshat_Khas";  // the totals panel's menu
inline constexpr const char* ChangeAll = "PopupMenu_Chanage_all";      // the doctor auto-refresh box's menu
}  // namespace deskmenus

// The caption of a submenu of the visit list's pop-up ("" for the top level and the totals menu).
QString menuCaption(const QString& menu);

// What a desk report sees of the admission window. Every member is set by the window; a
// test sets what it needs.
struct DeskView {
    DeskContext& ctx;
    QWidget* parent = nullptr;
    // The rows the list shows: its filter and order (reception::visit::listStatement reads them again).
    Conditions listFilter;
    reception::visit::ListOrder listOrder = reception::visit::ListOrder::ByDate;
    // The order as the grid shows it when listOrder does not say it (a title sort, a patient's
    // lines); empty: listOrder's.
    QString listOrderBy;
    QString orderBy() const { return listOrderBy.isEmpty() ? reception::visit::orderText(listOrder) : listOrderBy; }
    // The current visit line of the list (code() 0 when none).
    reception::visit::VisitLine currentLine;
    // The patient the desk works on (the patient box), 0 when none.
    qint64 deskPatient = 0;
    // The current line is being typed or edited (prints ask to save first).
    bool editing = false;
    // Replaces the window's list (and its totals) by these rows; the search's filter stays.
    std::function<void(const Conditions&, reception::visit::ListOrder order)> showList;
    // Reads the listed rows again after a routine changed them.
    std::function<void()> reloadList;
    // Reads the listed rows again after a routine wrote a line of its own: the list lands on
    // that line, or stays on the line the user was on when the list does not show it.
    std::function<void(qint64 written)> showWritten;
    // Puts the list on its last line (read to its end): where a routine that walked every
    // listed line leaves it.
    std::function<void()> landOnLast;
    // Asks the user a yes/no question; true for yes (unset: no).
    std::function<bool(const QString&)> ask;
    // Lists every line of the patient in the patient box, as the window's own button does.
    std::function<void()> showPatientVisits;
    // Puts the keyboard focus in the patient code box.
    std::function<void()> focusPatientCode;
    // The visit grid's column header (its layout is saved from here), null when none.
    QHeaderView* listHeader = nullptr;

    Database& db() const { return ctx.db; }
    AppState& state() const { return ctx.state; }
};

struct DeskMenuItem {
    QString menu;          // one of deskmenus::
    QString name;          // the component name ("N112")
    QString caption;       // as shown
    QKeySequence key;      // empty: none
    int order = 0;         // position within its menu, smaller first
    std::function<void(DeskView&)> run;
    QString subMenu;       // an item of a submenu inside the menu: the submenu's caption
};

// The submenu of this caption under parent, made when missing.
QMenu* subMenuOf(QMenu* parent, const QString& caption);
// The pop-up's submenus in the window's order (made when missing; the items come later).
void addDeskSubmenus(QMenu& menu);
// Adds the registered items of the visit list's pop-up (every menu but the totals panel's
// and the auto-refresh box's) to menu, each running through run(name).
void addDeskMenuItems(QMenu& menu, const std::function<void(const QString&)>& run);
// The same for the totals panel's menu.
void addTotalsMenuItems(QMenu& menu, const std::function<void(const QString&)>& run);
// The same for the doctor auto-refresh box's menu (bulk operations on the listed visits).
void addChangeAllMenuItems(QMenu& menu, const std::function<void(const QString&)>& run);

// Registers an item; a later registration with the same name replaces the earlier one.
void registerDeskMenuItem(DeskMenuItem item);
// The registered items, by menu, order and name.
std::vector<DeskMenuItem> deskMenuItems();
const DeskMenuItem* findDeskMenuItem(const QString& name);

}  // namespace clinic::reception::admission
