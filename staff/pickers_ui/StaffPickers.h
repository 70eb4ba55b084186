#pragma once
// The staff desk's pickers for the desks that ask for a doctor or an assistant. Each opens
// its window modally, frees it and leaves the choice in AppState's hand-back values.
#include <QtGlobal>

class QWidget;

namespace clinic {
struct AppState;

// The doctor picker TF_Tarif_Pezeshk (declared with its window): Code_Pezeshk_Entekhabi,
// 0 for none.
}  // namespace clinic

namespace clinic::staff {

qint64 pickDoctor(AppState& state, QWidget* parent);

// The rota window as a picker of the day's doctors on duty. A chosen doctor sets
// Code_Pezeshk_Entekhabi, Name_Pezeshk_Entekhabi and Code_Takhasos_Entekhabi; Escape leaves
// them as they were, so a caller that must know sets Code_Pezeshk_Entekhabi to 0 first.
// Returns Code_Pezeshk_Entekhabi.
qint64 pickFromRota(AppState& state, QWidget* parent);

// A desk's doctor button: the rota while the setting select_pezeshk_Be_Nobat is on, the
// doctor picker otherwise.
bool doctorsByRota(const AppState& state);
qint64 pickDeskDoctor(AppState& state, QWidget* parent);

// The assistant picker TForm_Dastyaran: Code_Dastyar_Entekhabi, 0 for none.
qint64 pickAssistant(AppState& state, QWidget* parent);

}  // namespace clinic::staff
