#include "core/export/XlsxExport.h"
#include "core/export/ExportNotice.h"
#include "core/money/Money.h"
#include "core/report/ReportHost.h"
#include "core/state/Paths.h"
#include "core/time/Clock.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>
#include <optional>

namespace clinic {

namespace {

// A cell holds at most this many characters; longer texts are cut rather than losing the file.
constexpr int kMaxCellText = 32767;
// Above this many rows the workbook is written row by row through temporary files.
constexpr int kConstantMemoryRows = 20000;
// The wait window is kept painted every so many rows.
constexpr int kAliveEvery = 256;

struct WaitGuard {
    WaitGuard() { report::host().beginWait(); }
    ~WaitGuard() { report::host().endWait(); }
};

// A spreadsheet program that has the file open leaves its lock file beside it; writing over
// the file then would be lost when the program saves, so the export refuses, as it would
// on a locked file.
bool lockedBySpreadsheet(const QString& fileName) {
    const QFileInfo fi(fileName);
    return QFileInfo::exists(fi.absolutePath() + "/.~lock." + fi.fileName() + "#") ||
           QFileInfo::exists(fi.absolutePath() + "/~$" + fi.fileName());
}

// How a workbook is laid out: the plain export leaves formats alone; the text export names
// its sheet and gives every cell the text number format ("@"), so that an importing program
// never reads a code or an amount as a number or a date.
struct Layout {
    const char* sheetName = nullptr;
    bool textCells = false;
};

// A text starting with one of these is a formula to a spreadsheet program once the cell is
// edited, or when the file is saved on as comma-separated text: such cells carry the text
// number format, which keeps them text ("=HYPERLINK(...)" in a name stays a name).
bool looksLikeFormula(const QString& text) {
    return !text.isEmpty() && QStringLiteral("=+-@").contains(text.front());
}

bool writeCell(lxw_worksheet* sheet, int row, int col, const QString& text, lxw_format* format,
               lxw_format* asText = nullptr) {
    if (asText && looksLikeFormula(text)) format = asText;
    if (text.isEmpty())   // NULL and empty values leave the cell empty (formatted when asked)
        return !format || worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(col), format) == LXW_NO_ERROR;
    const QByteArray utf8 = (text.size() > kMaxCellText ? text.left(kMaxCellText) : text).toUtf8();
    return worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(col), utf8.constData(), format) == LXW_NO_ERROR;
}

// The number a cell of the plain export holds, or nullopt for a text cell. Money (typed, or
// in a column declared money) and values the database gave as numbers are numbers, so a
// spreadsheet sums them; texts stay texts, so a code stored as text keeps its leading zeros.
// The number is read from the value's plain text, never from float noise, and a whole number
// of more than 15 digits stays text, as a spreadsheet would round it.
std::optional<double> cellNumber(const QVariant& value, bool money) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    const int id = value.typeId();
    const bool numeric = id == qMetaTypeId<Money>() || id == QMetaType::Int || id == QMetaType::UInt ||
                         id == QMetaType::LongLong || id == QMetaType::ULongLong || id == QMetaType::Double ||
                         id == QMetaType::Float || id == QMetaType::Short || id == QMetaType::UShort ||
                         id == QMetaType::Long || id == QMetaType::ULong;
    if (!numeric && !(money && id == QMetaType::QString)) return std::nullopt;
    const QString text = plainText(value, money);
    static const QRegularExpression number(QStringLiteral("^-?\\d{1,15}(\\.\\d+)?$"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    // More than 15 significant digits (a large amount with its decimals) would come back
    // rounded from a number cell: such a value stays text, exact.
    QString digits = text;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    while (text.contains(QLatin1Char('.')) && digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    if (digits.size() > 15) return std::nullopt;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

bool writeValue(lxw_worksheet* sheet, int row, int col, const QVariant& value, bool money, lxw_format* format,
                lxw_format* asText) {
    if (!format) {
        if (const auto n = cellNumber(value, money))
            return worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(col), *n, nullptr) == LXW_NO_ERROR;
    }
    return writeCell(sheet, row, col, plainText(value, money), format, asText);
}

bool writeWorkbook(const DataTable& table, const QString& target, const Layout& layout) {
    lxw_workbook_options options{};
    options.constant_memory = table.rowCount() > kConstantMemoryRows ? LXW_TRUE : LXW_FALSE;
    options.use_zip64 = LXW_FALSE;   // plain zip: every spreadsheet program reads it
    const QByteArray tmpDir = QFile::encodeName(QFileInfo(target).absolutePath());
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(target).constData(), &options);
    if (!book) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, layout.sheetName);
    bool ok = sheet != nullptr;
    // The program's lists read right to left; so do their workbooks.
    if (ok) worksheet_right_to_left(sheet);
    const QStringList& fields = table.fields();
    lxw_format* format = nullptr;
    lxw_format* asText = workbook_add_format(book);
    format_set_num_format(asText, "@");
    if (ok && layout.textCells) {
        format = asText;
        format_set_font_size(format, 10);
        format_set_font_color(format, 0x800080);
        if (!fields.isEmpty()) worksheet_set_column(sheet, 0, lxw_col_t(fields.size() - 1), 16, format);
    }
    for (int c = 0; ok && c < fields.size(); ++c) ok = writeCell(sheet, 0, c, fields[c], format, asText);
    for (int r = 0; ok && r < table.rowCount(); ++r) {
        const QVariantList& row = table.row(r);
        for (int c = 0; ok && c < fields.size(); ++c)
            ok = writeValue(sheet, r + 1, c, c < row.size() ? row[c] : QVariant(), table.isMoneyField(c), format,
                            asText);
        if (r % kAliveEvery == 0) report::host().alive();
    }
    const lxw_error closed = workbook_close(book);   // writes the file and frees the workbook
    return ok && closed == LXW_NO_ERROR;
}

}  // namespace

