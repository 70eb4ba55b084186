#pragma once
// Reads the cells of a workbook (.xlsx): the first sheet or a named one. The sheet is parsed
// as it inflates, row by row, so a sheet of a million rows never sits in memory whole; the
// archive's limits (core/zip) refuse a workbook that would expand beyond them before any of
// it is inflated. Shared strings, inline strings, numbers (as written, without float noise:
// "12345.5", "7"), booleans ("1"/"0") and formula results are read; each cell also says what
// kind of value it holds, so an importer can refuse a date, a boolean or a formula that was
// never calculated where it expects an amount.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace clinic::xlsx {

enum class CellKind {
    Empty,
    Text,       // shared, inline, or a formula's text result
    Number,
    Boolean,    // text "1" or "0"
    Date,       // a number in a date or time format (its serial number), or an ISO date cell
    Error,      // #N/A, #DIV/0! ...
    Uncached,   // a formula saved without its result
};

struct Cell {
    CellKind kind = CellKind::Empty;
    QString text;
};
// The cells of one row by column (gaps are Empty cells).
using CellRow = QList<Cell>;
using CellRows = std::vector<CellRow>;
// The texts of each row from the sheet's first row (gaps, and formulas without a result, are
// empty texts).
using SheetRows = std::vector<QStringList>;

// Told the sheet's expanded bytes read so far and its recorded size; false cancels the read.
using Progress = std::function<bool(qint64 done, qint64 total)>;
// Given each row holding a cell (0-based row index, rows in the sheet's order); false stops.
using RowSink = std::function<bool(int row, const CellRow& cells)>;

class XlsxReader {
public:
    // Opens the workbook and reads its sheet list, shared strings and cell formats; false and
    // error() on failure.
    bool open(const QString& path);
    QString error() const { return m_error; }
    QStringList sheetNames() const { return m_sheetNames; }

    // Streams the rows of the named sheet (empty name: the first sheet). False when the sheet
    // cannot be read (error()), when the progress callback cancelled (cancelled()), or when the
    // sink stopped.
    bool forEachRow(const QString& sheetName, const RowSink& sink, const Progress& progress = {});
    bool cancelled() const { return m_cancelled; }

    // The whole sheet, for small sheets and tests.
    bool readSheet(SheetRows& rows, const QString& sheetName = {});
    bool readCells(CellRows& rows, const QString& sheetName = {});

private:
    QString m_path;
    QString m_error;
    bool m_cancelled = false;
    QStringList m_sheetNames;
    QStringList m_sheetFiles;     // zip entry of each sheet, in workbook order
    QStringList m_sharedStrings;
    std::vector<bool> m_dateStyles;   // by cell format index: a date or time number format
};

// The refusals, in the user's language, each naming the file as it was given.
QString notWorkbookText(const QString& path);                       // no zip, or no workbook in it
QString brokenPartText(const QString& path, const QString& part);   // a part that does not parse
// A sheet that breaks off: at its row and column (0-based; -1: not known).
QString brokenCellText(const QString& path, const QString& sheet, int row, int column);
QString missingSheetText(const QString& path, const QString& sheet);   // listed, but not in the file
QString noSheetText(const QString& path);
QString noSheetNamedText(const QString& path, const QString& sheet);
// A column as a spreadsheet names it: 0 -> "A", 26 -> "AA".
QString columnName(int column);

// One call: the rows of a sheet, or an empty list with the reason in *error.
SheetRows readSheet(const QString& path, const QString& sheetName = {}, QString* error = nullptr);
CellRows readCells(const QString& path, const QString& sheetName = {}, QString* error = nullptr);

}  // namespace clinic::xlsx
