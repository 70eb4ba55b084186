#include "reception/admission_ui/RestrictionPrompt.h"
#include "core/app_ui/MainForm.h"
#include <QInputDialog>

namespace clinic::reception::admission {

void askRestrictionAcceptance(QWidget* desk, const QString& warning, std::function<void()> onAccept) {
    for (QWidget* w = desk->parentWidget(); w; w = w->parentWidget())
        if (auto* mf = qobject_cast<MainForm*>(w)) {
            mf->askWarningConfirmation(warning, std::move(onAccept), {});
            return;
        }
    bool ok = false;
    const QString typed = QInputDialog::getText(desk, desk->windowTitle(), warning, QLineEdit::Normal, {}, &ok);
    if (ok && MainForm::isAcceptanceWord(typed)) onAccept();
}

}  // namespace clinic::reception::admission
