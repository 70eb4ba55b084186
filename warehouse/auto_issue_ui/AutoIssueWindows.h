#pragma once
// The automatic issue of reception consumption and the goods consumed per service, as the
// rest of the program reaches them by name.
#include <QString>

class QWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::warehouse {

namespace autoissue {

// The routine the goods register runs when it opens (after restoring its grid layout):
// callHook(PendingCheckHook, state, {parent as QObject*}). Offers the list of dates with
// pending consumption to a user with the right while the setting is on.
inline constexpr const char* PendingCheckHook = "Auto_Sabte_Masraf_Daro_Dar_Anbar";
// The goods register's recomputation of its list's stock column, when it provides one; run
// after an issue when the user agrees.
inline constexpr const char* RecomputeStockHook = "Mohasebe_Mojodi_Kala";

void offerPendingIssue(AppState& state, QWidget* parent);

// Registers TF_List_tarikh_hay_sanad_nakhordeh, TF_Set_Masraf_Darman and the check above.
void registerAutoIssue();

}  // namespace autoissue

}  // namespace clinic::warehouse
