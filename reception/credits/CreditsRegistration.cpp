/*
 * Connects the credit routines to callers that reach them through hook slots or by name, so
 * registerCredits has to run before any of those calls is made.
 */
#include "reception/credits/CreditsRegistration.h"
#include "reception/credits/BirthdayCredit.h"
#include "reception/credits/FestivalGift.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "core/module/NamedHooks.h"

namespace clinic::reception::credits {

void registerCredits() {
    procedures::registerProcedure({HedyehProcedure, hedyehInputs(), {}, {}, insertHedyehMorajeat});
    receptionHooks().addMablaghTakhfifTavalod = [](Database& db, AppState& state, const QString& tarikh) {
        credits::Add_mablagh_takhfif_tavalod(db, state, tarikh);
    };
    receptionHooks().addRecordHedyehMorajeat = [](Database& db, AppState& state, const HedyehMorajeat& h) {
        credits::Add_Record_Hedyeh_Morajeat(db, state, h);
    };
    modules::setHook("Add_Record_Takhfif_Etebari", [](AppState& state, const QVariantList& args) -> QVariant {
        // A call without arguments passes patient code 0, because value(0) then yields an empty
        // variant.
        return admission::TF_Paziresh::creditFromCashDesk(state, args.value(0).toLongLong());
    });
}

}  // namespace clinic::reception::credits
