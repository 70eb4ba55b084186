/*
 * Three handlers for the admission window, which work on its current visit line or its list
 * header. Two hand the line's codes to another window through the shared state; the third stores
 * the column layout.
 */
#include "reception/list_ops/SideWindows.h"
#include "reception/list_ops/ListOpsTexts.h"
#include "core/display/GridLayoutFile.h"
#include "core/report/ReportHost.h"
#include "patients/registry_ui/TF_Bimaran.h"
#include "reception/catalogue_ui/TF_Tarif_Darman.h"

namespace clinic::reception::listops {

void Show_Bimar_Card(admission::DeskView& v, const std::function<void()>& openCard) {
    v.state().Code_Bimar_Entekhabi = v.currentLine.integer("code_bimar");
    // A supplied opener replaces the built-in window completely; the codes are already in the
    // shared state when it runs.
    if (openCard) return openCard();
    clinic::patients::TF_Bimaran w(v.state(), v.parent);
    w.exec();
}

void List_Darman(admission::DeskView& v, const std::function<void()>& openTariff) {
    AppState& state = v.state();
    const visit::VisitLine& line = v.currentLine;
    state.Code_Bimeh_Entekhabi = line.integer("code_bimeh");
    state.reception.Code_Bakhsh_Entekhabi = line.integer("code_bakhsh");
    state.service.Tabagheh_Darman_Entekhabi = line.integer("code_tabagheh_darman");
    state.Code_Darman_Entekhabi = line.integer("code_darman");
    if (!state.right("AB_Tarif_Darman")) {
        report::host().message(msg::NoTariffRight);
        return;
    }
    if (openTariff) return openTariff();
    catalogue::TF_Tarif_Darman w(state, v.parent);
    w.exec();
}

void Save_Grid_Layout(admission::DeskView& v) {
    if (!v.state().right("admin")) {
        report::host().message(msg::NoRight);
        return;
    }
    // Without a list header there is no layout to read, and nothing is shown.
    if (!v.listHeader) return;
    // An empty result counts as success; otherwise the returned text is itself the message.
    const QString failed =
        display::saveGridLayout(*v.listHeader, v.state().Program_Path, QString::fromLatin1(VisitGridLayout));
    report::host().message(failed.isEmpty() ? msg::Saved : failed);
}

}  // namespace clinic::reception::listops
