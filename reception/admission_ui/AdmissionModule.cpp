#include "reception/admission_ui/AdmissionModule.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/balance/BalanceCopies.h"
#include "core/module/ReceptionHooks.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include <QMessageBox>

namespace clinic::reception::admission {

void registerAdmission() {
    MenuEntry e;
    e.menu = QString::fromLatin1(menus::File);
    e.objectName = "N_Paziresh";
    e.caption = QStringLiteral("     پذيرش   ");
    e.shortcut = QKeySequence(Qt::Key_F2);
    e.right = "show_paziresh";
    e.order = 10;
    e.open = [](AppState& state, QWidget* mainWindow) { TF_Paziresh::showSingle(state, mainWindow); };
    modules::addMenuEntry(e);
    // Other desks open admission by its class name (the treatment plan opens it to hand over
    // its lines; the chart writes into a line being typed).
    modules::addWindow("TF_Paziresh", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Paziresh(state, parent);
    });

    // Other desks show the visit line a record of theirs points to (the image bank's visit label).
    modules::setHook(QStringLiteral("TF_Paziresh_Morajeh"), [](AppState& state, const QVariantList& args) {
        QWidget* parent = modules::hookParent(args);
        TF_Paziresh::showVisit(state, parent ? parent->window() : nullptr, args.value(1).toLongLong());
        return QVariant(true);
    });

    receptionHooks().bedehiBimar = [](Database& db, qint64 codeBimar) {
        return balance::Bedehi_Bimar(db, codeBimar).rounded(Rounding::HalfEven);
    };
}

}  // namespace clinic::reception::admission
