/*
 * Copies the three bulk-message values between a BulkText and the session's state.messaging, field
 * by field, so a field added to the struct has to be added to both copies.
 */
#include "messaging/bulk_text/BulkText.h"
#include "core/state/AppState.h"

namespace clinic::messaging::sms {

BulkText BulkText::last(const AppState& state) {
    BulkText t;
    t.Matn_SMS_Koli = state.messaging.Matn_SMS_Koli;
    t.Pishvand_SMS_Sabet = state.messaging.Pishvand_SMS_Sabet;
    t.Pishvand_SMS_Entekhabi = state.messaging.Pishvand_SMS_Entekhabi;
    return t;
}

void BulkText::keep(AppState& state) const {
    state.messaging.Matn_SMS_Koli = Matn_SMS_Koli;
    state.messaging.Pishvand_SMS_Sabet = Pishvand_SMS_Sabet;
    state.messaging.Pishvand_SMS_Entekhabi = Pishvand_SMS_Entekhabi;
}

}  // namespace clinic::messaging::sms
