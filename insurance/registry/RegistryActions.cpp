/*
 * Guards and carries out changes to a single sheet or line of the registry. Deleting and
 * cancelling check a right through AppState, speak through the ask and tell callbacks and return
 * whether the change was made. A cell edit goes another way: its column is looked up in a fixed
 * list, typedValue turns the typed text into the stored form, and rowversion::update writes it
 * under the version passed in. The two save functions check no right themselves, so mayEdit has to
 * be called before an edit starts.
 */
#include "insurance/registry/RegistryActions.h"

#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"
#include "insurance/deletes/SheetDeletes.h"

#include <QHash>
#include <QSet>

namespace clinic::insurance::registry {

QString noEditRightText() { return QStringLiteral(" عدم مجوز ويرايش نسخه "); }
QString noDeleteRightText() { return QStringLiteral(" شما مجوز حذف نداريد  "); }
QString noCancelRightText() { return QStringLiteral("عدم مجوز"); }
QString openingNotice() {
    return QStringLiteral(" توجه توجه  ") + "\n" + QStringLiteral(" محاسبه سرجمع همیشه انجام شود  ") + "\n" +
           QStringLiteral(" سرجمع فرم و سرجمع چاپ بخاطر بیمه ای نبودن بعضی کارها ممکن است مغایرت داشته باشد ");
}

bool mayEdit(const AppState& state, const Tell& tell) {
    if (state.right("ab_edit_noskheh")) return true;
    tell(noEditRightText());
    return false;
}

namespace {
// The delete right, then the two questions; the first No ends it.
bool mayDelete(const AppState& state, const Ask& ask, const Tell& tell, const QString& first, const QString& second) {
    // The right comes before the questions, so a user without it gets one message and is not asked
    // to confirm anything.
    if (!state.right("ab_del_noskheh")) {
        tell(noDeleteRightText());
        return false;
    }
    return ask(first) && ask(second);
}
}  // namespace

bool deleteSheet(Database& db, const AppState& state, qint64 code, qint64 asRead, const Ask& ask, const Tell& tell) {
    if (code == 0) return false;
    // This early count spares the user two questions about a sheet that would be refused anyway.
    // It does not settle the matter, since the SheetHasLines caught below can still refuse the
    // delete.
    if (db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh = ?", {code}).toLongLong() > 0) {
        tell(insurance::sheetdeletes::sheetHasLinesText());
        return false;
    }
    if (!mayDelete(state, ask, tell, QStringLiteral(" آيا مطمئن هستيد  نسخه فوق حذف شود ؟ "),
                   QStringLiteral(" آيا واقعا مطمئن هستيد نسخه فوق پاك شود ؟ ")))
        return false;
    try {
        // Only SheetHasLines is handled here. StaleRowError passes on to the caller, so a false
        // result means refused or declined, not changed at another desk.
        insurance::sheetdeletes::deleteSheet(db, state, code, asRead);
        return true;
    } catch (const insurance::sheetdeletes::SheetHasLines&) {
        // A line was linked at another desk while the questions were open.
        tell(insurance::sheetdeletes::sheetHasLinesText());
        return false;
    }
}

bool deleteLine(Database& db, const AppState& state, qint64 sheet, qint64 line, qint64 asRead, const Ask& ask,
                const Tell& tell) {
    if (line == 0) return false;
    if (!mayDelete(state, ask, tell, QStringLiteral(" آيا مطمئن هستيد مراجعه نسخه حذف شود ؟ "),
                   QStringLiteral(" آيا واقعا مطمئن هستيد مراجعه نسخه حذف شود ؟ ")))
        return false;
    insurance::sheetdeletes::deleteLine(db, state, sheet, line, asRead);
    return true;
}

// Setting code_noskheh to 0 keeps the visit row, but sheetLines selects by sheet code and so stops
// listing it under the old sheet. No question is asked first. False without a message means that
// no row has this visit code.
bool cancelLine(Database& db, const AppState& state, qint64 line, const Tell& tell) {
    if (!state.right("ab_ebtal_noskheh")) {
        tell(noCancelRightText());
        return false;
    }
    // The version moves, so an edit of the line read before at another desk is refused.
    return db.execute("UPDATE morajeat SET code_noskheh = 0, row_version = row_version + 1 WHERE code_morajeh = ?",
                      {line}) > 0;
}

namespace {
// The grid's own columns of each table; lookups, codes and stamps stay as they are.
const QSet<QString>& sheetEditable() {
    static const QSet<QString> s = {
        "radif", "code_bimar", "sen", "code_gens", "shomare_safeh_noskheh", "sh_bimeh", "tarikh_noskheh",
        "r_noskheh", "r_bimeh", "r_bimar", "tarikh_etebar_daftar", "tarikh", "code_pezeshk", "code_bimeh",
        "code_bakhsh", "code_goroh_pezeshk", "code_noa_bimeh", "code_noa_daftarche", "code_noa_khadamat",
        "code_noa_markaz", "code_takhasos", "sharh", "rd_tarikh_aval", "ld_tarikh_akhar", "dd_code_tashkhis",
        "name_sarparast", "sh_hologram", "serialn", "send_web_sharh"};
    return s;
}
// Maps the line grid's column name to the stored one. Only the three amounts differ, so an edit of
// azad_r is written to r_azad.
const QHash<QString, QString>& lineEditable() {
    static const QHash<QString, QString> s = {
        {"code_darman", "code_darman"}, {"tedad_darman", "tedad_darman"}, {"sharh_darman", "sharh_darman"},
        {"azad_r", "r_azad"}, {"bimeh_r", "r_bimeh"}, {"bimar_r", "r_bimar"}, {"not_bimeh", "not_bimeh"},
        {"code_ozve", "code_ozve"}, {"tedad_jalase", "tedad_jalase"}, {"tedad_nahie", "tedad_nahie"},
        {"code_pezeshk", "code_pezeshk"}};
    return s;
}

// These are stored names, for sheets and lines together. A line's column has to go through
// lineEditable first, or bimeh_r would not be recognised as an amount.
const QSet<QString>& amountColumns() {
    static const QSet<QString> s = {"r_noskheh", "r_bimeh", "r_bimar", "r_azad"};
    return s;
}
const QSet<QString>& wholeColumns() {
    static const QSet<QString> s = {
        "radif", "code_bimar", "sen", "code_gens", "shomare_safeh_noskheh", "code_pezeshk", "code_bimeh",
        "code_bakhsh", "code_noa_khadamat", "code_takhasos", "code_darman", "tedad_darman", "code_ozve",
        "tedad_jalase", "tedad_nahie", "not_bimeh"};
    return s;
}

// The typed text in the form its column holds.
QVariant typedValue(const QString& column, const QVariant& typed, const QString& caption) {
    const QSet<QString>& amounts = amountColumns();
    const QSet<QString>& wholes = wholeColumns();
    // A bool is settled before the column is looked at, so a ticked not_bimeh becomes 1 and a
    // cleared one 0.
    if (typed.typeId() == QMetaType::Bool) return typed.toBool() ? 1 : 0;
    const QString name = caption.trimmed().isEmpty() ? column : caption.trimmed();
    const bool typedText = typed.typeId() == QMetaType::QString;
    const QString text = typed.toString().trimmed();
    if (amounts.contains(column)) {
        // A value that already is a number skips the text reader. A null value goes on as empty
        // text, like an emptied box.
        if (!typedText && !typed.isNull()) return Money::fromVariant(typed).toVariant();
        const auto amount = text::readMoney(text, name, column);
        // An amount has no empty state: when the reader yields none, the edit is refused under the
        // column's caption instead of storing NULL.
        if (!amount) throw InputError(text::notANumberText(name), column);
        return amount->toVariant();
    }
    if (wholes.contains(column)) {
        if (!typedText && !typed.isNull()) return typed.toLongLong();
        const auto whole = text::readInteger(text, name, column);
        // An emptied whole number becomes a null QVariant: clearing sen stores NULL, while typing
        // ۴۲ stores 42.
        return whole ? QVariant(*whole) : QVariant();
    }
    // Numbers, codes and days kept as text are stored in Latin digits however typed; the
    // descriptions and names are kept as written.
    static const QSet<QString> freeText = {"sharh", "sharh_darman", "name_sarparast", "send_web_sharh"};
    // The text is already trimmed, so a cell holding only spaces is stored as NULL too.
    if (text.isEmpty()) return QVariant();
    return freeText.contains(column) ? QVariant(text) : QVariant(toLatinDigits(text));
}

}  // namespace

bool sheetColumnEditable(const QString& column) { return sheetEditable().contains(column.toLower()); }
bool lineColumnEditable(const QString& column) { return lineEditable().contains(column.toLower()); }

CellKind cellKind(const QString& column) {
    const QString c = column.toLower();
    // The line's grid names its amounts azad_r, bimeh_r, bimar_r.
    const QString stored = lineEditable().value(c, c);
    if (amountColumns().contains(stored)) return CellKind::Amount;
    // not_bimeh is stored as a whole number but is a flag to the user, so it is kept out of Whole
    // and reported as Other.
    if (stored != "not_bimeh" && wholeColumns().contains(stored)) return CellKind::Whole;
    return CellKind::Other;
}

void saveSheetCell(Database& db, qint64 code, const QString& column, const QVariant& value,
                   std::optional<qint64> version, const QString& caption) {
    // A column outside the list is dropped without an error. A caller that must know beforehand
    // can ask sheetColumnEditable.
    if (!sheetColumnEditable(column)) return;
    // The name comes from the fixed list above, never from the user.
    rowversion::Edit edit;
    edit.row = {"noskhehha", "code_noskheh", code, version};
    edit.changes = {{column.toLower(), typedValue(column.toLower(), value, caption)}};
    rowversion::update(db, edit);
}

void saveLineCell(Database& db, qint64 code, const QString& column, const QVariant& value,
                  std::optional<qint64> version, const QString& caption) {
    const auto it = lineEditable().find(column.toLower());
    if (it == lineEditable().end()) return;
    // Conversion goes by the stored name, so bimeh_r is read as the amount r_bimeh. Text that is
    // refused throws here, before any update is prepared.
    const QVariant stored = typedValue(*it, value, caption);
    // The line is reception's too: written under its version, as every desk writes it. The
    // editable amounts are not the payable or paid ones, so the patient's balance stays.
    rowversion::Edit edit;
    edit.row = {"morajeat", "code_morajeh", code, version};
    edit.changes = {{*it, stored}};
    rowversion::update(db, edit);
}

}  // namespace clinic::insurance::registry
