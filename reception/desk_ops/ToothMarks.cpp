/*
 * Builds service descriptions with tooth marks in front and picked teeth behind, returning new
 * text and leaving the caller to put it in the box. The picker is one shared function that the
 * dental desk sets.
 */
#include "reception/desk_ops/ToothMarks.h"

namespace clinic::reception::deskops {

namespace {
// Being a function-local static, it exists from the first call on, whatever the start-up order.
ToothPicker& picker() {
    static ToothPicker p;
    return p;
}
}  // namespace

const std::vector<ToothMark>& toothMarks() {
    static const std::vector<ToothMark> marks{
        {"Q1", QStringLiteral("___|"), QKeySequence(Qt::CTRL | Qt::Key_Q), QStringLiteral("|___")},
        {"W1", QStringLiteral("|___"), QKeySequence(Qt::CTRL | Qt::Key_W), QStringLiteral("___|")},
        {"A1", QStringLiteral("¨¨¨¨|"), QKeySequence(Qt::CTRL | Qt::Key_A), QStringLiteral("|¨¨¨¨")},
        {"S1", QStringLiteral("|¨¨¨¨"), QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("¨¨¨¨|")},
    };
    return marks;
}

QString markedDescription(const QString& description, const ToothMark& mark, bool editing) {
    // "12" with Q1 becomes "|___12".
    return editing ? mark.inserts + description : description;
}

void setToothPicker(ToothPicker p) { picker() = std::move(p); }

QString withPickedTeeth(const QString& description, bool editing, QWidget* parent) {
    if (!editing || !picker()) return description;
    return description + picker()(parent);
}

}  // namespace clinic::reception::deskops
