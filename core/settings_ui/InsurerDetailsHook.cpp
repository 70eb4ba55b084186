/*
 * Holds the opener in a function-local static, built on first use, so it can be set even while
 * other static objects are being initialised.
 */
#include "core/settings_ui/InsurerDetailsHook.h"

namespace clinic::settingswindow {

namespace {
InsurerDetailsOpener& opener() {
    static InsurerDetailsOpener o;
    return o;
}
}  // namespace

void setInsurerDetailsOpener(InsurerDetailsOpener o) { opener() = std::move(o); }

void openInsurerDetails(AppState& state, QWidget* parent, qint64 code_bimeh, const QString& name_bimeh) {
    if (opener()) opener()(state, parent, code_bimeh, name_bimeh);
}

}  // namespace clinic::settingswindow
