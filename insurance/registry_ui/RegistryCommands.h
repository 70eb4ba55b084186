#pragma once
// The commands that act on the sheet registry's last search: claim codes, numbering,
// corrections, deletes, exports, printouts and summaries. The registry window builds its
// context menus from this list, in the order the commands were added; the code that owns a
// command adds it once at start-up. A command never re-runs the search: it walks the
// list the last search left, in its order, and asks the window to reload when it is done.
#include "insurance/claims/ClaimSheets.h"
#include "insurance/deletes/SheetDeletes.h"

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace registry {

// The window's boxes as they stand when a command runs.
struct RegistryInputs {
    QString sheetDateFrom, sheetDateTo;   // ME_Tarikh_From / ME_Tarikh_To, trimmed
    QString doctorCode;                   // ME_code_pezeshk, trimmed
    QString doctorName;                   // the chosen doctor's name (Name_Pezeshk_Entekhabi)
    QString insurerName;                  // the insurer box's name, or the multi-selected names
    QString claimCode;                    // E_Need_Code, trimmed
    QString numberingStart;               // Edit_Automatic_Number, trimmed
    QString percentage;                   // E_Darsad, trimmed
    QString envelopeSerial;               // E_Serail_Pakat
    QString sheetCount;                   // E_Ted_Nosakh
    QString centreCode, centreName;       // setting.code_markaz, setting.onvan
};

class RegistryContext {
public:
    virtual ~RegistryContext() = default;
    virtual Database& db() = 0;
    virtual AppState& state() = 0;
    // Parent of the command's messages, questions and previews.
    virtual QWidget* window() = 0;
    // The last search: its condition, bound values and the list's order.
    virtual insurance::claims::SheetFilter lastSearch() const = 0;
    // The line list's title sort (none: line code order).
    virtual insurance::claims::TitleSort lineSort() const { return {}; }
    // The summaries' condition, rebuilt from the boxes now: the search's clauses without the
    // shift condition. Building it stores the filter row as the search does.
    virtual insurance::claims::SheetFilter summaryFilter() = 0;
    // Runs the search as the search button does (the per-doctor print runs it first).
    virtual void runSearch() = 0;
    // The sheet the list stands on; 0 when the list is empty.
    virtual qint64 currentSheet() const = 0;
    // That sheet's version and lines as the grids show them, for a delete that must not take
    // away what another workstation changed since.
    virtual insurance::sheetdeletes::ShownSheet shownSheet() const = 0;
    virtual RegistryInputs inputs() const = 0;
    // The totals check box's caption shows progress while a long command runs; an empty text
    // puts its own caption back.
    virtual void setProgress(const QString& text) = 0;
    // Reads the list again with the same search, keeping the position where it can.
    virtual void reload() = 0;
    // Moves the list to its first, previous, next or last sheet.
    enum class Move { First, Previous, Next, Last };
    virtual void move(Move how) = 0;
};

// The registry's second tab ("[ اضافه و ويرايش ]"): a page the window shows beside its list.
// The window tells it whenever the list stands on another sheet.
class RegistryPage : public QWidget {
public:
    using QWidget::QWidget;
    virtual void sheetChanged(qint64 codeNoskheh) = 0;
};
using RegistryPageFactory = std::function<RegistryPage*(RegistryContext& context, QWidget* parent)>;
// Set once at start-up by the code that owns the page; unset, the window shows no such tab.
void setEntryPage(RegistryPageFactory factory);
const RegistryPageFactory& entryPage();

// Which context menu holds the command.
enum class RegistryMenu {
    ClaimCode,  // the red claim-code box (E_Need_Code)
    Sheets,     // the sheet list
};

struct RegistryCommand {
    RegistryMenu menu = RegistryMenu::Sheets;
    QStringList submenu;      // captions of the submenus it sits in, outermost first; empty: top level
    QString objectName;       // the action's object name (tests and the print button find it by it)
    QString caption;
    QKeySequence key;         // empty: none
    std::function<void(RegistryContext&)> run;
};

void addRegistryCommand(RegistryCommand command);
const std::vector<RegistryCommand>& registryCommands();

}  // namespace registry

}  // namespace clinic::insurance
