/*
 * Puts the editors of the two code lists behind hooks named after their windows, so they can be
 * opened by name.
 */
#include "patients/pick_lists_ui/CodeListWindows.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "patients/pick_lists/PickListTables.h"
#include "patients/pick_lists_ui/TF_ShortList.h"

namespace clinic::patients::picklists {

void registerCodeListWindows() {
    for (const ListKind kind : {ListKind::Tabagheh, ListKind::Job}) {
        // The kind is captured by value because the hook is called after the loop has ended.
        modules::setHook(QString::fromLatin1(listDef(kind).window), [kind](AppState& state, const QVariantList& args) {
            editCodeList(*state.db, kind, modules::hookParent(args));
            return QVariant(true);
        });
    }
}

}  // namespace clinic::patients::picklists
