#include "reception/pickers/PickerHooks.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "reception/pickers_ui/MultiPickers.h"

namespace clinic::reception::pickers {

void registerPickerHooks() {
    // TF_bakhshha as the single department picker: its row under the cursor is the pick.
    modules::setHook("TF_bakhshha", [](AppState& state, const QVariantList& args) {
        const DepartmentPick p = pickDepartments(state, modules::hookParent(args), true);
        state.reception.Code_Bakhsh_Entekhabi = p.current;
        return QVariant(p.current);
    });
    modules::setHook("TF_List_Code_Ertebat", [](AppState& state, const QVariantList& args) {
        const LinkCodePick p = pickLinkCodes(state, modules::hookParent(args));
        state.service.Code_Ertebat_Entekhabi = p.code;
        // A row without a code hands back no name: the one picked before stays.
        if (!p.code.isEmpty()) state.service.Name_Darman_Entekhabi = p.name;
        return QVariant(p.code);
    });
}

}  // namespace clinic::reception::pickers
