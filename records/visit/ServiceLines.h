#pragma once
// Which visit lines are services. A payment taken at the cash desk, or continued at the
// desk, is a line of the cash-desk service (settinga.code_darman_daryaft_sandogh): it
// carries money and is summed with the rest, but it is no service performed and no visit,
// so the counts of the desk's summaries and of the income reports skip it. The rule lives
// with the visit lines' table, so every desk that reports on them counts the same way.
#include <QString>
#include <QVariant>

namespace clinic {
class Database;
}

namespace clinic::records::visit {

// The cash-desk service's code (0 when none is named: its lines then carry service 0).
QVariant cashDeskService(Database& db);

// SQL that counts the lines of alias `m` that are services, with one '?' for cashDeskService.
QString countServiceLines(const QString& alias = QStringLiteral("m"));
// SQL that sums tedad_darman over those lines, with one '?' for cashDeskService.
QString sumServices(const QString& alias = QStringLiteral("m"));

}  // namespace clinic::records::visit
