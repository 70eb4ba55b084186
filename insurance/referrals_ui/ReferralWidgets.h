#pragma once
// What the two referral windows build alike: their entry fields, their grids' rows and their
// message boxes (core/display/ListGrid.h makes the grids).
#include <QList>
#include <QStringList>
#include <functional>

class QDialog;
class QLineEdit;
class QTableWidget;

namespace clinic::insurance::referrals {

QLineEdit* entryField(QDialog* parent, const char* objectName, int maxLength);

// Fills one row with texts (items created as needed); editable marks the columns the user may change.
void setCells(QTableWidget* grid, int row, const QStringList& texts, const QList<bool>& editable = {});

// Yes/No questions and notices as message boxes titled like the window (tests put their own).
void useMessageBoxes(QDialog* window, std::function<bool(const QString&)>& ask, std::function<void(const QString&)>& tell);

}  // namespace clinic::insurance::referrals
