#pragma once
// The names of the visit lines' services come from reception's catalogue, a desk above every
// reader of the lines: asked through hooknames::ServiceNames on the caller's connection, once
// for a whole set of codes; empty while reception is not built.
#include <QHash>
#include <QList>
#include <QString>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::records::visit {

QHash<qint64, QString> serviceNames(Database& db, const QList<qint64>& codes);

}  // namespace clinic::records::visit
