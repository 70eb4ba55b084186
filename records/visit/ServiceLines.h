#pragma once
// Which visit lines are services. Money taken or handed back is a line of its own that
// carries money and is summed with the rest, but it is no service performed and no visit:
// - a payment taken at the cash desk, or continued at the desk, is a line of the cash-desk
//   service (settinga.code_darman_daryaft_sandogh), or of service 0 when none is named;
// - what a patient paid at the counter of a desk that keeps its money on the sheet (the
//   pharmacy, the laboratory), and a later refund or payment of it, is a line of service 0
//   without a sheet number.
// A line of a sheet (a drug, a test) is a service even without a priced service code. So the
// counts of the desk's summaries and of the income reports skip the money lines. The rule
// lives with the visit lines' table, so every desk that reports on them counts the same way.
#include <QString>
#include <QVariant>

namespace clinic {
class Database;
}

namespace clinic::records::visit {

// The cash-desk service's code (0 when none is named: its lines then carry service 0).
QVariant cashDeskService(Database& db);

// SQL condition true for the lines of alias `m` that carry money taken or handed back and no
// service, with one '?' for cashDeskService. (A line without any service code, NULL, is
// neither: the condition is unknown there, so a CASE counts it and a WHERE leaves it out.)
QString isMoneyLine(const QString& alias = QStringLiteral("m"));
// A line of the cash desk's own payments: of the cash-desk service, or, where none is named, of
// service 0 outside any sheet (a sheet's drug or test line is a service even without a code).
inline bool isCashDeskLine(qint64 codeDarman, qint64 codeNoskheh, qint64 cashDesk) {
    return cashDesk != 0 ? codeDarman == cashDesk : codeDarman == 0 && codeNoskheh == 0;
}
// SQL that counts the lines of alias `m` that are services, with one '?' for cashDeskService.
QString countServiceLines(const QString& alias = QStringLiteral("m"));
// SQL that sums tedad_darman over those lines, with one '?' for cashDeskService.
QString sumServices(const QString& alias = QStringLiteral("m"));

}  // namespace clinic::records::visit
