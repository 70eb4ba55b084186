/*
 * Lays out digit texts left to right in right-to-left windows. A proxy style does it for item view
 * cells while drawing, an event filter does it for line edits as their text changes, and two
 * functions put direction marks into a string. The style and the filter both decide through
 * readsLeftToRight and fix the alignment through absoluteAlignment before they change the
 * direction, so the text stays on its side.
 */
#include "core/display/NumberDirection.h"
#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleOptionViewItem>

namespace clinic::display {

// Commas are not checked for grouping: 1,200 and 1,,2 both pass. At least one digit must come
// before the decimal point, so "5." passes, and ".5" and a lone minus sign do not.
bool isNumberText(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*-?\\s*[0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}][0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669},]*([.\\x{066B}][0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}]*)?\\s*$"));
    return re.match(text).hasMatch();
}

// The joined part must occur at least once, so a single number such as -5 fails, while 70 - 100
// and 1-2-3 pass.
bool isNumberRange(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        "^\\s*-?[0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}][0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669},.]*"
        "(\\s*-\\s*[0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}][0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669},.]*)+\\s*$"));
    return re.match(text).hasMatch();
}

bool readsLeftToRight(const QString& text) {
    bool digit = false;
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        // Persian and Arabic digits have number directions of their own, not these two, so they
        // get past this test and count as digits.
        if (d == QChar::DirR || d == QChar::DirAL) return false;
        if (c.isDigit()) digit = true;
    }
    return digit;
}

QString leftToRight(const QString& text) {
    // 1,200 and 70 - 100 come back unchanged: the first has no minus sign, the second is not a
    // single number.
    if (!text.contains('-') || !isNumberText(text)) return text;
    return QChar(0x200E) + text;
}

QString leftToRightText(const QString& text) {
    if (text.trimmed().isEmpty()) return text;
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL) return text;
    }
    // Marks on both ends make the neutral signs take the direction of the marks.
    return QChar(0x200E) + text + QChar(0x200E);
}

namespace {

// The horizontal place the window meant for the text, fixed so it survives the change of
// direction.
Qt::Alignment absoluteAlignment(Qt::LayoutDirection dir, Qt::Alignment a) {
    // For a right-to-left dir this swaps the sides, so AlignLeft becomes AlignRight. AlignAbsolute
    // in the result stops a later swap.
    const Qt::Alignment visual = QStyle::visualAlignment(dir, a);
    return (visual & Qt::AlignHorizontal_Mask) | (a & Qt::AlignVertical_Mask) | Qt::AlignAbsolute;
}

class NumberCellsStyle : public QProxyStyle {
public:
    void drawControl(ControlElement el, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        if (el == CE_ItemViewItem) {
            const auto* v = qstyleoption_cast<const QStyleOptionViewItem*>(opt);
            if (v && v->direction == Qt::RightToLeft && readsLeftToRight(v->text)) {
                // The caller's option is const, so the changes go into a copy.
                QStyleOptionViewItem o(*v);
                o.displayAlignment = absoluteAlignment(v->direction, v->displayAlignment);
                o.direction = Qt::LeftToRight;
                QProxyStyle::drawControl(el, &o, p, w);
                return;
            }
        }
        QProxyStyle::drawControl(el, opt, p, w);
    }
    QRect subElementRect(SubElement el, const QStyleOption* opt, const QWidget* w) const override {
        QRect r = QProxyStyle::subElementRect(el, opt, w);
        if (el == SE_ItemViewItemText) r.adjust(CellTextPadding, 0, -CellTextPadding, 0);
        return r;
    }
    QSize sizeFromContents(ContentsType t, const QStyleOption* opt, const QSize& s, const QWidget* w) const override {
        QSize out = QProxyStyle::sizeFromContents(t, opt, s, w);
        // Makes up for the padding subElementRect takes off both sides, 8 in all, so a column
        // sized to its contents still has room for the whole text.
        if (t == CT_ItemViewItem) out.rwidth() += 2 * CellTextPadding;
        return out;
    }
};

// Line edits take the direction of what they hold: a number left to right at the place the
// window aligned it, anything else as the window lays it out.
class NumberBoxes : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Polish) {
            // A widget can be polished more than once; the property keeps a box from being
            // connected a second time.
            if (auto* box = qobject_cast<QLineEdit*>(o); box && !box->property("numberDirection").isValid()) {
                box->setProperty("numberDirection", true);
                connect(box, &QLineEdit::textChanged, box, [box] { follow(box); });
                follow(box);
            }
        }
        return false;
    }
    static void follow(QLineEdit* box) {
        const bool number = readsLeftToRight(box->text());
        const bool turned = box->property("numberTurned").toBool();
        // Nothing to do while the kind of text stays the same. This also protects numberAlignment:
        // turning a box twice would store the absolute alignment over the window's own.
        if (number == turned) return;
        if (number) {
            const Qt::LayoutDirection dir = box->layoutDirection();
            if (dir != Qt::RightToLeft) return;
            box->setProperty("numberTurned", true);
            box->setProperty("numberAlignment", int(box->alignment()));
            box->setAlignment(absoluteAlignment(dir, box->alignment()));
            box->setLayoutDirection(Qt::LeftToRight);
        } else {
            box->setProperty("numberTurned", false);
            // The box inherits its direction again, and the stored alignment is relative to that
            // direction.
            box->unsetLayoutDirection();
            box->setAlignment(Qt::Alignment(box->property("numberAlignment").toInt()));
        }
    }
};

}  // namespace

void installNumberDirection(QApplication& app) {
    app.setStyle(new NumberCellsStyle);
    app.installEventFilter(new NumberBoxes(&app));
}

}  // namespace clinic::display
