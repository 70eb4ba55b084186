#pragma once
// The tooth marks of a line's service description: four quadrant marks put in front of the
// text and the teeth chosen in the tooth picker put after it. They act only on a line being
// typed or edited; the box keeps its text until the line is saved.
#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace clinic::reception::deskops {

struct ToothMark {
    const char* name;      // the item's component name
    QString caption;       // as shown in the box's menu
    QKeySequence key;
    QString inserts;       // put in front of the description (the caption's mirror)
};

// Q1, W1, A1 and S1, in the menu's order.
const std::vector<ToothMark>& toothMarks();

// The description after the mark; a line not being edited keeps its text.
QString markedDescription(const QString& description, const ToothMark& mark, bool editing);

// The tooth picker: the teeth chosen, or empty when cancelled. Unset until the dental
// desk provides it; the description stays as it was then.
using ToothPicker = std::function<QString(QWidget* parent)>;
void setToothPicker(ToothPicker picker);
// Universal1: the description with the picked teeth appended; unchanged when not editing,
// with no picker, or when the picker hands back nothing.
QString withPickedTeeth(const QString& description, bool editing, QWidget* parent);

}  // namespace clinic::reception::deskops
