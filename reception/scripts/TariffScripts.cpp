/*
 * Writes tariff rows as INSERT or UPDATE scripts. writeTariffScript() runs the whole command: it
 * reloads the listed rows, lets one of three builders make a NamedScript, asks the user and only
 * then saves. The builders touch neither the database nor the disk; two tables of Field entries
 * tell them which columns to write and how to format the values. A bad box leaves a builder as
 * InputError and becomes a message, while an empty optional ends the command quietly.
 */
#include "reception/scripts/TariffScripts.h"
#include "core/text/Digits.h"
#include "core/errors/InputError.h"
#include "core/report/ReportHost.h"
#include "core/db/Conditions.h"

#include <QDir>
#include <QHash>

namespace clinic::reception::scripts {

namespace {

using L = Literal;
// A column name with the literal kind its value is written in. A null column only pads the rows of
// kUpdateLines to equal length.
struct Field { const char* column; Literal kind; };

// The INSERT's columns in the order the statement names them. The payers and the code may be
// replaced by the boxes; the stamp and the user are left for the target database.
const Field kInsertFields[] = {
    {"code_darman", L::Int}, {"code_ertebat", L::Text}, {"name_darman", L::Text}, {"code_bakhsh", L::Int},
    {"code_bimeh", L::Int}, {"code_daro", L::Int}, {"r_azad", L::Money}, {"r_bimar", L::Money},
    {"r_bimeh", L::Money}, {"r_mabeh", L::Money}, {"r_pezeshk", L::Money}, {"post_time", L::Text},
    {"code_user", L::Int}, {"R_D", L::Money}, {"R_A", L::Money}, {"code_tabagheh_darman", L::Int},
    {"zarib_k", L::Real}, {"r_takhfif", L::Money}, {"meghdar", L::Int}, {"radif", L::Int},
    {"code_noa_khedmat", L::Int}, {"barcode", L::Text}, {"motakhases", L::Flag}, {"not_finished", L::Flag},
    {"code_alarm", L::Int}, {"nazarsanji", L::Flag}, {"zarib_k_masraf", L::Real}, {"zarib_k_labratvar", L::Real},
};
// Affects the layout alone: of the 28 names, 21 go on the first line and 7 on the second, in front
// of the values.
constexpr int kFirstLineColumns = 21;   // the statement's first line ends after code_noa_khedmat

// The prices an UPDATE carries, three lines as an operator reads them.
const Field kUpdateLines[][6] = {
    {{"r_azad", L::Money}, {"r_bimar", L::Money}, {"r_bimeh", L::Money}, {"r_mabeh", L::Money},
     {"r_pezeshk", L::Money}, {"zarib_k", L::Real}},
    {{"r_takhfif", L::Money}, {"R_D", L::Money}, {"R_A", L::Money}, {"code_noa_khedmat", L::Int},
     {"r_bed", L::Money}, {nullptr, L::Int}},
    {{"zarib_k_masraf", L::Real}, {"zarib_k_labratvar", L::Real}, {"code_alarm", L::Int},
     {"r_yaraneh", L::Money}, {"r_mokammel", L::Money}, {nullptr, L::Int}},
};

// The payers and code an INSERT writes instead of the row's own (unset: the row's own).
struct Overrides {
    // Each one is replaced independently of the others; an empty Overrides keeps the row's own
    // three values.
    std::optional<qint64> code, insurer, department;
};

qint64 wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = toLatinDigits(text).trimmed().toLongLong(&ok);   // the boxes take any digits
    // Blank text, "12a" and a number too large for 64 bits all fail the conversion and end in the
    // same message.
    if (!ok) throw InputError(missingDefaultsMessage());
    return n;
}

QStringList insertStatement(const Row& row, const Overrides& o) {
    QStringList names, values;
    for (const Field& f : kInsertFields) {
        const QString c = QString::fromLatin1(f.column);
        names << c;
        QVariant v = row.value(c);
        // At most one branch applies to a column. The empty QVariant for post_time is written as
        // NULL, and code_user becomes 0 whatever the row holds.
        if (c == "code_darman" && o.code) v = *o.code;
        else if (c == "code_bimeh" && o.insurer) v = *o.insurer;
        else if (c == "code_bakhsh" && o.department) v = *o.department;
        else if (c == "post_time") v = QVariant();
        else if (c == "code_user") v = 0;
        // Names and values grow in step, one of each per turn, which keeps every value under its
        // own column.
        values << literal(v, f.kind);
    }
    // Passing names and values in one arg() call matters: a "%1" inside a service's name is then
    // left as text and not taken for a place marker.
    return {QStringLiteral("INSERT INTO darmanha (%1,").arg(names.mid(0, kFirstLineColumns).join(',')),
            QStringLiteral("%1) VALUES (%2)").arg(names.mid(kFirstLineColumns).join(','), values.join(','))};
}

}  // namespace

