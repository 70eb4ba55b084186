/*
 * Saves a grid header's layout for administrators and restores it for any caller, leaving the file
 * work to the display functions.
 */
#include "core/grid/ColumnLayout.h"
#include "core/auth/NoRight.h"

#include "core/display/GridLayoutFile.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

namespace clinic::grid {

QString layoutSavedText() { return QStringLiteral(". ذخيره گرديد "); }
QString noRightText() { return clinic::noRightText(); }

LayoutSave saveColumnLayout(const AppState& state, const QHeaderView& header, const QString& name) {
    // The right is checked before the file is touched, so a refused save leaves the stored layout
    // alone.
    if (!state.Program_admin) return {false, noRightText()};
    const QString failed = display::saveGridLayout(header, paths::programPath(), name);
    if (!failed.isEmpty()) return {false, failed};
    return {true, layoutSavedText()};
}

bool loadColumnLayout(QHeaderView& header, const QString& name) {
    return display::restoreGridLayout(header, paths::programPath(), name);
}

}  // namespace clinic::grid
