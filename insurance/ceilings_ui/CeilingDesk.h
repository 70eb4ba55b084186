#pragma once
class QWidget;
namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace ceilings {
// Show_Bimeh_Sarjam_Period: the period window, modal, maximized.
void Show_Bimeh_Sarjam_Period(AppState& state, QWidget* parent);
// The ceiling operations, and the period window behind the patient registry's and
// admission's insurance button.
void registerCeilingDesk();
}  // namespace ceilings

}  // namespace clinic::insurance
