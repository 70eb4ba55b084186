#pragma once
// Controls the warehouse filter windows build alike: named boxes and buttons, the
// transaction kind group and the expiry group with its two date boxes.
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
namespace clinic::display { class DateBox; }

namespace clinic::warehouse {

QLineEdit* filterBox(const char* name, int maxWidth = 90);   // maxWidth 0: no limit
// A date bound of a filter: the shared date box, named for its refusal by `caption`.
display::DateBox* dateFilterBox(const char* name, const QString& caption, int maxWidth = 90);
QPushButton* filterButton(const char* name, const QString& caption, const QString& hint = {});

// "[ نوع تراكنش انبار ]": all (0, checked), in (1), out (2), opening (3).
QGroupBox* movementGroup(QWidget* owner, QButtonGroup*& group);

// "[ تاريخ انقضا ء ]": the four presets (ids 0..3) and the boxes E_Az_Exp_Tarikh, E_Ta_Exp_Tarikh.
struct ExpiryControls {
    QGroupBox* box = nullptr;
    QButtonGroup* presets = nullptr;
    display::DateBox* from = nullptr;
    display::DateBox* to = nullptr;
};
ExpiryControls expiryGroup(QWidget* owner);

}  // namespace clinic::warehouse
