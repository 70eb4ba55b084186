/*
 * Registers an extension that adds two actions to a document window's commands menu. Each action
 * reads the current line when it is triggered, not when the menu is built, and passes it to its
 * transfer command with a function that shows messages over that window.
 */
#include "warehouse/transfers_ui/TransferMenu.h"
#include "core/prompts/Prompts.h"
#include "warehouse/documents_ui/DocumentWindowExtensions.h"
#include "warehouse/documents_ui/TF_Anbar.h"
#include "warehouse/transfers_ui/TransferCommands.h"

#include <QMenu>

namespace clinic::warehouse::transfers {

namespace {
// An empty or non-numeric ID becomes 0, which the commands take as no line.
CurrentLine currentLine(const warehouse::TF_Anbar& w) {
    return {w.currentLineValue("ID_Anbar_Hdr").toLongLong(), w.currentLineValue("Code_Tafzil").toString()};
}
}  // namespace

void addTransferMenu() {
    warehouse::addDocumentWindowExtension([](warehouse::TF_Anbar& w) {
        QMenu* menu = w.commandsMenu();
        if (!menu) return;
        const auto tell = [&w](const QString& t) { prompting::tell(&w, t); };
        QAction* toStore = menu->addAction(QStringLiteral("انتقال به انبار دیگر از سند خروج"));
        toStore->setObjectName("N_Enteghal_Be_Anbar");
        // With the window as context object the connection ends when the window is destroyed, so
        // the captured reference is not used after that. tell is captured by copy because the
        // local one is gone once the extension returns.
        QObject::connect(toStore, &QAction::triggered, &w,
                         [&w, tell] { transferToStore(w.state(), &w, currentLine(w), tell); });
        QAction* toConsumables = menu->addAction(QStringLiteral("ثبت ورود  به انبارک مصرف از سند خروج"));
        toConsumables->setObjectName("N_Vorod_Be_Anbarak");
        QObject::connect(toConsumables, &QAction::triggered, &w,
                         [&w, tell] { transferToConsumables(w.state(), &w, currentLine(w), tell); });
    });
}

}  // namespace clinic::warehouse::transfers
