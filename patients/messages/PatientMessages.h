#pragma once
// Messages for many patients at once: the bulk message to the listed patients (heading 12)
// and the credit message to the patients of a group credit (heading 28). Each becomes one
// queue row per patient through the queue's own guard, so a patient already holding a row of
// that heading on the working date gets none; a mobile of 10 characters or fewer gets none.
// The insurance coverage inquiry of the current patient lives here too.
#include "core/db/Conditions.h"
#include "core/money/Money.h"
#include "messaging/bulk_text/BulkText.h"
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

class QWidget;

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::patients {

struct RegistryView;

inline constexpr int Heading_BulkMessage = 12;
inline constexpr int Heading_CreditMessage = 28;

// One recipient of the credit message.
struct CreditRecipient {
    qint64 code_bimar = 0;
    Money credit;
};

// Queues the bulk message for the patients the conditions (on table bimaran) select; returns
// the rows queued.
int Add_Auto_SMS_Koli_Bimaran(Database& db, const AppState& state, const Conditions& patients,
                              const messaging::sms::BulkText& text);
// Queues the credit message, naming each one's credit; returns the rows queued.
int Add_Auto_SMS_Etebar_Takhfif(Database& db, const AppState& state, const std::vector<CreditRecipient>& rows,
                                const messaging::sms::BulkText& text);

// After queueing: the queue window when a desk provides it, else the number queued.
void showQueued(AppState& state, QWidget* parent, int queued, const std::function<void(const QString&)>& inform);
QString queuedMessage(int queued);

// The registry's commands.
void sendBulkMessage(RegistryView& view);
void checkCoverage(RegistryView& view);

// The menu items of these commands.
void registerPatientMessages();

}  // namespace clinic::patients
