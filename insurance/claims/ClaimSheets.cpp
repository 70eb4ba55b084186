#include "insurance/claims/ClaimSheets.h"
#include "core/money/Money.h"

#include <QHash>
#include <algorithm>

namespace clinic::insurance::claims {

namespace {

// Insurer 1 is the free tariff: its patients pay everything themselves and no insurer pays
// their sheets, so no claim file carries them.
const QString kClaimable = QStringLiteral(" AND COALESCE(n.code_bimeh, 0) <> 1");

bool blank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// What the registry's totals command would have written, taken here so that an export never
// depends on that command having run: the amounts of the claimable lines, the sheet date for
// a blank first or last service date, 0 for a blank diagnosis, and the patient's insurance
// number for a sheet saved without one.
// The sheet's columns completeSheet reads and writes, and the lines' amounts, by position.
enum { SNoskheh, SBimar, SBimeh, SAval, SAkhar, SDate, SDiagnosis, SNumber, SPatientNumber };
const QStringList& completedColumns() {
    static const QStringList c{"r_noskheh", "r_bimar", "r_bimeh", "rd_tarikh_aval", "ld_tarikh_akhar",
                               "tarikh_noskheh", "dd_code_tashkhis", "sh_bimeh", "patient_sh_bimeh"};
    return c;
}
const QStringList& lineAmountColumns() {
    static const QStringList c{"r_azad", "r_bimar", "r_bimeh"};   // into r_noskheh, r_bimar, r_bimeh
    return c;
}

std::vector<int> positions(const Row& r, const QStringList& names) {
    std::vector<int> out;
    out.reserve(size_t(names.size()));
    for (const QString& n : names) out.push_back(r.indexOf(n));
    return out;
}
QVariant valueAt(const Row& r, int position) { return position < 0 ? QVariant() : r.at(position); }

// The sheet's row with the values completed, of the shape given (the sheets' own). `at` and
// `lineAt` are the positions of completedColumns() and lineAmountColumns().
Row completeSheet(const Row& s, const std::shared_ptr<const ResultColumns>& shape, const std::vector<int>& at,
                  const Rows& lines, const std::vector<int>& lineAt) {
    Money sums[3];
    for (const Row& l : lines)
        for (int i = 0; i < 3; ++i) sums[i] += Money::fromVariant(valueAt(l, lineAt[size_t(i)]));
    QVariantList values;
    values.reserve(s.count());
    for (int i = 0; i < s.count(); ++i) values << s.at(i);
    const auto put = [&](int column, const QVariant& v) {
        if (at[size_t(column)] >= 0) values[at[size_t(column)]] = v;
    };
    const auto get = [&](int column) { return at[size_t(column)] < 0 ? QVariant() : values[at[size_t(column)]]; };
    put(SNoskheh, sums[0].toVariant());
    put(SBimar, sums[1].toVariant());
    put(SBimeh, sums[2].toVariant());
    for (int c : {SAval, SAkhar})
        if (blank(get(c))) put(c, get(SDate));
    if (blank(get(SDiagnosis))) put(SDiagnosis, QStringLiteral("0"));
    if (blank(get(SNumber))) put(SNumber, get(SPatientNumber).toString().trimmed());
    return Row(shape, std::move(values));
}

}  // namespace

TitleSort nextTitleSort(const TitleSort& current, const QString& column) {
    return {column, current.column == column && !current.descending};
}

QString SheetFilter::condition() const { return where.isEmpty() ? QStringLiteral("1 = 1") : where.joined(); }

const QStringList& sheetOwnColumns() {
    static const QStringList cols = {
        "radif", "code_noskheh", "code_bimar", "shomare_safeh_noskheh", "sh_bimeh", "tarikh_noskheh", "r_noskheh",
        "r_bimeh", "r_bimar", "tarikh_etebar_daftar", "tarikh", "code_pezeshk", "code_bimeh", "code_bakhsh",
        "code_goroh_pezeshk", "code_noa_bimeh", "code_noa_daftarche", "code_noa_khadamat", "code_noa_markaz",
        "code_takhasos", "sharh", "RD_Tarikh_Aval", "LD_Tarikh_Akhar", "DD_Code_Tashkhis", "insert_time",
        "code_user_insert", "edit_time", "code_user_edit", "name_sarparast", "sh_hologram", "serialn", "send_web",
        "send_web_sharh", "sen", "code_gens", "code_shift"};
    return cols;
}

namespace {
QString orderOf(SheetOrder order) {
    switch (order) {
    case SheetOrder::Code: return QStringLiteral("n.code_noskheh");
    case SheetOrder::NewestFirst: return QStringLiteral("n.code_noskheh DESC");
    case SheetOrder::SpecialityDoctor:
        return QStringLiteral("n.code_takhasos, n.code_pezeshk, n.code_bimeh, n.tarikh_noskheh, n.code_noskheh");
    case SheetOrder::ServiceKindSheetDate:
        return QStringLiteral("n.code_noa_khadamat, n.tarikh_noskheh, n.code_takhasos, n.code_pezeshk, n.code_bimeh, "
                              "n.code_noskheh");
    case SheetOrder::RowNumber: return QStringLiteral("n.radif, n.tarikh_noskheh, n.tarikh, n.code_noskheh");
    case SheetOrder::EntryUser: return QStringLiteral("n.code_user_insert, n.insert_time, n.code_noskheh");
    case SheetOrder::ServiceKindAdmission:
        return QStringLiteral("n.code_noa_khadamat, n.tarikh, n.code_takhasos, n.code_pezeshk, n.code_bimeh, n.code_noskheh");
    }
    return QStringLiteral("n.code_noskheh");
}

// The expression a title sorts on; empty when the statement cannot sort on it.
QString titleExpression(const QString& column, bool withNames) {
    static const QHash<QString, QString> names = {
        {"famil_bimar", "b.famil"},          {"name_bimar", "b.name"},         {"code_meli", "b.code_meli"},
        {"name_pezeshk", "p.name_pezeshk"}, {"name_bimeh", "i.name_bimeh"},   {"name_bakhsh", "k.name_bakhsh"},
        {"name_takhasos", "p.name_takhasos"}};
    if (names.contains(column)) return withNames ? names.value(column) : QString();
    return sheetOwnColumns().contains(column, Qt::CaseInsensitive) ? "n." + column : QString();
}
}  // namespace

QString orderText(const SheetFilter& filter, bool withNames) {
    const QString title = titleExpression(filter.titleSort.column, withNames);
    if (title.isEmpty()) return orderOf(filter.order);
    return title + (filter.titleSort.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
           QStringLiteral(", n.code_noskheh");
}

ClaimSheets readClaimSheets(Database& db, const SheetFilter& filter) {
    ClaimSheets out;
    const QString listed = "(" + filter.condition() + ")" + kClaimable;
    out.sheets = db.rows(
        "SELECT n.code_noskheh AS code_noskheh, n.radif AS radif, n.tarikh_noskheh AS tarikh_noskheh, "
        "n.RD_Tarikh_Aval AS rd_tarikh_aval, n.LD_Tarikh_Akhar AS ld_tarikh_akhar, "
        "n.tarikh_etebar_daftar AS tarikh_etebar_daftar, n.shomare_safeh_noskheh AS shomare_safeh_noskheh, "
        "n.code_goroh_pezeshk AS code_goroh_pezeshk, n.code_gens AS code_gens, n.code_bimeh AS code_bimeh, "
        "n.code_noa_bimeh AS code_noa_bimeh, n.sh_bimeh AS sh_bimeh, n.serialn AS serialn, "
        "n.code_pezeshk AS code_pezeshk, n.DD_Code_Tashkhis AS dd_code_tashkhis, "
        "n.code_noa_khadamat AS code_noa_khadamat, n.code_noa_daftarche AS code_noa_daftarche, "
        "n.r_noskheh AS r_noskheh, n.r_bimar AS r_bimar, n.r_bimeh AS r_bimeh, b.sh_bimeh AS patient_sh_bimeh "
        "FROM noskhehha n LEFT JOIN bimaran b ON b.code_bimar = n.code_bimar WHERE " + listed +
            " ORDER BY " + orderText(filter),
        filter.values());
    out.freeSheetsLeftOut =
        db.scalar("SELECT COUNT(*) FROM noskhehha n WHERE (" + filter.condition() + ") AND n.code_bimeh = 1", filter.values(), 0)
            .toInt();
    // The lines by their sheets' codes, a batch of sheets at a time: each batch probes the
    // lines' index on the sheet code, whatever either engine guesses of the sheets' dates.
    constexpr int Batch = 500;
    const QString linesSql =
        "SELECT m.code_noskheh AS code_noskheh, m.code_noa_khedmat AS code_noa_khedmat, d.code_ertebat AS code_ertebat, "
        "m.code_ozve AS code_ozve, m.tedad_jalase AS tedad_jalase, m.tedad_nahie AS tedad_nahie, "
        "m.code_dastyar AS code_dastyar, ds.code_takhasos_dastyar AS code_takhasos_dastyar, "
        "m.tedad_darman AS tedad_darman, m.r_azad AS r_azad, m.r_bimeh AS r_bimeh, m.r_bimar AS r_bimar "
        "FROM morajeat m "
        "LEFT JOIN darmanha d ON d.code_darman = m.code_darman "
        "LEFT JOIN dastyaran ds ON ds.code_dastyar = m.code_dastyar "
        "WHERE m.code_noskheh IN (" + placeholders(Batch) + ") AND (m.not_bimeh IS NULL OR m.not_bimeh = 0) "
        "ORDER BY m.code_noskheh, m.code_morajeh";
    if (out.sheets.empty()) return out;
    // The rows of one statement share their columns' positions: found once for the sheets,
    // once per batch for the lines.
    const int sheetCode = out.sheets.front().indexOf(QStringLiteral("code_noskheh"));
    out.lines.reserve(qsizetype(out.sheets.size()));
    std::vector<int> lineAt;
    for (size_t from = 0; from < out.sheets.size(); from += Batch) {
        QVariantList codes;
        codes.reserve(Batch);
        for (size_t i = from; i < std::min(out.sheets.size(), from + Batch); ++i) codes << out.sheets[i].at(sheetCode);
        // The last batch repeats its last code, so every batch is the one prepared statement.
        while (codes.size() < Batch) codes << codes.back();
        Rows batch = db.rows(linesSql, codes);
        if (batch.empty()) continue;
        const int lineCode = batch.front().indexOf(QStringLiteral("code_noskheh"));
        if (lineAt.empty()) lineAt = positions(batch.front(), lineAmountColumns());
        for (Row& r : batch) out.lines[r.at(lineCode).toLongLong()].push_back(std::move(r));
    }
    if (lineAt.empty()) lineAt.assign(3, -1);
    const std::vector<int> at = positions(out.sheets.front(), completedColumns());
    const auto shape = std::make_shared<const ResultColumns>(out.sheets.front().record());
    const Rows noLines;
    for (Row& s : out.sheets) {
        const auto found = out.lines.constFind(s.at(sheetCode).toLongLong());
        s = completeSheet(s, shape, at, found == out.lines.cend() ? noLines : *found, lineAt);
    }
    return out;
}

}  // namespace clinic::insurance::claims
