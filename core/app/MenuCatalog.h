#pragma once
// Every command of the main window in one table: the items of the seven top menus, the
// buttons of the right-hand toolbar and of the left-hand panel. Each carries its caption
// (blanks kept: they are the program's own texts), shortcut, the right that guards it with
// its refusal text (or a silent refusal), whether it is hidden, and how it opens.
//
// A desk enables its entry by registering a MenuEntry of the same object name (the
// registration supplies how to open it), or, for the entries that only name a window and
// hand-over values (warehouse documents, vouchers, statements), by registering the window
// under its class name (modules::addWindow). An entry nobody enabled is shown disabled.
#include <QKeySequence>
#include <QString>
#include <QVariant>
#include <vector>

namespace clinic::menucatalog {

enum class Opening {
    Registered,      // only a desk's registration opens it (backup, report launcher, ...)
    Modal,           // the window class, shown modally and freed
    ModalMaximised,
    SingleInstance,  // the window class as a child of the main window, brought forward when open
    Own,             // a command of the main window itself (lock, exits, refresh, SMS switch)
    As,              // a button that runs another entry (`window` names it)
    DebitThenCredit, // debit voucher, then the credit side when the voucher asks for it
    PartyStatement,  // party picker, then the party's statement
    ComingSoon,      // only a notice that the window is still being built
    ImagingLink,     // hands the chosen patient to the dental imaging program (named routine)
};

// A value set in the program state before the window opens.
struct HandOver {
    QString name;     // the state field by its own name (Code_Bimar_Entekhabi, Tag_F_Bedehkaran)
    QVariant value;
};

// Where an entry stands.
inline constexpr const char* PanelRight = "Panel_Right";
inline constexpr const char* PanelLeft = "Panel_LEFT";

struct CatalogEntry {
    QString place;             // top menu object name, PanelRight or PanelLeft
    QString objectName;
    QString caption;
    QKeySequence shortcut;
    QString right;             // users column ("admin": administrators; "a|b": any one); empty: none
    QString refusal;           // shown when the right is missing
    bool silent = false;       // refuses without a word
    bool hidden = false;       // never shown; its shortcut still works
    Opening opening = Opening::Registered;
    QString window;            // window class; for As the entry it repeats; for Own the command
    QString flag;              // single-instance flag (Open_F_...)
    std::vector<HandOver> handOver;
    QString hint;              // tool tip of a button (a button without one repeats its caption)
};

struct TopMenu {
    QString objectName;
    QString caption;
};

// Commands of the main window itself (CatalogEntry::window of Own entries).
namespace own {
inline constexpr const char* Exit = "exit";                  // ends the program at once
inline constexpr const char* ExitConfirm = "exit_confirm";   // asks, then closes
inline constexpr const char* ExitAsked = "exit_asked";       // asks the same, then ends at once
inline constexpr const char* Lock = "lock";
inline constexpr const char* Refresh = "refresh";
inline constexpr const char* SmsSwitch = "sms_switch";
}  // namespace own

// Names of the fields the entries hand over.
namespace handover {
inline constexpr const char* Code_Noa_Anbar_Jari = "Code_Noa_Anbar_Jari";   // warehouse document kind
inline constexpr const char* Bed_Bes_Bedehkar = "Bed_Bes_Bedehkar";         // true: debit voucher
inline constexpr const char* Tag_F_Bedehkaran = "Tag_F_Bedehkaran";         // 0 debtors, 10 creditors
}  // namespace handover

// Named routine the imaging link calls with the patient code as text.
inline constexpr const char* LinkProgramBimarHook = "Link_Program_Bimar";

const std::vector<TopMenu>& topMenus();        // in reading order (the first stands on the right)
const std::vector<CatalogEntry>& entries();    // menu items in each menu's order, then the buttons
const CatalogEntry* find(const QString& objectName);

QString defaultRefusal();                      // " عدم مجوز "

}  // namespace clinic::menucatalog
