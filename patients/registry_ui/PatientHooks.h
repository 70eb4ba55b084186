#pragma once
// Windows of other desks that the registry opens. The desk that owns the window sets its
// hook at start; until then the registry's button says the window is not available.
#include <QString>
#include <functional>

class QWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace hooks {
// The insurance-period window (Show_Bimeh_Sarjam_Period): reads Code_Bimar_Entekhabi,
// Code_Bimeh_Entekhabi and insurance.Tarikh_Bimeh_Sarjam.
inline std::function<void(AppState&, QWidget*)>& insurancePeriods() {
    static std::function<void(AppState&, QWidget*)> f;
    return f;
}
// The text-message window TF_MainTSMS primed with a number and a text.
inline std::function<void(AppState&, QWidget*, const QString& mobile, const QString& text)>& textMessage() {
    static std::function<void(AppState&, QWidget*, const QString&, const QString&)> f;
    return f;
}
}  // namespace hooks

}  // namespace clinic::patients
