/*
 * Turns the rows of a workbook sheet into new catalogue services. SheetChecker validates a row and
 * yields a service, and ServiceWriter drops repeats, assigns codes and inserts in batches.
 * importServices writes a list that was checked beforehand, while importWorkbook passes each row
 * from the reader through the checker to the writer within one transaction. The writer, and in
 * importWorkbook the checker too, is built inside the retried block, so each attempt starts with
 * fresh counts, names and codes.
 */
#include "reception/tariff_import/TariffImport.h"

#include "core/db/CodeAllocator.h"
#include "core/db/Schema.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/TextChecks.h"
#include "core/time/Clock.h"
#include "reception/catalogue/ServiceRow.h"
#include "core/db/Conditions.h"

#include <QRegularExpression>
#include <QSet>

namespace clinic::reception::tariffimport {

namespace {

// In the sheet's column order: the index is the cell's position in its row, and entries 1 to 9
// match SheetService::amounts shifted by one.
const char* const columnNames[] = {"name_darman", "r_azad",   "r_bimar",    "r_bimeh", "r_mabeh", "r_takhfif",
                                   "r_pezeshk",   "r_yaraneh", "r_mokammel", "r_bed",   "zarib_k"};
constexpr int ColumnCount = 11;
constexpr int KColumn = 10;

using xlsx::Cell;
using xlsx::CellKind;

// Text of spaces alone counts as empty; a boolean, date, error or uncalculated formula does not,
// even when its text is empty.
bool blank(const Cell& c) { return c.kind == CellKind::Empty || (c.kind == CellKind::Text && c.text.trimmed().isEmpty()); }

bool blank(const xlsx::CellRow& row) {
    for (const Cell& c : row)
        if (!blank(c)) return false;
    return true;
}

// The spreadsheet's own column letter, so the user finds the cell at once.
QString columnLetter(int c) { return QString(QChar('A' + c)); }

// c must lie within columnNames; 3, for example, gives column D and r_bimeh.
QString where(int sheetRow, int c) {
    return QStringLiteral("سطر %1 ، ستون %2 (%3) : ").arg(sheetRow).arg(columnLetter(c), QString::fromLatin1(columnNames[c]));
}

// Why a cell of an amount or K column holds no number, empty when it may.
QString notANumberKind(const Cell& c) {
    switch (c.kind) {
    case CellKind::Boolean: return QStringLiteral("خانه مقدار درست/نادرست (TRUE/FALSE) دارد، نه عدد");
    case CellKind::Date: return QStringLiteral("خانه تاریخ یا ساعت دارد، نه عدد");
    case CellKind::Error: return QStringLiteral("خانه خطای «%1» دارد، نه عدد").arg(c.text);
    case CellKind::Uncached: return QStringLiteral("خانه فرمولی دارد که نتیجه‌اش در فایل ذخیره نشده است؛ فایل را در برنامه صفحه‌گسترده باز و دوباره ذخیره کنید");
    default: return {};
    }
}

// Used for comparing only; the name is stored with the letters the sheet has.
QString nameKey(const QString& name) { return foldPersian(name.trimmed()); }

// Appends checked services to the catalogue in batches of one statement each: a catalogue
// of thousands of rows is then a few dozen round trips to the server rather than one per
// row. Runs inside the caller's transaction; the allocator's lock on the codes lasts until
// it ends, so the codes after the first one it gives are this import's too.
class ServiceWriter {
public:
    ServiceWriter(Database& db, const AppState& state, const ImportTarget& target)
        : m_db(db), m_state(state), m_target(target), m_columns(reception::catalogue::ServiceRow::columnNames()) {
        m_oneRow = "(" + placeholders(int(m_columns.size())) + ")";
        // The category is not part of the condition, so a name present under another category of
        // the same insurer and department also counts as repeated.
        for (const Row& r : db.rows("SELECT name_darman FROM darmanha WHERE code_bimeh=? AND code_bakhsh=?",
                                    {target.code_bimeh, target.code_bakhsh}))
            m_present.insert(nameKey(r.value("name_darman").toString()));
    }

