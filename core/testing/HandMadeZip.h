#pragma once
// Zip archives made byte by byte for tests of the readers' limits: an entry that expands to
// gigabytes from a few megabytes (its middle is one deflated chunk repeated), an entry that
// records a smaller size than it expands to, and entries whose XML no writer library would
// produce (a formula without its result).
#include <QByteArray>
#include <QString>
#include <vector>

namespace clinic::test {

struct ZipEntrySpec {
    QString name;
    QByteArray head;           // expanded: head, then chunk `repeats` times, then tail
    QByteArray chunk;
    qint64 repeats = 0;
    QByteArray tail;
    qint64 recordedSize = -1;  // the size the archive claims; -1: the true one
};

bool writeHandMadeZip(const QString& path, const std::vector<ZipEntrySpec>& entries);

// A workbook of one sheet ("Sheet1") whose sheet part is the given rows' XML (<row> elements),
// with the shared strings and the cell formats given (empty: none).
bool writeHandMadeWorkbook(const QString& path, const QByteArray& rowsXml, const QByteArray& sharedStrings = {},
                           const QByteArray& styles = {});

}  // namespace clinic::test
