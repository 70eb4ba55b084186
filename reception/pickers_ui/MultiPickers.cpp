/*
 * Opens each picker as a modal dialog on the stack and copies its result into a plain struct for
 * the caller. It also registers the link-code window by name, together with the pickers' hooks.
 */
#include "reception/pickers_ui/MultiPickers.h"
#include "core/module/Registry.h"
#include "reception/pickers/PickerHooks.h"
#include "reception/pickers_ui/PickerWindows.h"
#include "reception/pickers_ui/TF_List_Code_Ertebat.h"
#include "reception/pickers_ui/TF_Multi_Select.h"

namespace clinic::reception::pickers {

CodeChoice pickInsurers(AppState& state, QWidget* parent) {
    TF_Multi_Select w(state, Member::Insurers, parent);
    w.exec();
    return {w.choice().numbers(), w.choice().names};
}

DepartmentPick pickDepartments(AppState& state, QWidget* parent, bool singlePick) {
    TF_Multi_Select w(state, Member::Departments, parent);
    w.singlePick = singlePick;
    w.exec();
    // An empty current code converts to 0, which callers read as no department.
    return {w.currentCode().toLongLong(), {w.choice().numbers(), w.choice().names}};
}

LinkCodePick pickLinkCodes(AppState& state, QWidget* parent) {
    TF_List_Code_Ertebat w(state, parent);
    w.exec();
    // The dialog fills this while closing, so it is read after exec; the reference dies with the
    // dialog, hence the copies returned.
    const linkcodes::Closing& c = w.closing();
    return {c.code, c.name, c.choice.codes, c.choice.names};
}

void registerPickerWindows() {
    // N_Tarif_List_Code_Ertebat opens it modally, with no right asked: every user may tick,
    // and the window itself keeps the upkeep to AB_Tanzimat.
    modules::addWindow("TF_List_Code_Ertebat", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_List_Code_Ertebat(state, parent);
    });
    registerPickerHooks();
}

}  // namespace clinic::reception::pickers
