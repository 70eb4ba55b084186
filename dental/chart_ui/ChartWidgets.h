#pragma once
// The small controls the chart window is made of: a label that answers clicks, a check box
// whose click goes to the cell rules instead of toggling itself, and a combo box that tells
// when its list closes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <functional>

namespace clinic::dental::chart::widgets {

class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Shows a tri-state cell (checked planned, grayed done); a click asks onClick, which
// decides and sets the state.
class CellBox : public QCheckBox {
public:
    explicit CellBox(QWidget* parent = nullptr);
    std::function<void()> onClick;
protected:
    void nextCheckState() override;
};

class PopupCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onPopupClosed;
    void showPopup() override;
    // Also called when the combo box hides with its window: only a list that was shown closes.
    void hidePopup() override;
private:
    bool m_popupShown = false;
};

// Number of the check box of row r (1..6) and tooth t, as the chart's boxes are named.
int boxNumber(int row, int tooth);

// The name of the header label of a tooth (Label97 .. Label128, LTP0_21 for tooth 21).
QString headerLabelName(int tooth);

// The teeth as the dentist sees them, left to right: the upper line 18..11 21..28, the lower
// 48..41 31..38.
const std::array<int, 16>& upperLine();
const std::array<int, 16>& lowerLine();

}  // namespace clinic::dental::chart::widgets
