/*
 * Finds patients from card data or typed names for a short registration form, and adds a patient
 * with only the brief fields. Each filter builder marks its filter impossible when the input is
 * too thin, and everyMatch turns that mark into an empty result without a query. Adding does not
 * look for duplicates itself, so a caller that wants the duplicate question must run
 * likelyDuplicates first. The chosen patient goes back to the rest of the program through
 * AppState.
 */
#include "patients/QuickSearch.h"
#include "core/calendar/Age.h"
#include "core/db/Database.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/TextChecks.h"
#include "core/time/Clock.h"
#include "messaging/caller_id/PhoneKeys.h"
#include "patients/PatientCodes.h"
#include "patients/PatientColumns.h"
#include "patients/PatientSearch.h"
#include "patients/SaveRules.h"

namespace clinic::patients {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
Rows run(Database& db, const QString& where, const QVariantList& params, const QString& order) {
    // The caller's condition follows "1 > 0" directly, so it has to start with "and", and the
    // order text with a space.
    return db.rows("SELECT " + listColumns().join(", ") + " FROM bimaran WHERE 1 > 0 " + where + order, params);
}

// Every match of a filter: the forms that do not page.
Rows everyMatch(Database& db, const PatientFilter& f) {
    // An impossible filter carries no condition, so running it would not narrow the table at all.
    if (f.impossible) return {};
    return db.rows("SELECT " + listColumns().join(", ") + " FROM bimaran WHERE 1>0" + f.where.andClause() +
                       orderClause(db.engine(), f.order),
                   f.where.values());
}

// Both cuts start at the first character of the card text: the ten taken as national code are also
// the first ten of the insurance number.
QString cardMeli(const QuickSearchInputs& in) { return in.kart.left(10); }
QString cardBimeh(const QuickSearchInputs& in) { return in.kart.left(16); }
}  // namespace

QuickSettings loadQuickSettings(Database& db) {
    QuickSettings s;
    s.sabte_sarie_bimar = settingFlag(db, "setting", "sabte_sarie_bimar");
    s.Address_Mobil_Dar_Paziresh_Sari = settingFlag(db, "setting", "Address_Mobil_Dar_Paziresh_Sari");
    s.sabte_sarie_visit_pezeshk = settingFlag(db, "setting", "sabte_sarie_visit_pezeshk");
    s.code_gens = settingText(db, "setting", "code_gens", "1").toLongLong();
    // With no insurer configured this becomes 0, which addBimarKholase refuses, so the user has to
    // choose one.
    s.code_bimeh = settingText(db, "setting", "code_bimeh", "0").toLongLong();
    return s;
}

QuickBoxes primedBoxes(const QuickSearchInputs& in, const QuickSettings& s) {
    QuickBoxes b;
    b.code_gens = s.code_gens;
    b.code_bimeh = s.code_bimeh;
    // A text of nine characters or fewer leaves the national code empty instead of holding part of
    // one; twelve characters give the first ten.
    if (in.kart.size() > 9) b.code_meli = cardMeli(in);
    b.sh_kargozini = in.kart;
    b.barcode = in.kart;
    b.sh_bimeh = cardBimeh(in);
    return b;
}

// The card text alone does not start a search; it only adds alternatives once one of these two
// numbers is present.
bool hasPrimedSearch(const QuickSearchInputs& in) { return !in.sh_kargozini.isEmpty() || !in.sh_bimeh.isEmpty(); }

PatientFilter primedFilter(Database& db, const QuickSearchInputs& in) {
    PatientFilter f;
    f.order = PatientOrder::NationalCodeDown;
    if (!hasPrimedSearch(in)) {
        f.impossible = true;
        return f;
    }
    // Alternatives joined by OR: any one of them finds the patient.
    QStringList alts;
    QVariantList p;
    const bool pg = db.engine() == Engine::Postgres;
    auto containsAlt = [&](const QString& col, const QString& t) {
        // strpos and instr compare literally, so a % or _ in the input is no wildcard. Each
        // alternative appends its value at the same time, which keeps values and placeholders in
        // the same order.
        alts << (pg ? "strpos(" + col + ", ?) > 0" : "instr(" + col + ", ?) > 0");
        p << sql::searchText(col, t);
    };
    if (!in.sh_kargozini.isEmpty()) containsAlt("sh_kargozini", in.sh_kargozini);
    if (!in.sh_bimeh.isEmpty()) {
        containsAlt("sh_bimeh", in.sh_bimeh);
        alts << "code_meli = ?";
        p << cardMeli(in);
    }
    if (!in.kart.isEmpty()) containsAlt("barcode", in.kart);
    // The parentheses hold the alternatives together when the filter is joined to other conditions
    // with AND.
    f.where.add("( " + alts.join(" OR ") + " )", p);
    return f;
}

