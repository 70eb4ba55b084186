#pragma once
// A list grid's column layout (order, widths, hidden columns) per workstation: an
// administrator saves it from the grid's menu, every user's window loads it when it opens.
// The file is DBGrid/<name>/<name>.txt under the program folder.
#include <QString>

class QHeaderView;

namespace clinic {
struct AppState;

namespace grid {

QString layoutSavedText();   // ". ذخيره گرديد "
QString noRightText();       // " عدم مجوز "

struct LayoutSave {
    bool saved = false;
    QString message;         // what the window tells the user
};
// Refused to anyone but an administrator; a file that cannot be written names the reason.
LayoutSave saveColumnLayout(const AppState& state, const QHeaderView& header, const QString& name);

// Applies the saved layout; false (the grid left as it was) when there is none or it does
// not fit the grid.
bool loadColumnLayout(QHeaderView& header, const QString& name);

}  // namespace grid
}  // namespace clinic
