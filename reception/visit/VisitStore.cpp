/*
 * Reads and writes whole rows of morajeat, with columns() as the one list that the insert and the
 * edit comparison both follow. An edit is not written blindly: the line as it was read is compared
 * with the line as it stands, and only the differences go to rowversion::update together with the
 * version the line carries. After a successful write the new version is put back into the line, so
 * the same object can be saved again.
 */
#include "reception/visit/VisitStore.h"
#include "reception/visit/VisitColumns.h"
#include "records/visit/VisitMonth.h"
#include "core/db/RowVersion.h"
#include "core/db/Conditions.h"

namespace clinic::reception::visit {

namespace {
// Built once, on first use. The version is a literal 0, so with two columns the statement names
// four fields but takes three values: the code, then the columns in list order.
const QString& insertSql() {
    static const QString sql = [] {
        QStringList names{"code_morajeh", "row_version"};
        for (const Column& c : columns()) names << QString::fromLatin1(c.name);
        return "INSERT INTO morajeat (" + names.join(',') + ") VALUES (?, 0, " + placeholders(int(columns().size())) +
               ")";
    }();
    return sql;
}

// Who edited and when: written with a change, never alone.
bool isStamp(const QString& column) { return column == "edit_time" || column == "code_user_edit"; }

// The month beside the date is set at every save, by whichever desk writes the line.
void keepMonth(VisitLine& line) {
    // A negative month means none could be had from the date; code_mah then keeps the value it
    // had.
    if (const int m = records::visit::monthOf(line.text("tarikh")); m >= 0) line.set("code_mah", m);
}
}  // namespace

QString staleRowMessage() { return rowversion::staleMessage(); }

std::optional<VisitLine> load(Database& db, qint64 codeMorajeh) {
    const Row r = db.first("SELECT * FROM morajeat WHERE code_morajeh=?", {codeMorajeh});
    if (!r.has("code_morajeh")) return std::nullopt;
    return VisitLine::fromRow(r);
}

void insert(Database& db, VisitLine& line) {
    keepMonth(line);
    // The order must match insertSql(): the code first, then columns() in sequence.
    QVariantList p{line.code()};
    for (const Column& c : columns()) p << bindValue(line, QString::fromLatin1(c.name));
    db.exec(insertSql(), p);
    line.set("row_version", 0);
}

bool update(Database& db, VisitLine& line, const std::function<void()>& audit) {
    // Set before the comparison, so a changed date carries its month into the same update.
    keepMonth(line);
    const VisitLine before = line.asRead();
    QStringList data, stamps;
    // Stamps are kept apart so that a new edit time alone does not count as a change of data.
    for (const Column& c : columns()) (isStamp(c.name) ? stamps : data) << QString::fromLatin1(c.name);
    auto read = [&](const QString& c) { return bindValue(before, c); };
    auto now = [&](const QString& c) { return bindValue(line, c); };
    rowversion::Edit e;
    e.row = {"morajeat", "code_morajeh", line.code(), line.rowVersion()};
    e.changes = rowversion::changed(data, read, now);
    e.stamps = rowversion::changed(stamps, read, now);
    e.audit = audit;
    const std::optional<qint64> v = rowversion::update(db, e);
    if (!v) return false;
    line.set("row_version", *v);
    return true;
}

bool stampEdit(Database& db, VisitLine& line) {
    const VisitLine before = line.asRead();
    rowversion::Edit e;
    e.row = {"morajeat", "code_morajeh", line.code(), line.rowVersion()};
    // Here the stamps are passed as the changes themselves, which is what lets them be written
    // with no other column.
    e.changes = rowversion::changed({QStringLiteral("code_user_edit"), QStringLiteral("edit_time")},
                                    [&](const QString& c) { return bindValue(before, c); },
                                    [&](const QString& c) { return bindValue(line, c); });
    const std::optional<qint64> v = rowversion::update(db, e);
    if (!v) return false;
    line.set("row_version", *v);
    return true;
}

}  // namespace clinic::reception::visit
