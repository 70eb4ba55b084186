#pragma once
// Re-pricing of admitted visit lines: every ordinary line of a date range (optionally of one
// insurer and one department) takes its tariff row's amounts again, times its count. The
// paid amount and the doctor's discount stay. One statement in one transaction, with the
// payable recomputed for the same lines when asked.
#include "core/db/Database.h"

namespace clinic {
struct AppState;
}

namespace clinic::reception::tariffbulk {

struct RepriceRange {
    QString from, to;           // days as typed: short, or in any digits
    qint64 code_bimeh = 0;      // 0: every insurer
    qint64 code_bakhsh = 0;     // 0: every department
    bool payable = false;       // recompute r_bed of the same lines
};

struct RepriceOutcome {
    bool ran = false;
    QString refusal;
    int priced = 0;
    int payables = 0;
};

// Both texts name a day of the calendar, and the first not after the second.
bool validRange(const QString& from, const QString& to);

// Ordinary lines only: not permanent, not refunded nor a return's counter line, a count of at
// least 1, and not a credit, gift, birthday or cash-desk payment line (their services from the
// settings): those carry amounts that are not the tariff's. Administrator only.
RepriceOutcome repriceVisits(Database& db, const AppState& state, const RepriceRange& range);

namespace msg {
inline const QString RepriceWarn = QStringLiteral(". لطفا ابتدا يك فايل پشتيبان تهيه نماييد ") + "\n\r" +
                                   QStringLiteral("  فیلدهای تعرفه در پذیرش  بجز پرداختی همه عوض خواهند شد  ");
inline const QString RepriceAsk = QStringLiteral(" آيا قيمتهاي پذيرش شده بروز شود ؟ ");
inline const QString BadRange = QStringLiteral("  محدوده تاریخ اشتباه است  ");
inline const QString RepriceWait = QStringLiteral(".  جهت بروز شدن منتظر بمانید    ");
QString pricedCount(int n);
QString payablesCount(int n);
}  // namespace msg

}  // namespace clinic::reception::tariffbulk
