#pragma once
// A grid's column layout (order, widths, hidden columns) kept per workstation in a text file
// under the program folder, DBGrid/<name>/<name>.txt, as the header's saved state. A window
// saves it on the user's command and restores it when it opens.
#include <QString>

class QHeaderView;

namespace clinic::display {

// programPath + "DBGrid/<name>/<name>.txt".
QString gridLayoutPath(const QString& programPath, const QString& name);

// Writes the header's layout (folders made when missing). Empty on success, else the reason.
QString saveGridLayout(const QHeaderView& header, const QString& programPath, const QString& name);

// Applies a saved layout; false (the header left as it was) when the file is missing,
// unreadable or not a layout.
bool restoreGridLayout(QHeaderView& header, const QString& programPath, const QString& name);

}  // namespace clinic::display
