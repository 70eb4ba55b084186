#pragma once
// The list of cancellations (vaght_dehi_cancel) with the reason, patient and doctor names,
// newest first: the thousand newest, or those of a patient and / or a doctor.
#include "core/db/Database.h"

#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::appointments {

struct CancelledRow {
    qint64 id = 0;
    QString name_ellat, sharh;
    qint64 code_bimar = 0;
    QString name_bimar;
    qint64 code_pezeshk = 0;
    QString name_pezeshk;
    qint64 code_user = 0;
    QString saat_c, tarikh_c, tarikh, post_time;
};

// The window's columns, in order, with their captions.
const QStringList& cancelledColumnCaptions();

std::vector<CancelledRow> newestCancellations(Database& db, const AppState& state);
// The search: nullopt when both codes are blank (the list stays as it is); a code that is
// not a whole number takes no part, so two such codes list every row.
std::optional<std::vector<CancelledRow>> searchCancellations(Database& db, const AppState& state,
                                                             const QString& code_bimar, const QString& code_pezeshk);

}  // namespace clinic::appointments