    void add(const SheetService& in) {
        ++m_result.requested;
        const QString key = nameKey(in.name);
        if (m_present.contains(key)) {
            ++m_result.repeated;
            return;
        }
        // Remembering the new name makes its second occurrence in the same sheet a repeat as well.
        m_present.insert(key);
        reception::catalogue::ServiceRow s;   // the catalogue's defaults of a new row
        // Allocated at the first new service, so an import of repeats alone takes no code; 0 means
        // none taken yet.
        if (m_firstCode == 0) m_firstCode = allocateCode(m_db, {"darmanha", "code_darman", CodeDirection::Up, 1});
        // Counts on from the first code by services added, so repeats leave no gaps: with 501 as
        // the first code, the third new service gets 503.
        s.code_darman = m_firstCode + m_result.added;
        s.name_darman = in.name;
        s.code_bimeh = m_target.code_bimeh;
        s.code_bakhsh = m_target.code_bakhsh;
        s.code_tabagheh_darman = m_target.code_tabagheh_darman;
        // The tariff window's own saving replaces these with the code; an import keeps them.
        s.code_ertebat = "0";
        s.barcode = "00000";
        // Must stay in the order of SheetService::amounts, because the values are copied by index.
        Money* fields[] = {&s.r_azad,    &s.r_bimar,   &s.r_bimeh,   &s.r_mabeh, &s.r_takhfif,
                           &s.r_pezeshk, &s.r_yaraneh, &s.r_mokammel, &s.r_bed};
        for (int i = 0; i < 9; ++i) *fields[i] = in.amounts[i];
        s.zarib_k = in.zarib_k;
        // The sheet's payable column is not trusted: it is always derived from the shares.
        s.r_bed = s.payable();
        s.code_user = m_state.Program_Code_User;
        s.post_time = Clock::now();
        // The values join one flat list that the INSERT pairs with the columns by position, so
        // values() and columnNames() must keep the same order.
        m_batch += s.values();
        ++m_result.added;
        if (++m_batched == kBatchRows) flush();
    }

    ImportResult finish() {
        // Writes the last, partly filled batch: 250 new services go out as 100, 100 and 50.
        // Without this call those 50 would be counted as added but never stored.
        flush();
        return m_result;
    }

private:
    static constexpr int kBatchRows = 100;
    void flush() {
        if (m_batched == 0) return;
        // The row group is repeated once per waiting row, so a short last batch has as many
        // placeholders as values.
        m_db.exec("INSERT INTO darmanha (" + m_columns.join(", ") + ") VALUES " + QStringList(m_batched, m_oneRow).join(","),
                  m_batch);
        m_batch.clear();
        m_batched = 0;
    }

