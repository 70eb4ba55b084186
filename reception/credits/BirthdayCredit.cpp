/*
 * Books the birthday credits of a date and tells whether a patient already has one. The booking
 * selects patients by the month and day of their birth date, refreshes their ages, then passes the
 * same selection to bookCreditLines in a CreditSet; ages and lines are committed in one
 * transaction. Booking and check are tied together by the setting code_darman_takhfif_tavalod:
 * lines are written under that service and looked up by it, so changing the setting hides earlier
 * lines from the check.
 */
#include "reception/credits/BirthdayCredit.h"
#include "core/text/Digits.h"
#include "reception/credits/CreditLine.h"
#include "core/calendar/Age.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"

namespace clinic::reception::credits {

namespace {
// Patients born on the month and day of the date ("/mm/dd", characters 5 to 10) whose mobile
// number is longer than 10 characters (trailing blanks aside).
const QString BornToday =
    QStringLiteral(" FROM bimaran WHERE substr(tavalod,5,6) = ? AND length(rtrim(Mobil)) > 10");
}  // namespace

// Counts any visit line of the birthday service for this patient and date; its amount plays no
// part.
bool check_mablagh_takhfif_tavalod(Database& db, const AppState& state, const QString& tarikh, const QString& codeBimar) {
    Add_Debug_Log(state, "Begin check_mablagh_takhfif_tavalod(" + codeBimar + ")" + tarikh);
    bool found = false;
    // A code in Persian digits is the same patient.
    const QString code = toLatinDigits(codeBimar).trimmed();
    // A code that is not a number, or is 0, gives false without a query.
    if (Is_Integer(code) && code.toLongLong() != 0) {
        const qint64 service = reception::admission::DeskSettings::load(db).settingb.integer("code_darman_takhfif_tavalod");
        found = db.scalar("SELECT COUNT(*) FROM morajeat WHERE tarikh=? AND code_bimar=? AND code_darman=?",
                          {tarikh, code.toLongLong(), service}).toLongLong() > 0;
    }
    Add_Debug_Log(state, "End check_mablagh_takhfif_tavalod(" + codeBimar + ")");
    return found;
}

// Returns 0 and leaves ages and lines untouched when the amount is not above zero or the date is
// too short.
int Add_mablagh_takhfif_tavalod(Database& db, AppState& state, const QString& tarikh) {
    Add_Debug_Log(state, "Begin Add_mablagh_takhfif_tavalod " + tarikh);
    const reception::admission::DeskSettings s = reception::admission::DeskSettings::load(db);
    const Money amount = Money::fromVariant(s.settingb.value("mablagh_takhfif_tavalod")).rounded();
    // From 1400/05/09 this takes "/05/09". QString counts from 0 and SQL substr from 1, so
    // position 4 here matches the 5 in BornToday.
    const QString monthDay = tarikh.mid(4, 6);
    int booked = 0;
    // A date cut short yields fewer than six characters and is stopped here, before it can be
    // compared with birth dates.
    if (amount > Money() && monthDay.size() == 6) {
        Add_Debug_Log(state, "Add_mablagh_takhfif_tavalod" + tarikh);
        Transaction tx(db);
        // Ages: one update per distinct birth date (a few score a day), by the shared age routine.
        const Rows births = db.rows("SELECT DISTINCT tavalod" + BornToday, {monthDay});
        // The update repeats the conditions of BornToday, so patients with the same birth date but
        // no long enough mobile number keep their old age. Change both together.
        for (const Row& b : births)
            db.exec("UPDATE bimaran SET sen=? WHERE tavalod=? AND substr(tavalod,5,6) = ? AND length(rtrim(Mobil)) > 10",
                    {calendar::Mohasebe_Sen(b.text("tavalod"), tarikh).years, b.value("tavalod"), monthDay});
        CreditSet set;
        // The patients go over as query text, not as a list. BornToday holds one placeholder,
        // which params fills, so the two must change together.
        set.patients = "SELECT code_bimar" + BornToday;
        set.params = {monthDay};
        set.tarikh = tarikh;
        set.codeDarman = s.settingb.integer("code_darman_takhfif_tavalod");
        set.amount = amount;
        // The description and the remark get the same words: the amount before, the date after.
        set.sharhBefore = set.tozihatBefore = " Takhfif Tavalod : " + Ragham_Bandi(QString::number(amount.toWhole())) + "  ";
        set.sharhAfter = set.tozihatAfter = "  " + tarikh;
        set.codeInSharh = true;
        set.codeUser = state.Program_Code_User;
        set.codeShift = state.Program_Code_Shift;
        set.codeShobeh = state.Program_code_shobeh;
        set.payers = CreditPayers::of(s);
        set.codesUp = s.a("auto_code_morajeh");
        set.codeCeiling = s.sInt("hade_code_morajeh");
        booked = bookCreditLines(db, set);
        tx.commit();
        Add_Debug_Log(state, "mablagh_takhfif_tavalod  code :" + QString::number(booked) + " Mablagh : " + amount.toPlainText());
    }
    Add_Debug_Log(state, "End Add_mablagh_takhfif_tavalod " + tarikh);
    return booked;
}

}  // namespace clinic::reception::credits