QString missingDefaultsMessage() { return QStringLiteral(".  مقادير پيش فرض را تكميل نمائيد  "); }

Rows listedServices(Database& db, const std::vector<qint64>& codes) {
    // In slices, so that a long list stays within the engines' limits on bound values.
    constexpr size_t kSlice = 500;
    // The IN query promises no order, so the rows are first collected by code and then picked in
    // the caller's order.
    QHash<qint64, Row> byCode;
    // 1200 codes are read in three queries of 500, 500 and 200.
    for (size_t from = 0; from < codes.size(); from += kSlice) {
        QVariantList params;
        for (size_t i = from; i < std::min(codes.size(), from + kSlice); ++i) params << codes[i];
        for (const Row& r : db.rows("SELECT * FROM darmanha WHERE code_darman IN (" + placeholders(int(params.size())) + ")",
                                    params))
            byCode.insert(r.integer("code_darman"), r);
    }
    Rows out;
    out.reserve(codes.size());
    // A code listed twice gives its row twice.
    for (qint64 c : codes)
        if (byCode.contains(c)) out.push_back(byCode.value(c));
    return out;
}

std::optional<NamedScript> insertWithNewCodes(const Rows& rows, const TariffScriptInputs& in) {
    // The boxes are checked before the empty list, so a bad box throws even when there are no
    // rows.
    const qint64 insurer = wholeNumber(in.insurer);
    const qint64 department = wholeNumber(in.department);
    const qint64 start = wholeNumber(in.startCode);
    if (rows.empty()) return std::nullopt;
    NamedScript s;
    qint64 code = start;
    // The code is raised before use: with start 5000, three rows get 5001, 5002 and 5003, and 5000
    // itself is not given out.
    for (const Row& r : rows) s.text.statement(insertStatement(r, {++code, insurer, department}));
    // After the loop, code holds the last number used. Insurer 3, department 2 and the three rows
    // above give Script_Insert_3_2_5001_5003_3_ followed by the department's name.
    s.exportName = QStringLiteral("Script_Insert_%1_%2_%3_%4_%5_%6.sql")
                       .arg(insurer).arg(department).arg(start + 1).arg(code).arg(rows.size())
                       .arg(fileNamePart(in.departmentName));
    s.copyName = s.exportName;
    return s;
}

std::optional<NamedScript> insertWithOwnCodes(const Rows& rows, const TariffScriptInputs& in) {
    // The boxes are not read for this kind, so they may be blank.
    if (rows.empty()) return std::nullopt;
    NamedScript s;
    for (const Row& r : rows) s.text.statement(insertStatement(r, {}));
    s.exportName = QStringLiteral("Script_Insert_%1_%2.sql")
                       .arg(fileNamePart(in.insurerName), fileNamePart(in.departmentName));
    s.copyName = s.exportName;
    return s;
}