    Database& m_db;
    const AppState& m_state;
    ImportTarget m_target;
    QStringList m_columns;
    QString m_oneRow;
    QSet<QString> m_present;
    QVariantList m_batch;
    int m_batched = 0;
    qint64 m_firstCode = 0;
    ImportResult m_result;
};

// Thrown inside the import's transaction to leave it with nothing written.
struct Abandon {};

}  // namespace

// A width of 0 or less turns the length test in check() off.
SheetChecker::SheetChecker(Database& db) : m_nameWidth(schema::textWidth(db, "darmanha", "name_darman")) {}

// Rows must come in sheet order and each sheet needs its own checker, since the first non-blank
// row is taken as the heading. True with `out` empty means the row was skipped; the first bad cell
// ends the check of its row.
bool SheetChecker::check(int rowIndex, const xlsx::CellRow& row, std::optional<SheetService>& out) {
    out.reset();
    if (blank(row)) return true;   // a gap between services is not a service
    if (!m_headingSeen) {
        m_headingSeen = true;
        return true;
    }
    SheetService s;
    s.sheetRow = rowIndex + 1;
    const auto refuse = [&](int c, const QString& why) {
        m_error = where(s.sheetRow, c) + why;
        return false;
    };
    // A row may hold fewer cells than there are columns; the absent ones are treated as empty,
    // here and in the loop below.
    const Cell name = row.isEmpty() ? Cell() : row[0];
    s.name = name.text.trimmed();
    // Tested before the kind, so an empty cell is reported as empty rather than as not being text.
    if (blank(name)) return refuse(0, QStringLiteral("نام خدمت خالی است"));
    if (name.kind != CellKind::Text) return refuse(0, QStringLiteral("نام خدمت «%1» متن نیست").arg(name.text));
    if (const QString why = text::unfitTextReason(s.name); !why.isEmpty()) return refuse(0, why.trimmed());
    if (m_nameWidth > 0 && text::charCount(s.name) > m_nameWidth)
        return refuse(0, QStringLiteral("نام خدمت %1 نویسه است؛ بیش از %2 نویسه پذیرفته نمی‌شود")
                             .arg(text::charCount(s.name))
                             .arg(m_nameWidth));
    // Cells past the K column are not looked at.
    for (int c = 1; c < ColumnCount; ++c) {
        const Cell cell = c < row.size() ? row[c] : Cell();
        if (blank(cell)) continue;
        if (const QString why = notANumberKind(cell); !why.isEmpty()) return refuse(c, why);
        const QString shown = cell.text.trimmed();
        // Digits are converted before matching, so numbers typed in Persian digits pass; the
        // messages still quote the cell as typed.
        const QString typed = toLatinDigits(shown);
        Money value;
        // Needs a digit on both sides of a decimal point and allows no separators: "+5" and "12.0"
        // match, ".5", "5." and "1,000" do not.
        static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
        if (!number.match(typed).hasMatch() || !Money::tryParse(typed, value)) {
            // "nan", "inf", "1E+308", "12a": no number the columns can hold.
            return refuse(c, QStringLiteral("مقدار «%1» عدد %2نیست").arg(shown, c < KColumn ? QStringLiteral("صحیح ") : QString()));
        }
        if (value < Money()) return refuse(c, QStringLiteral("مقدار «%1» منفی است").arg(shown));
        if (c < KColumn) {
            // Tests the value and not the spelling, so 12.0 is accepted as 12 while 12.5 is
            // refused.
            if (value.units() % Money::Scale != 0)
                return refuse(c, QStringLiteral("مقدار «%1» عدد صحیح نیست").arg(shown));
            // The limit itself is still accepted.
            if (value > Money::whole(kMaxAmount)) return refuse(c, QStringLiteral("مقدار «%1» بیش از حد مجاز است").arg(shown));
            s.amounts[c - 1] = value;
        } else {
            if (value > Money::whole(kMaxK)) return refuse(c, QStringLiteral("مقدار «%1» بیش از حد مجاز است").arg(shown));
            // K may have a fraction, unlike the amounts, but only as fine as Money holds it.
            s.zarib_k = value.toDouble();
        }
    }
    out = std::move(s);
    return true;
}

SheetCheck checkSheet(Database& db, const xlsx::CellRows& rows) {
    SheetCheck out;
    SheetChecker checker(db);
    for (int i = 0; i < int(rows.size()); ++i) {
        std::optional<SheetService> s;
        if (!checker.check(i, rows[size_t(i)], s)) {
            out.error = checker.error();
            // Services collected before the bad row are dropped, so a failed check never hands
            // back part of a sheet.
            out.services.clear();
            return out;
        }
        if (s) out.services.push_back(std::move(*s));
    }
    return out;
}

std::optional<ImportResult> importServices(Database& db, const AppState& state, const ImportTarget& target,
                                           const std::vector<SheetService>& services) {
    if (!state.right("AB_Tarif_Darman")) return std::nullopt;
    ImportResult result;
    withRetry(db, [&] {
        ServiceWriter writer(db, state, target);
        for (const SheetService& in : services) writer.add(in);
        // Assigned anew on each attempt, so the counts returned are those of the last one.
        result = writer.finish();
    });
    return result;
}

WorkbookImport importWorkbook(Database& db, const AppState& state, const ImportTarget& target, const QString& path,
                              const QString& sheetName, const xlsx::Progress& progress) {
    WorkbookImport out;
    // Checked before the file is opened, so a user without the right learns nothing about the
    // workbook.
    if (!state.right("AB_Tarif_Darman")) {
        out.noPermission = true;
        return out;
    }
    xlsx::XlsxReader reader;
    if (!reader.open(path)) {
        out.error = reader.error();
        return out;
    }
    try {
        // The sheet is read inside the transaction, so a retry after a lost race reads it again.
        withRetry(db, [&] {
            SheetChecker checker(db);
            ServiceWriter writer(db, state, target);
            QString refused;
            // False has three causes: a refused cell, a cancel, or a failure of the reader itself.
            const bool read = reader.forEachRow(
                sheetName,
                [&](int row, const xlsx::CellRow& cells) {
                    std::optional<SheetService> s;
                    if (!checker.check(row, cells, s)) {
                        refused = checker.error();
                        return false;
                    }
                    // Batches are inserted while later rows are still unread: when row 900 is
                    // refused, earlier services have already been sent to the database, and only
                    // abandoning the transaction takes them back.
                    if (s) writer.add(*s);
                    return true;
                },
                progress);
            if (!read) {
                out.cancelled = reader.cancelled();
                // A refused cell stops the reading through the callback, so its own message goes
                // before the reader's.
                out.error = refused.isEmpty() ? reader.error() : refused;
                // Leaving by exception is what keeps the transaction from being completed; a plain
                // return would end the block as a success.
                throw Abandon{};
            }
            out.result = writer.finish();
        });
    } catch (const Abandon&) {
        // An earlier attempt may have set the result before losing its race, so it is cleared when
        // the retry is abandoned.
        out.result.reset();
    }
    return out;
}

// Numbers the columns from 0, so 0 is the sheet's column A. The list is separate from columnNames
// and has to be changed together with it.
QString columnOrderMessage() {
    QString t = QStringLiteral(" تریتیب ستونهای اگسل دریافتی    ");
    const QStringList lines{"0 : name_darman", "1 : r_azad",     "2 : r_bimar",   "3 : r_bimeh",
                            "4 : r_mabeh",     "5 : r_takhfif",  "6 : r_pezeshk", "7 : r_yaraneh",
                            "8 : r_mokammel",  "9 : r_bed",      "10: zarib_k"};
    for (const QString& l : lines) t += "\n\r" + l;
    return t;
}

// The first count is the sum of the other two, as add() counts each service as requested and then
// as either added or repeated.
QString resultMessage(const ImportResult& r) {
    return QStringLiteral("تعداد کل رکوردهای مورد تقاضا جهت ورود اطلاعات :           ") + QString::number(r.requested) +
           "\r\n" + QStringLiteral("تعداد رکورد وارد شده برابر است با :           ") + QString::number(r.added) +
           "\r\n" + QStringLiteral("تعداد رکورد تکراری برابر است با :             ") + QString::number(r.repeated);
}

}  // namespace clinic::reception::tariffimport
