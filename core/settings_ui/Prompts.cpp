/*
 * Keeps the one set of prompt functions, which ask() and tell() look up on each call, so a
 * replacement stored in it takes effect at once.
 */
#include "core/settings_ui/Prompts.h"

#include <QMessageBox>

namespace clinic::settingswindow {

Prompts& prompts() {
    // Built on first use; prompts() returns it by reference so its functions can be swapped.
    static Prompts p{
        [](QWidget* parent, const QString& q) {
            return QMessageBox::question(parent, QString(), q, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        },
        [](QWidget* parent, const QString& t) { QMessageBox::information(parent, QString(), t); },
    };
    return p;
}

bool ask(QWidget* parent, const QString& question) { return prompts().ask(parent, question); }
void tell(QWidget* parent, const QString& text) { prompts().tell(parent, text); }

}  // namespace clinic::settingswindow
