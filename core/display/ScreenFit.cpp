#include "core/display/ScreenFit.h"
#include <QGuiApplication>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QHeaderView>
#include <QTableView>

namespace clinic::display {

ElidedLabel::ElidedLabel(QWidget* parent, int minimumWidth) : QLabel(parent), m_minimumWidth(minimumWidth) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const {
    return {m_minimumWidth, QLabel::minimumSizeHint().height()};
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool ElidedLabel::event(QEvent* e) {
    // The whole text is at hand when the label shows only its start.
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        setToolTip(text());
        const bool handled = QLabel::event(e);
        setToolTip(QString());
        return handled;
    }
    return QLabel::event(e);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

namespace {

class ScreenFit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Polish) {
            // Only lists the window left at the toolkit's default: a window that chose a policy
            // keeps it.
            // A box's toolkit minimum is the widest glyph of its font, and the Persian fonts'
            // widest ligature makes it a hundred points: a row of twelve boxes then no longer
            // fits. A box the window gave a width of its own keeps it.
            if (auto* box = qobject_cast<QLineEdit*>(o); box && box->minimumWidth() == 0 && !box->property("screenFit").isValid()) {
                box->setProperty("screenFit", true);
                box->setMinimumWidth(BoxMinimumCharacters * box->fontMetrics().averageCharWidth() + 8);
            }
            if (auto* c = qobject_cast<QComboBox*>(o);
                c && c->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow && !c->property("screenFit").isValid()) {
                c->setProperty("screenFit", true);
                c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                if (c->minimumContentsLength() == 0) c->setMinimumContentsLength(ComboMinimumCharacters);
            }
        }
        return false;
    }
};

}  // namespace

QScrollArea* scrollable(QWidget* form) {
    auto* area = new QScrollArea(form->parentWidget());
    area->setObjectName(form->objectName() + QStringLiteral("_Scroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(form);
    return area;
}

namespace {
// The screen's work area less the window's frame and title, which the work area also holds.
QSize roomOnScreen(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() - QSize(16, 48) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}
}  // namespace

void sizeToShowWhole(QWidget* window, QScrollArea* area) {
    QSize want = window->sizeHint();
    if (const QWidget* form = area->widget()) want += (form->sizeHint() - area->sizeHint()).expandedTo(QSize(0, 0));
    want = want.expandedTo(window->size());   // a size the window chose for itself stays the least
    want = want.boundedTo(roomOnScreen(window));
    window->resize(want.expandedTo(window->minimumSizeHint()));
}

void fitToScreen(QWidget* window, QSize wanted) {
    window->resize(wanted.boundedTo(roomOnScreen(window)).expandedTo(window->minimumSizeHint()));
}

void showAtLeastRows(QAbstractItemView* grid, int rows) {
    int header = 0, row = grid->fontMetrics().height() + 8;
    if (auto* table = qobject_cast<QTableView*>(grid)) {
        header = table->horizontalHeader()->isHidden() ? 0 : table->horizontalHeader()->sizeHint().height();
        row = table->verticalHeader()->defaultSectionSize();
    }
    const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    grid->setMinimumHeight(header + rows * row + scrollBar + 2 * grid->frameWidth());
}

void installScreenFit(QApplication& app) { app.installEventFilter(new ScreenFit(&app)); }

QFont programFont(const QFont& base) {
    QFont f = base;
    f.setFamilies({"Tahoma", "Noto Sans Arabic", "Noto Naskh Arabic", "DejaVu Sans"});
    f.setPointSize(10);
    return f;
}

}  // namespace clinic::display
