/*
 * Opens two windows by name and exchanges values with them through shared AppState fields. Inputs
 * are written there before a window opens, and a choice is read back from there once the open call
 * returns.
 */
#include "reception/goods_issue/GoodsWindows.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"

namespace clinic::reception::goodsissue {

QString consumablesCaption(qint64 codeDarman, const QString& nameDarman, const QString& codeErtebat) {
    return QStringLiteral("   كالاي مصرفي بابت    ") + nameDarman + QStringLiteral("   كد :  ") +
           QString::number(codeDarman) + "     " + codeErtebat;
}

void openConsumablesWindow(AppState& state, QWidget* parent, qint64 codeDarman, const QString& nameDarman,
                           const QString& codeErtebat) {
    // These fields must be set before the open call, which passes on only the state and the
    // parent.
    state.Code_Darman_Entekhabi = codeDarman;
    state.service.Code_Ertebat_Entekhabi = codeErtebat;
    state.service.Name_Darman_Entekhabi = nameDarman;
    state.warehouse.Masraf_Darman_Caption = consumablesCaption(codeDarman, nameDarman, codeErtebat);
    modules::openNamedWindow(ConsumablesWindow, state, parent);
}

bool pickGoodsClass(AppState& state, QWidget* parent, GoodsClass& chosen) {
    // The picker always hands back on closing; cleared first so a stale choice never returns.
    state.warehouse.Code_Goroh_Kala_Entekhabi = 0;
    state.warehouse.Code_Tabagheh_Kala_Entekhabi = 0;
    // On false, `chosen` keeps its old values although both state fields are already zeroed. If
    // the picker writes nothing, the result is true with group and class 0.
    if (!modules::openNamedWindow(GroupPickerWindow, state, parent)) return false;
    chosen.group = state.warehouse.Code_Goroh_Kala_Entekhabi;
    chosen.klass = state.warehouse.Code_Tabagheh_Kala_Entekhabi;
    return true;
}

}  // namespace clinic::reception::goodsissue
