/*
 * Builds the SELECT statements by which senders pick unsent queue rows, out of shared text
 * fragments; nothing is run here. The three builders differ in their first condition (sending
 * window, written date or heading) and in the unsent form, and each adds its values in the order
 * of the question marks, with the row limit last.
 */
#include "messaging/SmsSelection.h"

namespace clinic::messaging::sms {

namespace {
const QString kSelect = QStringLiteral("SELECT id, SMS_Mobile, SMS_MSG, code_babat FROM auto_sms WHERE 1 > 0");
const QString kMobile = QStringLiteral(" AND length(SMS_Mobile) >= 11 AND SMS_Mobile LIKE '09%'");
// Written exactly as the partial indexes of the unsent rows are, so both engines use them.
const QString kUnsentLong = QStringLiteral(" AND ((SendAnswer < 1) OR (SendAnswer IS NULL))");
const QString kUnsentShort = QStringLiteral(" AND SendAnswer < 1");
const QString kClaimable = QStringLiteral(" AND claimed_at IS NULL AND send_attempts < %1").arg(MaxAttempts);
const QString kNewestFirst = QStringLiteral(" ORDER BY id DESC LIMIT ?");
}  // namespace

Selection windowSelection(const QString& tarikh, const QString& saat, int heading, int limit) {
    Selection s;
    s.sql = kSelect + " AND ? BETWEEN sdate AND edate AND ? BETWEEN stime AND etime";
    s.params << tarikh << saat;
    // Heading 0 adds no condition, so every heading matches; heading 14 with limit 10 binds date,
    // time, 14, 10.
    if (heading != 0) {
        s.sql += " AND code_babat=?";
        s.params << heading;
    }
    s.sql += kMobile + kUnsentLong + kClaimable + kNewestFirst;
    s.params << limit;
    return s;
}

Selection dateSelection(const QString& tarikh, const QList<int>& headings, int limit) {
    Selection s;
    s.sql = kSelect + " AND tarikh=?";
    s.params << tarikh;
    QStringList any;
    for (int h : headings) {
        any << "code_babat=?";
        s.params << h;
    }
    // The brackets keep the ORs from bypassing the other conditions: headings 8 and 26 give
    // (code_babat=? OR code_babat=?).
    if (!any.isEmpty()) s.sql += " AND (" + any.join(" OR ") + ")";
    s.sql += kMobile + kUnsentShort + kClaimable + kNewestFirst;
    s.params << limit;
    return s;
}

Selection headingSelection(int heading, int count) {
    Selection s;
    s.sql = kSelect + " AND code_babat=?" + kMobile + kUnsentShort + kClaimable + kNewestFirst;
    s.params << heading << count;
    return s;
}

}  // namespace clinic::messaging::sms