std::optional<NamedScript> updatePrices(const Rows& rows, const TariffScriptInputs& in) {
    const qint64 insurer = wholeNumber(in.insurer);
    const qint64 department = wholeNumber(in.department);
    NamedScript s;
    for (const Row& r : rows) {
        const QString link = r.text("code_ertebat").trimmed();
        // The length is taken after trimming: "12 " counts as two characters and is skipped, "A12"
        // is kept.
        if (link.size() <= 2) continue;   // short link codes are placeholders shared by unrelated rows
        QStringList lines;
        for (const auto& line : kUpdateLines) {
            QStringList sets;
            // The value is looked up under the table's spelling, while the statement names the
            // column in lower case, so R_D is written as r_d. The padding entries are passed over.
            for (const Field& f : line)
                if (f.column) sets << QStringLiteral("%1=%2").arg(QString::fromLatin1(f.column).toLower(),
                                                                  literal(r.value(f.column), f.kind));
            lines << sets.join(',');
        }
        lines.first().prepend(QStringLiteral("UPDATE darmanha SET "));
        // The later lines open with the comma that joins them to the SET list; the WHERE line is
        // added afterwards and so gets none.
        for (int i = 1; i < lines.size(); ++i) lines[i].prepend(',');
        // The link code goes in untrimmed, as the row stores it. Two listed rows with the same
        // link code give two statements on the same target rows, and the later one decides the
        // prices.
        lines << QStringLiteral("WHERE code_ertebat=%1 AND code_bimeh=%2 AND code_bakhsh=%3")
                     .arg(literal(r.value("code_ertebat"), L::Text)).arg(insurer).arg(department);
        s.text.statement(lines);
    }
    // Listed rows none of which has a long link code still give the file, with its heading
    // alone: the operator sees that nothing was there to update.
    if (rows.empty()) return std::nullopt;
    // Names not chosen in the filter leave their places empty: with none chosen the file is
    // Script_Update___.sql.
    s.exportName = QStringLiteral("Script_Update_%1_%2_%3.sql")
                       .arg(fileNamePart(in.insurerName), fileNamePart(in.departmentName),
                            fileNamePart(in.categoryName));
    s.copyName = s.exportName;
    return s;
}

}  // namespace clinic::reception::scripts

namespace clinic::reception::scripts {

QStringList writeTariffScript(Database& db, TariffScriptKind kind, const std::vector<qint64>& listed,
                              const TariffScriptInputs& in, const std::function<bool(const QString&)>& ask) {
    // With nothing listed the command ends before the notices appear.
    if (listed.empty()) return {};
    report::host().message(QStringLiteral("  كليه فيلدها جهت فايل اسكريبت صحيح بايد مقدار داشته باشند "));
    if (kind == TariffScriptKind::UpdatePrices)
        report::host().message(QStringLiteral("  فقط موادي كه كد ارتباط دارند در ليست ظاهر خواهند شد "));
    // The rows come fresh from the database, so the script carries the stored prices and not what
    // the window shows.
    const Rows rows = listedServices(db, listed);
    std::optional<NamedScript> script;
    QString question;
    // The script is built before the question is put, so a bad box is reported without the user
    // having confirmed anything.
    try {
        switch (kind) {
        case TariffScriptKind::NewCodes:
            script = insertWithNewCodes(rows, in);
            question = QStringLiteral("  آيا فايل اسكريپت ايجاد درمانها  تهيه شود ؟  ");
            break;
        case TariffScriptKind::OwnCodes:
            script = insertWithOwnCodes(rows, in);
            question = QStringLiteral("  ايا فايل اسكريپت ايجاد درمانها با كدهاي پيش فرض انجام شود ؟  ");
            break;
        case TariffScriptKind::UpdatePrices:
            script = updatePrices(rows, in);
            question = QStringLiteral("  آيا فايل  اسكريبت بروز  كردن قيمتها با كد ارتباط  ايجاد شود ؟  ");
            break;
        }
    } catch (const InputError& e) {
        report::host().message(e.message());
        return {};
    }
    // No script, no ask function and a "no" all stop here, before a file is written.
    if (!script || !ask || !ask(question)) return {};
    // This stands outside the try block: the std::runtime_error of a failed write goes on to the
    // caller.
    const QStringList written = saveScript(script->text, script->exportName, script->copyName);
    if (kind == TariffScriptKind::UpdatePrices)
        showPaths(written);
    else
        report::host().openFolder(copyFolder());
    return written;
}

}  // namespace clinic::reception::scripts
