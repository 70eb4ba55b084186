/*
 * Connects the service client to the rest of the program through named hooks, a window factory and
 * a menu entry. registerNationalService sets these up, and later calls arrive with their own
 * AppState. The two procedure hooks share runProcedure, which moves the blocking call off the
 * window thread, while the settings hook copies the stored row into the shared client. That load
 * has to happen before the procedures can use the stored settings.
 */
#include "insurance/national_service_ui/NationalServiceRegistration.h"

#include "core/app_ui/MainForm.h"
#include "core/log/Trace.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "insurance/national_service/NationalService.h"
#include "insurance/national_service_ui/OffWindowCall.h"
#include "insurance/national_service_ui/Tbimeh_salamat_iranian_f.h"

#include <QApplication>

namespace clinic::insurance::nationalservice {

namespace {

inline constexpr const char* OpenFlag = "Open_Bimeh_Salamat_Iranian";

QVariant runProcedure(AppState& state, const QVariantList& args, bool prescription) {
    // QVariantList::value gives an invalid QVariant for a missing argument, so a short list yields
    // empty text instead of an out-of-range access.
    const QString code = args.value(0).toString().trimmed();
    const QString mobile = args.value(1).toString().trimmed();
    // The lambda captures locals by reference, so callOffWindow must not return before the work
    // has finished.
    return callOffWindow(state, QApplication::activeWindow(), [&](const Feedback& fb) {
        return prescription ? service().sendPrescription(fb, code, mobile) : service().coverage(fb, code, mobile);
    });
}

}  // namespace

void loadSettings(AppState& state) {
    // Without a database the client keeps the settings it already has.
    if (!state.db) return;
    Add_Debug_Log(state, " select * from bimeh_salamat_iranian_set where id=1 ");
    const SettingsRead read = readSettings(*state.db);
    if (!read.problem.isEmpty())
        Add_Debug_Log(state, "Load_Bimeh_Salamat_Iranian_Set: the stored password cannot be recovered here");
    // Settings are handed over even when the password could not be recovered; it is then empty and
    // the other fields still apply.
    service().setSettings(read.settings);
}

void showWindow(AppState& state, QWidget* mainWindow) {
    if (auto* mf = qobject_cast<MainForm*>(mainWindow)) {
        mf->openChild(OpenFlag, [&] { return new Tbimeh_salamat_iranian_f(state, mf); });
        return;
    }
    auto* w = new Tbimeh_salamat_iranian_f(state, mainWindow);
    // Outside a MainForm the window needs this flag to be top-level, since a widget with a parent
    // would otherwise be drawn inside it. No pointer is kept here, so it deletes itself on close.
    w->setWindowFlag(Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

void registerNationalService() {
    modules::setHook(CoverageHook, [](AppState& s, const QVariantList& a) { return runProcedure(s, a, false); });
    modules::setHook(PrescriptionHook, [](AppState& s, const QVariantList& a) { return runProcedure(s, a, true); });
    // Returns an invalid QVariant, as loading has no result to show.
    modules::setHook(LoadSettingsHook, [](AppState& s, const QVariantList&) {
        loadSettings(s);
        return QVariant();
    });
    // The factory only creates the window with the given parent; showing it is left to its caller,
    // whereas the menu entry goes through showWindow.
    modules::addWindow(WindowClass, [](AppState& state, QWidget* parent) -> QWidget* {
        return new Tbimeh_salamat_iranian_f(state, parent);
    });
    MenuEntry e;
    e.menu = menus::Other;
    e.objectName = "N_bimeh_salamat_iranian";
    e.caption = QStringLiteral("بیمه سلامت ایرانیان");
    e.open = [](AppState& state, QWidget* main) { showWindow(state, main); };
    modules::addMenuEntry(e);
}

}  // namespace clinic::insurance::nationalservice
