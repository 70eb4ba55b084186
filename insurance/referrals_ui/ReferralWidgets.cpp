/*
 * Gives the two referral windows named entry fields, grid rows and message boxes. Both call
 * useMessageBoxes early in their constructors, so ask and tell can be replaced once the window
 * exists.
 */
#include "insurance/referrals_ui/ReferralWidgets.h"
#include "core/prompts/Prompts.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

namespace clinic::insurance::referrals {

QLineEdit* entryField(QDialog* parent, const char* objectName, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setMaxLength(maxLength);
    return e;
}

void setCells(QTableWidget* grid, int row, const QStringList& texts, const QList<bool>& editable) {
    for (int c = 0; c < texts.size(); ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // value(c) is false past the end of the list, so an empty list leaves the whole row
        // read-only.
        if (editable.value(c)) f |= Qt::ItemIsEditable;
        item->setFlags(f);
        grid->setItem(row, c, item);
    }
}

void useMessageBoxes(QDialog* w, std::function<bool(const QString&)>& ask, std::function<void(const QString&)>& tell) {
    // The title is read at each call, so a caption changed later shows; w must outlive both
    // functions.
    ask = [w](const QString& q) {
        return prompting::ask(w, q, {.title = w->windowTitle()});
    };
    tell = [w](const QString& t) { prompting::tell(w, t, {.title = w->windowTitle()}); };
}

}  // namespace clinic::insurance::referrals
