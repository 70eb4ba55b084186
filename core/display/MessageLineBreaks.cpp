/*
 * An event filter on the application rewrites a message box's text when its show event arrives,
 * before the box itself handles the event.
 */
#include "core/display/MessageLineBreaks.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace clinic::display {

QString oneBreakPerLine(const QString& text) {
    QString out = text;
    out.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Must come after the pairs: run first, it would turn each pair into two line feeds and bring
    // the empty lines back.
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

namespace {
class MessageBreaks : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(o)) {
                const QString shown = oneBreakPerLine(box->text());
                if (shown != box->text()) box->setText(shown);
            }
        return false;
    }
};
}  // namespace

void installMessageLineBreaks(QApplication& app) { app.installEventFilter(new MessageBreaks(&app)); }

}  // namespace clinic::display
