/*
 * Runs a transfer from the document window: ask the right, open the picker, call the operation and
 * tell its reply. The pickers hand their choice back through a field of AppState, which each
 * command sets to 0 beforehand and reads after the window has closed.
 */
#include "warehouse/transfers_ui/TransferCommands.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "warehouse/transfers/TransferTexts.h"
#include "warehouse/transfers/Transfers.h"

namespace clinic::warehouse::transfers {

namespace {
// The right is asked before the picker, so a user without it is not asked to choose.
bool allowed(const AppState& state, const Tell& tell) {
    if (state.right("AB_Insert_Anbar")) return true;
    tell(texts::NoRight);
    return false;
}
}  // namespace

void transferToStore(AppState& state, QWidget* parent, const CurrentLine& line, const Tell& tell) {
    if (!allowed(state, tell)) return;
    // Without this reset an earlier choice would count as a new one when the picker has no stores
    // and leaves the field alone.
    state.warehouse.Code_Anbar_Entekhabi = 0;
    modules::openNamedWindow("TF_Select_Anbar", state, parent);
    const qint64 store = state.warehouse.Code_Anbar_Entekhabi;
    if (store <= 0 || line.idAnbarHdr <= 0) return;
    // The document is dated the program's day and entered for its current user. The "1" is the
    // kind of the new document, which the operation refuses unless it is an incoming one.
    const Reply r = Run_Transfer_To_Anbar(*state.db, state, ToStoreProcedure, QString::number(line.idAnbarHdr),
                                          QString::number(store), state.Program_Tarikh, QStringLiteral("1"),
                                          line.codeTafzil, QString::number(state.Program_Code_User));
    tell(r.text());
}

void transferToConsumables(AppState& state, QWidget* parent, const CurrentLine& line, const Tell& tell) {
    if (!allowed(state, tell)) return;
    state.reception.Code_Bakhsh_Entekhabi = 0;
    modules::openNamedWindow("TF_bakhshha", state, parent);
    const qint64 dept = state.reception.Code_Bakhsh_Entekhabi;
    if (dept <= 0 || line.idAnbarHdr <= 0) return;
    const Reply r = Run_Transfer_To_Vorod_Daro(*state.db, state, ToConsumablesProcedure, QString::number(dept),
                                               QString::number(line.idAnbarHdr));
    // Refusals and success are told the same way, with the s_result in the text.
    tell(r.text());
}

}  // namespace clinic::warehouse::transfers
