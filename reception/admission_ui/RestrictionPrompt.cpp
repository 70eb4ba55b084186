#include "reception/admission_ui/RestrictionPrompt.h"
#include "core/app_ui/MainForm.h"
#include <QInputDialog>
#include <QPointer>

namespace clinic::reception::admission {

void askRestrictionAcceptance(QWidget* desk, const QString& warning, std::function<void()> onAccept) {
    for (QWidget* w = desk->parentWidget(); w; w = w->parentWidget())
        if (auto* mf = qobject_cast<MainForm*>(w)) {
            // After Enter the work goes on at the desk: the description once the warning is
            // accepted, the count (the line's own question) otherwise.
            const auto focusOn = [d = QPointer<QWidget>(desk)](const char* field) {
                if (!d) return;
                if (auto* f = d->findChild<QWidget*>(QString::fromLatin1(field))) f->setFocus();
            };
            mf->askWarningConfirmation(
                warning,
                [onAccept = std::move(onAccept), focusOn] {
                    onAccept();
                    focusOn("DBE_sharh_darman");
                },
                [focusOn] { focusOn("DBE_tedad_darman"); });
            return;
        }
    bool ok = false;
    const QString typed = QInputDialog::getText(desk, desk->windowTitle(), warning, QLineEdit::Normal, {}, &ok);
    if (ok && MainForm::isAcceptanceWord(typed)) onAccept();
}

}  // namespace clinic::reception::admission
