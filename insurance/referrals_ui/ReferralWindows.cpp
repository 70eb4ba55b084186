/*
 * Registers both referral windows by name: the list is created for its caller to show, while the
 * register runs modally inside its hook.
 */
#include "insurance/referrals_ui/ReferralWindows.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "insurance/referrals_ui/TF_List_Moarefiha.h"
#include "insurance/referrals_ui/TF_moarefiha.h"

namespace clinic::insurance::referrals {

void registerReferralWindows() {
    modules::addWindow("TF_List_Moarefiha", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_List_Moarefiha(state, parent);
    });
    // Admission's button hands over the visit line's code, then its patient.
    modules::setHook(QStringLiteral("TF_moarefiha"), [](AppState& state, const QVariantList& args) {
        // A missing argument reads as 0. exec() returns after the link question asked on closing,
        // so the caller continues with that settled.
        TF_moarefiha w(state, args.value(1).toLongLong(), modules::hookParent(args));
        w.exec();
        return QVariant();
    });
}

}  // namespace clinic::insurance::referrals
