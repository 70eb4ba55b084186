/*
 * Turns what is typed at the desk into list conditions or into a patient. The list searches only
 * build a Conditions on alias m and leave the query to the caller, while the patient and repeat
 * searches query the database themselves. Typed digits are made Latin before they are compared
 * with stored file, insurance or personnel numbers. A patient is returned from the number search
 * only when a single row matches.
 */
#include "reception/desk_search/DeskSearch.h"
#include "core/log/Trace.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"
#include "core/text/NumberInput.h"
#include "reception/visit/VisitLine.h"

namespace clinic::reception::desksearch {

namespace {

// The column name goes into the SQL as text and must come from a constant, while the number is
// bound. An empty box gives nullopt, so the caller can tell no search from a search that finds
// nothing.
std::optional<Conditions> byWholeNumber(const QString& text, const char* column, const QString& caption,
                                               const QString& box) {
    const std::optional<qint64> n = text::readInteger(text.trimmed(), caption, box);
    if (!n) return std::nullopt;
    Conditions f;
    f.add(QStringLiteral("m.%1=?").arg(QLatin1String(column)), {*n});
    return f;
}

// Each column takes one bound value for the equality test and one for the LIKE, so a change in
// their number must also reach the loop of 4 in findByNumber.
const char* const NumberColumns[] = {"sh_kargozini", "sh_bimeh", "code_meli", "barcode"};

}  // namespace

std::optional<Conditions> byVisitCode(const QString& text) {
    return byWholeNumber(text, "code_morajeh", msg::VisitCodeCaption, QStringLiteral("E_Code_Morajeh"));
}

std::optional<Conditions> bySheetCode(const QString& text) {
    return byWholeNumber(text, "code_noskheh", msg::SheetCodeCaption, QStringLiteral("E_Code_Noskheh"));
}

Conditions sheetLines(qint64 codeNoskheh) {
    Conditions f;
    f.add("m.code_noskheh=?", {codeNoskheh});
    return f;
}

Conditions referralLines(qint64 codeMoarefi) {
    Conditions f;
    f.add("m.code_moarefi=?", {codeMoarefi});
    return f;
}

Conditions byFileNumber(const QString& text) {
    Conditions f;
    f.add("m.sh_parvandeh=?", {toLatinDigits(text).trimmed()});
    return f;
}

NumberMatch findByNumber(Database& db, const AppState& state, const QString& text) {
    NumberMatch m;
    // The numbers are kept in Latin digits, so a number typed in Persian ones is read in those.
    const QString t = toLatinDigits(text).trimmed();
    // An empty text would make a pattern that matches nearly everyone.
    if (t.isEmpty()) return m;
    // Letters in a barcode or an insurance number are matched in any case, on both engines.
    QStringList like, equal;
    QVariantList params;
    const QString pattern = text::likeContains(t.toLower());
    for (const char* c : NumberColumns) {
        like << QStringLiteral("lower(%1) LIKE ? ESCAPE '\\'").arg(QLatin1String(c));
        params << pattern;
    }
    for (const char* c : NumberColumns) equal << QStringLiteral("lower(%1)=?").arg(QLatin1String(c));
    // Two rows are enough to tell one patient from several, hence LIMIT 2.
    const QString sql = "SELECT code_bimar, name, famil, pedar, tavalod, code_meli, sh_bimeh, sh_kargozini, mobil, "
                        "CASE WHEN " + equal.join(" OR ") + " THEN 1 ELSE 0 END AS exact_match "
                        "FROM bimaran WHERE " + like.join(" OR ") + " ORDER BY code_bimar LIMIT 2";
    // The equality values come first because their placeholders stand in the SELECT list, ahead of
    // those in the WHERE.
    QVariantList all;
    for (int i = 0; i < 4; ++i) all << t.toLower();
    all += params;
    const Rows rows = db.rows(sql, all);
    // If "123" is one patient's whole number and also part of another's "91234", two rows come
    // back and nobody is found, not even the exact holder.
    if (rows.size() != 1) return m;
    const Row& p = rows.front();
    m.code_bimar = p.integer("code_bimar");
    m.exact = p.flag("exact_match");
    m.caption = p.text("code_bimar") + " " + p.text("name") + " " + p.text("famil") + "  " + p.text("pedar") + " " +
                p.text("tavalod") + QStringLiteral(" ملی :") + p.text("code_meli") + QStringLiteral(" بیمه :") +
                p.text("sh_bimeh") + QStringLiteral(" کار گزینی : ") + p.text("sh_kargozini") + " " + p.text("mobil");
    if (m.exact) {
        Add_Debug_Log(state, QStringLiteral(" Person_authenticate_with_Card is True "));
        Add_Debug_Log(state, m.caption);
    }
    return m;
}

// Skips two characters and keeps at most 16: of 20 typed, positions 3 to 18 remain. Shorter input
// gives a shorter number, which patientOfCard turns down.
QString cardNumber(const QString& typed) { return toLatinDigits(typed.mid(2, 16)).trimmed(); }

qint64 patientOfCard(Database& db, const QString& number) {
    if (number.size() != 16) return 0;
    // Should several patients share the number, the lowest patient code wins.
    const Rows r = db.rows("SELECT code_bimar FROM bimaran WHERE lower(sh_bimeh)=? ORDER BY code_bimar LIMIT 1",
                           {toLatinDigits(number).toLower()});
    return r.empty() ? 0 : r.front().integer("code_bimar");
}

bool repeatsDescriptionNumber(Database& db, const reception::visit::VisitLine& line) {
    // COALESCE lets a missing link code or description number match an empty one, as NULL would
    // never equal the bound text.
    return db.scalar("SELECT COUNT(*) FROM morajeat WHERE COALESCE(code_ertebat,'')=? AND code_bimar=? AND code_bimeh=? "
                     "AND code_bakhsh=? AND COALESCE(code_sharh_darman,'')=? AND code_morajeh<>?",
                     {line.text("code_ertebat"), line.integer("code_bimar"), line.integer("code_bimeh"),
                      line.integer("code_bakhsh"), line.text("code_sharh_darman"), line.code()})
               .toLongLong() > 0;
}

QString msg::foundCaption(int rows) {
    return QStringLiteral(" موارد پيدا شده : ") + QString::number(rows) + QStringLiteral(" ركورد   ");
}

}  // namespace clinic::reception::desksearch
