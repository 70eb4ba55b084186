#pragma once
// The group discount credit: every patient whose paid total over a date range lies in a band
// gets a credit line worth a percentage of that total (exact to four decimals). One bound
// query gives the patients for the preview, the credit lines and the credit messages alike.
#include "core/export/DataTable.h"
#include "core/money/Money.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::patients {

// The boxes as typed.
struct GroupCreditInput {
    QString tarikhFrom, tarikhTo;         // "yyyy/mm/dd"
    QString pardakhtiFrom, pardakhtiTo;   // band of the paid total
    QString percent = QStringLiteral("0");
};

// The inputs checked: the messages to show (they only inform) and, when all hold, the values.
struct GroupCreditRange {
    QStringList messages;
    bool ok = false;
    QString tarikhFrom, tarikhTo;
    Money paidFrom, paidTo;
    int percent = 0;
};
GroupCreditRange checkGroupCredit(const GroupCreditInput& in);

// One patient of the range: sums of his lines in the dates.
struct GroupCreditRow {
    qint64 code_bimar = 0;
    QString name_bimar;
    Money s_r_bes, s_r_bed, s_r_takhfif, s_r_azad, s_r_bimeh;
};
// Largest paid total first.
std::vector<GroupCreditRow> groupCreditRows(Database& db, const GroupCreditRange& range);
// The rows as the preview's data (fields code_bimar, name_bimar, s_r_bes, s_r_bed,
// s_r_takhfif, s_r_azad, s_r_bimeh; money fields marked).
DataTable groupCreditTable(const std::vector<GroupCreditRow>& rows);

// The credit of a paid total.
Money creditOf(const Money& paid, int percent);

// One credit line per row, in one transaction; the patients' balance copies move with it.
// Returns the lines written.
int bookGroupCredit(Database& db, const AppState& state, const std::vector<GroupCreditRow>& rows, int percent);

// The line's description: " تخفيف اعتباري گروهي  " + working date.
QString groupCreditDescription(const QString& programTarikh);

}  // namespace clinic::patients
