#pragma once
// The pickers the desk opens (patients, quick search, doctors, assistants, services). They
// belong to other desks; each registers its opener here. Every opener is modal and leaves
// its choice in the hand-back values of AppState (Code_Bimar_Entekhabi and its kin).
// The patient windows, the doctor picker, the assistant picker and the service picker are
// wired by default.
#include <QWidget>
#include <functional>

namespace clinic {
struct AppState;
}

namespace clinic::reception::admission {

using Picker = std::function<void(AppState&, QWidget* parent)>;

struct DeskPickers {
    Picker patient;        // TF_Bimaran: Code_Bimar_Entekhabi
    Picker quickSearch;    // TF_Fast_Search_Bimarn: Code_Bimar_Entekhabi, Radif_Pezeshk_Jostejo
    Picker doctor;         // TF_Tarif_Pezeshk: Code_Pezeshk_Entekhabi, Code_Takhasos_Entekhabi
    Picker assistant;      // TForm_Dastyaran: Code_Dastyar_Entekhabi
    Picker service;        // TF_Select_Darman: the service and its insurer, department, doctor
};

DeskPickers& pickers();

}  // namespace clinic::reception::admission
