#pragma once
// The insurer's contract details window belongs to the insurance desk; the settings
// window's "Detail" button opens it through this hook, which that desk sets when it
// registers. Until then the button does nothing.
#include <QString>
#include <functional>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::settingswindow {

// code_bimeh and name_bimeh of the settings window's current insurer.
using InsurerDetailsOpener = std::function<void(AppState&, QWidget* parent, qint64 code_bimeh, const QString& name_bimeh)>;
void setInsurerDetailsOpener(InsurerDetailsOpener opener);
void openInsurerDetails(AppState& state, QWidget* parent, qint64 code_bimeh, const QString& name_bimeh);

}  // namespace clinic::settingswindow
