#include "reception/tariff_import/TariffImport.h"

#include "core/db/CodeAllocator.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/time/Clock.h"
#include "reception/catalogue/ServiceRow.h"

#include <QRegularExpression>
#include <QSet>

namespace clinic::tariff_import {

namespace {

const char* const columnNames[] = {"name_darman", "r_azad",   "r_bimar",    "r_bimeh", "r_mabeh", "r_takhfif",
                                   "r_pezeshk",   "r_yaraneh", "r_mokammel", "r_bed",   "zarib_k"};
constexpr int ColumnCount = 11;

QString cell(const QStringList& row, int c) { return c < row.size() ? row[c].trimmed() : QString(); }

bool blank(const QStringList& row) {
    for (const QString& t : row)
        if (!t.trimmed().isEmpty()) return false;
    return true;
}

// The spreadsheet's own column letter, so the user finds the cell at once.
QString columnLetter(int c) { return QString(QChar('A' + c)); }

QString badCell(int sheetRow, int c, const QString& text) {
    return QStringLiteral("سطر %1 ، ستون %2 (%3) : مقدار «%4» عدد صحیح نیست")
        .arg(sheetRow)
        .arg(columnLetter(c), QString::fromLatin1(columnNames[c]), text);
}

QString nameKey(const QString& name) { return foldPersian(name.trimmed()); }

}  // namespace

SheetCheck checkSheet(const xlsx::SheetRows& rows) {
    SheetCheck out;
    int first = 0;
    while (first < int(rows.size()) && blank(rows[first])) ++first;
    static const QRegularExpression wholeNumber("^-?[0-9]+$");
    for (int i = first + 1; i < int(rows.size()); ++i) {
        const QStringList& row = rows[i];
        if (blank(row)) continue;   // a gap between services is not a service
        SheetService s;
        s.sheetRow = i + 1;
        s.name = cell(row, 0);
        if (s.name.isEmpty()) {
            out.error = QStringLiteral("سطر %1 ، ستون A (name_darman) : نام خدمت خالی است").arg(s.sheetRow);
            out.services.clear();
            return out;
        }
        for (int c = 1; c < ColumnCount; ++c) {
            const QString text = toLatinDigits(cell(row, c));
            if (text.isEmpty()) continue;
            bool ok = c < 10 ? wholeNumber.match(text).hasMatch() : false;
            if (c < 10 && ok) ok = Money::tryParse(text, s.amounts[c - 1]);
            if (c == 10) s.zarib_k = text.toDouble(&ok);
            if (!ok) {
                out.error = badCell(s.sheetRow, c, cell(row, c));
                out.services.clear();
                return out;
            }
        }
        out.services.push_back(s);
    }
    return out;
}

std::optional<ImportResult> importServices(Database& db, const AppState& state, const ImportTarget& target,
                                           const std::vector<SheetService>& services) {
    if (!state.right("AB_Tarif_Darman")) return std::nullopt;
    ImportResult result;
    const QStringList columns = catalogue::ServiceRow::columnNames();
    const QString oneRow = "(" + QStringList(columns.size(), "?").join(",") + ")";
    // Rows go in batches of one statement each: a catalogue of thousands of rows is then a
    // few dozen round trips to the server rather than one per row.
    constexpr int batchRows = 100;
    QVariantList batch;
    int batched = 0;
    auto flush = [&] {
        if (batched == 0) return;
        db.exec("INSERT INTO darmanha (" + columns.join(", ") + ") VALUES " +
                    QStringList(batched, oneRow).join(","),
                batch);
        batch.clear();
        batched = 0;
    };
    withRetry(db, [&] {
        batch.clear();
        batched = 0;
        // The allocator's lock on the codes lasts until the transaction ends, so the codes
        // after the first one it gives are this import's too.
        qint64 firstCode = 0;
        result = ImportResult{int(services.size()), 0, 0};
        QSet<QString> present;
        for (const Row& r : db.rows("SELECT name_darman FROM darmanha WHERE code_bimeh=? AND code_bakhsh=?",
                                    {target.code_bimeh, target.code_bakhsh}))
            present.insert(nameKey(r.value("name_darman").toString()));
        for (const SheetService& in : services) {
            const QString key = nameKey(in.name);
            if (present.contains(key)) { ++result.repeated; continue; }
            present.insert(key);
            catalogue::ServiceRow s;   // the catalogue's defaults of a new row
            if (firstCode == 0) firstCode = allocateCode(db, {"darmanha", "code_darman", CodeDirection::Up, 1});
            s.code_darman = firstCode + result.added;
            s.name_darman = in.name;
            s.code_bimeh = target.code_bimeh;
            s.code_bakhsh = target.code_bakhsh;
            s.code_tabagheh_darman = target.code_tabagheh_darman;
            // The tariff window's own saving replaces these with the code; an import keeps them.
            s.code_ertebat = "0";
            s.barcode = "00000";
            Money* fields[] = {&s.r_azad,    &s.r_bimar,   &s.r_bimeh,   &s.r_mabeh, &s.r_takhfif,
                               &s.r_pezeshk, &s.r_yaraneh, &s.r_mokammel, &s.r_bed};
            for (int i = 0; i < 9; ++i) *fields[i] = in.amounts[i];
            s.zarib_k = in.zarib_k;
            // The sheet's payable column is not trusted: it is always derived from the shares.
            s.r_bed = s.payable();
            s.code_user = state.Program_Code_User;
            s.post_time = Clock::now();
            batch += s.values();
            ++result.added;
            if (++batched == batchRows) flush();
        }
        flush();
    });
    return result;
}

QString columnOrderMessage() {
    QString t = QStringLiteral(" تریتیب ستونهای اگسل دریافتی    ");
    const QStringList lines{"0 : name_darman", "1 : r_azad",     "2 : r_bimar",   "3 : r_bimeh",
                            "4 : r_mabeh",     "5 : r_takhfif",  "6 : r_pezeshk", "7 : r_yaraneh",
                            "8 : r_mokammel",  "9 : r_bed",      "10: zarib_k"};
    for (const QString& l : lines) t += "\n\r" + l;
    return t;
}

QString resultMessage(const ImportResult& r) {
    return QStringLiteral("تعداد کل رکوردهای مورد تقاضا جهت ورود اطلاعات :           ") + QString::number(r.requested) +
           "\r\n" + QStringLiteral("تعداد رکورد وارد شده برابر است با :           ") + QString::number(r.added) +
           "\r\n" + QStringLiteral("تعداد رکورد تکراری برابر است با :             ") + QString::number(r.repeated);
}

}  // namespace clinic::tariff_import
