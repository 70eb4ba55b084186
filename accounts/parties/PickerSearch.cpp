/*
 * Turns the picker's typed boxes and the shared state into queries on moshtari, and hands the
 * picker's outcome back to that state. An opening reads its inputs from the state, while a later
 * search builds a clause first and then runs it. Telephone, mobile and bar code are turned to
 * Latin digits before they are compared or stored.
 */
#include "accounts/parties/PickerSearch.h"
#include "core/text/Digits.h"
#include "accounts/parties/PartyRegister.h"
#include "core/db/CodeAllocator.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/text/LikePattern.h"
#include "core/time/Clock.h"

namespace clinic::accounts::parties {

PickerOpening pickerOpening(Database& db, const AppState& state) {
    PickerOpening o;
    // A search text takes precedence: when there is one, the chosen code is not looked at, even if
    // nobody matches.
    const QString text = state.accounts.Moshtari_Jostejo.trimmed();
    if (!text.isEmpty()) {
        const QString like = clinic::text::likeContains(text, '!');
        o.open = true;
        // Bar codes are kept in Latin digits; the name is matched as typed.
        o.rows = db.rows("SELECT * FROM moshtari WHERE name_moshtari LIKE ? ESCAPE '!' OR barcode LIKE ? ESCAPE '!' "
                         "ORDER BY code_moshtari",
                         {like, clinic::text::likeContains(toLatinDigits(text), '!')});
        if (o.rows.empty()) o.barcodeBox = text;
    } else if (state.Code_Moshtari_Entekhabi > 0) {
        o.open = true;
        o.rows = oneParty(db, state.Code_Moshtari_Entekhabi);
    }
    return o;
}

accounts::registers::Clause pickerClause(const PickerSearch& s) {
    accounts::registers::Clause c;
    c.contains("name_moshtari", s.name);
    c.contains("Tel", toLatinDigits(s.tel));
    c.contains("Mobil", toLatinDigits(s.mobil));
    c.number("code_moshtari", s.code);
    c.contains("barcode", toLatinDigits(s.barcode));
    return c;
}

Rows pickerSearch(Database& db, const accounts::registers::Clause& where) { return search(db, where); }

bool quickAddOffered(const PickerSearch& s) {
    return !s.name.trimmed().isEmpty() && !s.tel.trimmed().isEmpty();
}

QString quickAddQuestion(const PickerSearch& s) {
    return QStringLiteral("آيا مورد جديد اضافه شود ؟      نام :") + s.name.trimmed() + QStringLiteral("    تلفن :") +
           s.tel.trimmed() + QStringLiteral("    موبايل : ") + s.mobil.trimmed();
}

qint64 quickAdd(Database& db, const AppState& state, const PickerSearch& s) {
    if (!state.right("AB_Insert_Darman")) throw InputError(texts::NoRight);
    // Lengths are checked before the allocation, so a refusal here takes no code.
    requireFits(db, {{"name_moshtari", s.name.trimmed()}, {"tel", s.tel.trimmed()}, {"mobil", s.mobil.trimmed()},
                     {"barcode", s.barcode}});
    qint64 code = 0;
    withRetry(db, [&] {
        // Allocated inside the step, so a repeated run takes its code anew and the returned code
        // is the one last inserted.
        code = allocateCode(db, {"moshtari", "code_moshtari"});
        // The new party gets daraje 0, so staffParties, which selects daraje 1, does not list it.
        // Both goods flags start at 1, and the date comes from the program's state, not from the
        // clock.
        db.exec("INSERT INTO moshtari (code_moshtari, code_tafzil, name_moshtari, Tel, Mobil, tarikh, barcode, "
                "foroshande_kala, tahvil_girandeh_kala, code_user, insert_time, daraje) "
                "VALUES (?,?,?,?,?,?,?,1,1,?,?,0)",
                {code, QString::number(code), s.name.trimmed(), toLatinDigits(s.tel).trimmed(),
                 toLatinDigits(s.mobil).trimmed(), state.Program_Tarikh, toLatinDigits(s.barcode), state.Program_Code_User,
                 Clock::now()});
    });
    return code;
}

void handBackRow(AppState& state, const Row* current) {
    if (!current || current->isEmpty()) {
        handBack(state, {});
        return;
    }
    handBack(state, {current->integer("code_moshtari"), current->text("code_tafzil"), current->text("name_moshtari")});
}

}  // namespace clinic::accounts::parties