Rows primedSearch(Database& db, const QuickSearchInputs& in) { return everyMatch(db, primedFilter(db, in)); }

bool offersInsuranceUpdate(const QuickSearchInputs& in, size_t found) {
    // Both lengths must be exact after trimming: a card text of 16 digits passes, while one of 12
    // yields 10 and 12 and fails.
    return found > 0 && cardMeli(in).trimmed().size() == 10 && cardBimeh(in).trimmed().size() == 16;
}

QString insuranceUpdateQuestion() {
    return u(" چندین رکورد براری یک کد ملی پیدا شده  ") + "\n\r" + u(" آیا شماره بیمه موارد  بروز شود به جدیدترین شماره بیمه ؟ ");
}
QString updatedMessage(int n) { return QString::number(n) + u("  مورد بروز شد  "); }

int updateInsuranceFromCard(Database& db, const QuickSearchInputs& in) {
    // Without a national code read from a card there is nobody to update: an empty code
    // would otherwise match every patient registered without one.
    if (cardMeli(in).trimmed().size() != 10) return 0;
    return Update_Sh_Bimeh_With_Code_Meli(db, cardMeli(in), cardBimeh(in));
}

QString namesMissingMessage() {
    return QString(29, ' ') + u("لطفا") + '"' + u(" قسمتهاي نام ، نام خانوادگي و نام پدر را تكميل نمائيد ");
}

bool namesComplete(const QuickBoxes& b) {
    return !b.name.trimmed().isEmpty() && !b.famil.trimmed().isEmpty() && !b.pedar.trimmed().isEmpty();
}

PatientFilter namesFilter(Database& db, const QuickBoxes& b, const QuickSearchInputs& in) {
    // The father's name is required here; typingFilter settles for name and surname, so it can
    // answer earlier.
    if (!namesComplete(b)) {
        PatientFilter none;
        none.impossible = true;
        return none;
    }
    return substringFilter(db, {{NameKey, b.name}, {FamilKey, b.famil}, {PedarKey, b.pedar},
                                {"sh_kargozini", in.sh_kargozini}, {"sh_bimeh", in.sh_bimeh}},
                           PatientOrder::NationalCodeThenSurname);
}

Rows searchByNames(Database& db, const QuickBoxes& b, const QuickSearchInputs& in) {
    return everyMatch(db, namesFilter(db, b, in));
}

PatientFilter typingFilter(Database& db, const QuickBoxes& b, const QuickSearchInputs& in) {
    if (b.name.trimmed().isEmpty() || b.famil.trimmed().isEmpty()) {
        PatientFilter none;
        none.impossible = true;
        return none;
    }
    // Ordered by the folded surname, whose index also serves the walk of a broad search.
    return substringFilter(db, {{NameKey, b.name}, {FamilKey, b.famil},
                                {"sh_kargozini", in.sh_kargozini}, {"sh_bimeh", in.sh_bimeh}},
                           PatientOrder::Surname);
}

Rows searchWhileTyping(Database& db, const QuickBoxes& b, const QuickSearchInputs& in) {
    return everyMatch(db, typingFilter(db, b, in));
}

Rows likelyDuplicates(Database& db, const QuickBoxes& b) {
    QStringList alts;
    QVariantList p;
    // Converted because addBimarKholase stores the code in Latin digits, and the comparison is
    // exact.
    const QString meli = toLatinDigits(b.code_meli.trimmed());
    if (!meli.isEmpty()) { alts << "code_meli = ?"; p << meli; }
    // A father's name of "." satisfies namesComplete but tells nobody apart, so such a patient is
    // compared by national code only.
    if (namesComplete(b) && b.pedar.trimmed() != ".") {
        alts << "(name_key = ? AND famil_key = ? AND pedar_key = ?)";
        p << searchKey(b.name) << searchKey(b.famil) << searchKey(b.pedar);
    }
    // With neither a code nor full names there is nothing to compare, and empty parentheses would
    // not be valid SQL.
    if (alts.isEmpty()) return {};
    return run(db, " and ( " + alts.join(" OR ") + " )", p, " order by code_bimar");
}

QString duplicateQuestion(const Rows& dups) {
    QString t = u(" بيمار با همين كد ملي يا همين نام، نام خانوادگي و نام پدر قبلا ثبت شده است : ") + "\n\r";
    int shown = 0;
    for (const Row& r : dups) {
        // At most five are listed. The rows come ordered by code, so of eight matches the five
        // lowest codes appear.
        if (++shown > 5) break;
        t += QString::number(r.integer("code_bimar")) + "  " + r.text("name") + " " + r.text("famil") + " " + r.text("pedar") + "  " +
             r.text("code_meli") + "\n\r";
    }
    return t + u(" آيا بيمار جديد ثبت شود ؟ ");
}

