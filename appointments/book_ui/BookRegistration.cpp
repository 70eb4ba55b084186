#include "appointments/AppointmentsRegistrations.h"
#include "appointments/book_ui/TF_Vaght_Dehi.h"
#include "core/app_ui/MainForm.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"

#include <QApplication>

namespace clinic::appointments {

namespace {

// The main window, when the program runs with one: the book is its child window.
QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MainForm*>(w)) return w;
    return nullptr;
}

}  // namespace

void registerBookWindow() {
    // N_Vaght_Dehi and SB_Vaght_Dehi open it as a single-instance child (Open_F_Vaght_Dehi).
    modules::addWindow("TF_Vaght_Dehi",
                       [](AppState& state, QWidget* parent) -> QWidget* { return new TF_Vaght_Dehi(state, parent); });
    // The treatment plan books a line: (code_bimar, code_darman, code_pezeshk, tedad, meghdar).
    // The count and length of the line are not used by the book.
    modules::setHook("Vaght_Dehi_Az_Tarhe_Darman", [](AppState& state, const QVariantList& args) -> QVariant {
        if (args.size() < 3) return false;
        TF_Vaght_Dehi* book = TF_Vaght_Dehi::showSingle(state, mainWindow());
        if (!book) return false;
        book->Vaght_Dehi_Az_Tarhe_Darman(args[0].toLongLong(), args[1].toLongLong(), args[2].toLongLong());
        return true;
    });
}

}  // namespace clinic::appointments
