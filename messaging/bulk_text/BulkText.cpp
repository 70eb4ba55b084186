#include "messaging/bulk_text/BulkText.h"
#include "core/state/AppState.h"

namespace clinic::messaging::sms {

namespace {
const QString Body = QStringLiteral("Matn_SMS_Koli");
const QString Prefix = QStringLiteral("Pishvand_SMS_Sabet");
const QString Choice = QStringLiteral("Pishvand_SMS_Entekhabi");
}  // namespace

BulkText BulkText::last(const AppState& state) {
    BulkText t;
    t.Matn_SMS_Koli = state.handOver.value(Body).toString();
    t.Pishvand_SMS_Sabet = state.handOver.value(Prefix).toString();
    t.Pishvand_SMS_Entekhabi = state.handOver.value(Choice, 0).toInt();
    return t;
}

void BulkText::keep(AppState& state) const {
    state.handOver.insert(Body, Matn_SMS_Koli);
    state.handOver.insert(Prefix, Pishvand_SMS_Sabet);
    state.handOver.insert(Choice, Pishvand_SMS_Entekhabi);
}

}  // namespace clinic::messaging::sms