// Right and insurer are checked before anything is written, and a refusal leaves the code at its
// default. The age message is returned beside the result and does not stop the insertion.
QuickAddResult addBimarKholase(Database& db, AppState& state, const QuickBoxes& b) {
    QuickAddResult out;
    if (!state.right("ab_insert_bimar_kholase")) {
        out.refusal = u(".  عدم مجوز اضافه كردن بصورت خلاصه  ");
        return out;
    }
    if (b.code_bimeh < 1) {
        out.refusal = insurerMissingMessage();
        return out;
    }
    const bool negative = settingFlag(db, "settingc", "code_manfi_sabte_sari_bimar");
    // Dates are kept in Latin digits, however they were typed.
    const QString tavalod = toLatinDigits(text::singleLine(b.tavalod).trimmed());
    const calendar::Age age = calendar::Mohasebe_Sen(state, tavalod);
    const int sen = age.years;
    out.ageMessage = age.message;
    // The boxes already hold no more than the columns; a caller's longer text is cut by
    // characters, as VARCHAR counts them.
    // One-line fields hold no control characters (a pasted tab or \x01 in a name).
    auto cut = [](const QString& col, const QString& typed) {
        const QString v = text::singleLine(typed);
        const Column* c = column(col);
        // A column that is unknown or has no width keeps its text uncut.
        return c && c->width > 0 ? text::leftChars(v, c->width) : v;
    };
    // Opened before the code is proposed, so that choosing the code, inserting the row and writing
    // its phone keys belong to one transaction.
    Transaction tx(db);
    const qint64 code = proposeCode(db, negative ? CodeSeries::TemporaryDown : CodeSeries::AllCodesUp, 0);
    const QString bimariKhas = b.bimari_khas.trimmed();
    // Four columns take literals instead of placeholders: code_yaraneh, code_mokammel, tel and
    // Active. The value list therefore jumps from the insert time to tarikh and then to Mobil; a
    // new column must be placed in all three lists alike. The search keys are built from the cut
    // texts, so they match what the row really holds. A blank bimari_khas is stored as NULL with
    // sabeghe_bimari 0.
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, pedar, tavalod, sen, code_gens, code_bimeh, sh_bimeh, "
            "sh_kargozini, barcode, code_meli, code_user_insert, insert_time, code_yaraneh, code_mokammel, tarikh, "
            "tel, Active, Mobil, address, sabeghe_bimari, bimari_khas, name_key, famil_key, pedar_key, mobil_key) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,?,'0000000',1,?,?,?,?,?,?,?,?)",
            {code, cut("name", b.name.trimmed()), cut("famil", b.famil.trimmed()), cut("pedar", b.pedar.trimmed()),
             cut("tavalod", tavalod), sen, b.code_gens, b.code_bimeh, cut("sh_bimeh", toLatinDigits(b.sh_bimeh.trimmed())),
             cut("sh_kargozini", toLatinDigits(b.sh_kargozini.trimmed())), cut("barcode", b.barcode.trimmed()),
             cut("code_meli", toLatinDigits(b.code_meli.trimmed())), state.Program_Code_User, Clock::now(),
             state.Program_Tarikh, cut("Mobil", toLatinDigits(b.mobil.trimmed())), cut("address", b.address.trimmed()),
             bimariKhas.isEmpty() ? 0 : 1, bimariKhas.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cut("bimari_khas", bimariKhas)),
             searchKey(cut("name", b.name.trimmed())), searchKey(cut("famil", b.famil.trimmed())),
             searchKey(cut("pedar", b.pedar.trimmed())), messaging::callerid::phoneKey(cut("Mobil", toLatinDigits(b.mobil.trimmed())))});
    // Every phone stored here gets its key, the fixed landline too, as the registry's save does.
    messaging::callerid::writePatientPhoneKeys(db, code);
    tx.commit();
    // Set only after the commit, so a failed insertion does not announce a change.
    state.Taghir_Bimaran = true;
    out.code = code;
    return out;
}

void quickHandBack(AppState& state, bool listOpen, const PatientRecord* current, bool escape) {
    // Escape clears the name as well, while closing without an open list resets the code and
    // leaves the name as it was. The insurer code is written only when a patient is handed back,
    // so callers should test the patient code first.
    if (escape || !listOpen) {
        state.Code_Bimar_Entekhabi = 0;
        if (escape) state.Name_Bimar_Entekhabi.clear();
        return;
    }
    if (current && current->code() != 0) {
        state.Code_Bimar_Entekhabi = current->code();
        state.Code_Bimeh_Entekhabi = current->integer("code_bimeh");
        state.Name_Bimar_Entekhabi = current->text("name") + " " + current->text("famil");
    } else {
        state.Code_Bimar_Entekhabi = 0;
        state.Name_Bimar_Entekhabi.clear();
    }
}

}  // namespace clinic::patients
