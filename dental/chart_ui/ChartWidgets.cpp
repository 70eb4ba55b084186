#include "dental/chart_ui/ChartWidgets.h"

#include <QMouseEvent>
#include <QTimer>

namespace clinic::dental::chart::widgets {

// On release, as a button acts: a list dropped on the press would take the release that
// follows as a click outside it and close at once.
void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && onClick && rect().contains(e->position().toPoint())) onClick();
}

CellBox::CellBox(QWidget* parent) : QCheckBox(parent) { setTristate(true); }

void CellBox::nextCheckState() {
    if (onClick) onClick();
}

void PopupCombo::showPopup() {
    m_popupShown = true;
    QComboBox::showPopup();
}

void PopupCombo::hidePopup() {
    QComboBox::hidePopup();
    if (!m_popupShown) return;
    m_popupShown = false;
    // The list hides before it sets the item chosen on it: the choice is read once that is done.
    QTimer::singleShot(0, this, [this] {
        if (onPopupClosed) onPopupClosed();
    });
}

int boxNumber(int row, int tooth) {
    static const std::array<int, 8> k1{15, 13, 11, 9, 7, 6, 4, 1}, k2{17, 19, 21, 23, 25, 27, 29, 31},
        k3{18, 20, 22, 24, 26, 28, 30, 32}, k4{16, 14, 12, 10, 8, 5, 3, 2};
    const int q = tooth / 10, p = tooth % 10 - 1;
    const std::array<int, 8>& k = q == 1 ? k1 : q == 2 ? k2 : q == 3 ? k3 : k4;
    static const std::array<int, 7> base{0, 16, 48, 0, 96, 128, 160};
    int b = base[row];
    if (row == 3) b = (q == 1 || q == 4) ? 0 : 64;
    return b + k[p];
}

QString headerLabelName(int tooth) {
    const int q = tooth / 10, p = tooth % 10;
    if (tooth == 21) return QStringLiteral("LTP0_21");
    switch (q) {
    case 1: return QStringLiteral("Label%1").arg(104 + p);   // 11 -> 105, 18 -> 112
    case 2: return QStringLiteral("Label%1").arg(105 - p);   // 22 -> 103, 28 -> 97
    case 3: return QStringLiteral("Label%1").arg(121 - p);   // 31 -> 120, 38 -> 113
    default: return QStringLiteral("Label%1").arg(120 + p);  // 41 -> 121, 48 -> 128
    }
}

const std::array<int, 16>& upperLine() {
    static const std::array<int, 16> a{18, 17, 16, 15, 14, 13, 12, 11, 21, 22, 23, 24, 25, 26, 27, 28};
    return a;
}

const std::array<int, 16>& lowerLine() {
    static const std::array<int, 16> a{48, 47, 46, 45, 44, 43, 42, 41, 31, 32, 33, 34, 35, 36, 37, 38};
    return a;
}

}  // namespace clinic::dental::chart::widgets