static bool writeFile(const DataTable& table, const QString& fileName, const Layout& layout) {
    if (fileName.isEmpty() || table.rowCount() + 1 > int(LXW_ROW_MAX) || table.fieldCount() > int(LXW_COL_MAX))
        return false;
    const QFileInfo fi(fileName);
    if (!fi.absoluteDir().exists() || lockedBySpreadsheet(fileName) || (fi.exists() && !fi.isWritable()))
        return false;

    WaitGuard wait;
    // Written beside the target first, so that a failure never leaves a half workbook
    // (or destroys the earlier one) under the name.
    QString partial;
    {
        QTemporaryFile tmp(fi.absolutePath() + "/." + fi.completeBaseName() + ".XXXXXX.part");
        tmp.setAutoRemove(false);
        if (!tmp.open()) return false;
        partial = tmp.fileName();
    }
    const bool ok = writeWorkbook(table, partial, layout);
    if (!ok || std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(fileName).constData()) != 0) {
        QFile::remove(partial);
        return false;
    }
    // Lists of patients: the owner's only in the program folder; a copy the user saves
    // elsewhere gets the user's usual mode, like the user's other files there.
    QFile::setPermissions(fileName, paths::kOwnerOnlyFile);
    paths::giveUsualMode(fileName);
    return true;
}

bool Export_Query_To_Xlsx(const DataTable& table, const QString& fileName) { return writeFile(table, fileName, {}); }

bool Export_Query_To_Excel_Ole(const DataTable& table, const QString& fileName) {
    return writeFile(table, fileName, {.sheetName = "List of Data", .textCells = true});
}

QString Export_Query_To_Xlsx_Dated(const DataTable& table, const QString& dayFolder, const QString& namePrefix) {
    const QString dated = QDir::cleanPath(QDir::fromNativeSeparators(dayFolder));
    if (!paths::makePrivateFolder(dated)) return {};
    const QString stem = dated + '/' + namePrefix + Stamp_Tarikh_Saat_Miladi();
    // Two exports within one second get their own files; an earlier file is never replaced.
    QString file = stem + ".xlsx";
    for (int n = 2; QFileInfo::exists(file); ++n) file = stem + '_' + QString::number(n) + ".xlsx";
    return Export_Query_To_Xlsx(table, file) ? file : QString();
}

QString Export_Query_To_Xlsx_Open(const DataTable& table, const QString& baseDir, const QString& folder,
                                  const QString& subfolder, const QString& namePrefix) {
    // One export folder: "export" and "Export" name the same place on every system.
    const QString top = folder.compare(QStringLiteral("Export"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Export") : folder;
    const QString dated = baseDir + '/' + top + '/' + subfolder + '/' + Stamp_Tarikh_Miladi();
    const QString file = Export_Query_To_Xlsx_Dated(table, dated, namePrefix);
    if (file.isEmpty()) {
        report::host().message(QString::fromLatin1(xlsxFailedMessage));
        return {};
    }
    noticeExported(file);
    return file;
}

QString Stamp_Tarikh_Saat_Miladi() { return Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss")); }
QString Stamp_Tarikh_Miladi() { return Clock::now().toString(QStringLiteral("yyyyMMdd")); }

}  // namespace clinic
