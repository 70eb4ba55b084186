/*
 * These functions work out what the record page should do when the receptionist types, presses
 * Enter or moves between boxes, and hand the decision back as a text, an optional or a small
 * struct. They keep no row of their own and show nothing: EntryAids passes in the box texts and
 * row state, then displays the messages, moves the focus or fills boxes. The referrer and
 * duplicate checks also need the database, while the rest work from their arguments alone.
 */
#include "patients/entry/EntryRules.h"
#include "core/text/Digits.h"
#include "core/calendar/Age.h"
#include "core/db/Database.h"
#include "patients/PatientCodes.h"

#include <QRegularExpression>

namespace clinic::patients::entry {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// Enter's fixed order through the record page; the boxes with a rule of their own
// (birth date, insurance number, reason for the visit) are handled in enterStep.
const std::pair<const char*, const char*> kEnterOrder[] = {
    {"tarikh", "name"},           {"code_bimar", "name"},         {"name", "famil"},
    {"famil", "pedar"},           {"pedar", "code_gens"},         {"code_gens", "tavalod"},
    {"sen", "code_meli"},         {"sh_kargozini", "shsh"},       {"shsh", "code_meli"},
    {"code_meli", "unid"},        {"unid", "code_bimeh"},         {"code_bimeh", "sh_bimeh"},
    {"tarikh_etebar_daftar", "tel"}, {"tel", "tel2"},             {"tel2", "mobil"},
    {"mobil", "code_moaref"},     {"code_moaref", "moaref"},      {"moaref", "address"},
    {"address", "address2"},      {"address2", "sharh"},          {"sharh", "elat_morajeh"},
    {"code_yaraneh", "code_mokammel"}, {"code_mokammel", "code_pezeshk"}, {"code_pezeshk", "code_tabagheh"},
    {"code_tabagheh", "code_job"}, {"code_job", "tel"},           {"sms_number", "email"},
    {"email", "moaref"},
    // The insurer's code, percentage and ceiling boxes.
    {InsurerCodeBox, "code_bimeh"}, {"darsad_bimar", "sh_bimeh"}, {"saghfe_bimeh", InsurerCodeBox},
};
}  // namespace

// EntryAids calls this twice for one key press, first to learn whether to consume the key and then
// to act on it, so it must stay free of side effects.
std::optional<EnterStep> enterStep(const QString& box, const QString& text, RowState state) {
    const QString b = box.toLower();
    if (b == "elat_morajeh") return EnterStep{{}, true, {}};
    if (b == "tavalod") {
        if (!birthDateLengthOk(text)) return EnterStep{{}, false, birthDateLengthMessage()};
        return EnterStep{"sen", false, {}};
    }
    if (b == "sh_bimeh") {
        if (text.trimmed().isEmpty()) return EnterStep{"tel", false, {}};
        if (state == RowState::Adding) return EnterStep{"tarikh_etebar_daftar", false, {}};
        // An empty step differs from nullopt: the key is consumed and the focus stays, whereas
        // nullopt lets the box handle Enter itself.
        return EnterStep{};
    }
    for (const auto& [from, to] : kEnterOrder)
        if (b == QLatin1String(from)) return EnterStep{QString::fromLatin1(to), false, {}};
    return std::nullopt;
}

// The text is counted untrimmed, so "1370" passes but "1370 " with a trailing space, five
// characters, does not.
bool birthDateLengthOk(const QString& tavalod) {
    const qsizetype n = tavalod.size();
    return n == 4 || n == 8 || n == 2 || n == 0 || n == 10;
}

QString birthDateLengthMessage() { return u(". طول تاريخ  تولد بايد 2،4،8،10 باشد "); }

// Typing "1380" grows the text to four characters and gives "1380/"; going on to "1380/05" gives
// "1380/05/". If the user types the slash too, "1380//" is folded back to "1380/".
std::optional<QString> withDateSlash(const QString& before, const QString& now) {
    // A slash typed right after the one the box put in is the same slash: "1380/05/12" typed
    // in full reads as typed, not as "1380//0/5/".
    if (now.contains(QLatin1String("//"))) return QString(now).replace(QLatin1String("//"), QLatin1String("/"));
    // Rubbing out the slash of "1380/" leaves "1380", which is shorter than before; without this
    // test the slash would come straight back.
    if (now.size() <= before.size()) return std::nullopt;
    const QString t = now.trimmed();
    // A text such as "138/" also has four characters but must not get a second slash.
    if (t.endsWith(QLatin1Char('/'))) return std::nullopt;
    if (t.size() == 4 || t.size() == 7) return t + '/';
    return std::nullopt;
}

// Dates are compared as text, which follows calendar order only while both are zero-padded
// year/month/day: "1403/02/01" sorts after "1403/01/31". The working date itself is accepted, and
// an empty date is refused by its length.
QString fileDateRefusal(const QString& tarikh, const QString& Program_Tarikh) {
    if (tarikh.size() != 10) return u("تاریخ اشتباه");
    if (tarikh > Program_Tarikh) return u(" تاریخ بزرگتر از تاریخ روز است ");
    return {};
}

// Age 30 on "1403/05/12" gives "1373". Month and day are ignored, so the result is a year only.
QString Sal_Tavalod_Az_Sen(int sen, const QString& Program_Tarikh_Shift) {
    return QString::number(Program_Tarikh_Shift.left(4).toInt() - sen);
}

ReferrerCheck Check_Code_Bimar_Moaref(Database& db, const QString& code) {
    bool number = false;
    // Digits are turned to Latin first because toLongLong does not read Persian ones.
    const qint64 c = toLatinDigits(code).trimmed().toLongLong(&number);
    if (!number) return {};
    const Rows r = db.rows("SELECT code_bimar, name, famil FROM bimaran WHERE code_bimar=?", {c});
    // No row and several rows end alike, in a result that is not ok and has no message, so
    // checkReferrer can answer each failure with one text.
    if (r.size() != 1) return {};
    const QString name = r.front().text("name"), famil = r.front().text("famil");
    if ((name + famil).trimmed().isEmpty()) return {};
    const QString nl = QStringLiteral("\n\r");
    return {true, r.front().text("code_bimar") + nl + name + nl + famil + nl + u("  .معرف میباشد ")};
}

ReferrerOutcome checkReferrer(Database& db, const QString& text, const QString& ownCode) {
    ReferrerOutcome out;
    // An empty box is accepted silently, since a referrer is optional here.
    if (text.trimmed().isEmpty()) return out;
    const ReferrerCheck c = Check_Code_Bimar_Moaref(db, text);
    if (!c.ok) {
        out.messages << u("  کد معرف درست انتخاب نشده است  ");
        out.refused = true;
        return out;
    }
    // The found patient's name is queued before the own-code test, so a patient entered as their
    // own referrer produces both the name and the refusal.
    out.messages << c.message;
    // The patient's own code, in whichever digits either box holds it.
    if (toLatinDigits(text).trimmed() == toLatinDigits(ownCode).trimmed()) {
        out.messages << u(" کد معرف  اشتباه میباشد  ");
        out.refused = true;
    }
    return out;
}

bool nationalCodeTaken(Database& db, const QString& code_meli) {
    // The length test comes first, so an empty or short code is not looked up or reported as a
    // duplicate.
    return code_meli.trimmed().size() > 9 && Tedad_Code_Meli_Bimar(db, code_meli) > 0;
}

QString nationalCodeTakenMessage() { return u("  کد ملی تکراری "); }

QString personnelFromCode(const QString& codeText) {
    bool ok = false;
    const qint64 code = toLatinDigits(codeText).trimmed().toLongLong(&ok);
    // The number is written back rather than the typed text, so "0012" becomes "12"; "-5" and
    // "abc" give an empty text.
    return ok && code > 0 ? QString::number(code) : QString();
}

std::optional<int> ageWhileTyping(const QString& tavalod, const QString& Program_Tarikh_Shift) {
    const QString t = tavalod.trimmed();
    // Only Latin digits and years starting with 1 match. Half-typed dates such as "1370/0" give
    // nullopt, on which EntryAids leaves the age box as it was.
    static const QRegularExpression whole(QStringLiteral("^1[0-9]{3}(/[0-9]{2}/[0-9]{2})?$"));
    if (!whole.match(t).hasMatch()) return std::nullopt;
    // A whole date of no real day (Esfand 30 of a common year, month 13) shows no age: the
    // save refuses it, so an age beside it would say it was fine.
    if (t.size() == 10 && !calendar::Mohasebe_Sen(t, Program_Tarikh_Shift).message.isEmpty()) return std::nullopt;
    bool badLength = false;
    const int years = Mohasebe_Sen_Bimar(t, Program_Tarikh_Shift, &badLength);
    if (badLength) return std::nullopt;
    return years;
}

bool nationalCodeCheckOk(const QString& code_meli) {
    const QString c = code_meli.trimmed();
    if (c.size() != 10) return true;
    int sum = 0;
    // This pass must precede the sum, because digitValue() is -1 for a character that is no digit.
    for (int i = 0; i < 10; ++i)
        if (!c[i].isDigit() || c[i].digitValue() < 0) return false;
    // For "0123456789" the weighted sum is 156, the remainder by 11 is 2, and 11 - 2 = 9 matches
    // the last digit.
    for (int i = 0; i < 9; ++i) sum += c[i].digitValue() * (10 - i);
    const int r = sum % 11;
    // Remainders 0 and 1 stand for themselves because 11 - r would give 11 or 10, which do not fit
    // in one digit.
    return c[9].digitValue() == (r < 2 ? r : 11 - r);
}

QString nationalCodeCheckQuestion() { return u(" رقم كنترل كد ملي درست نيست ، آيا با همين كد ملي ذخيره شود ؟ "); }

// EntryAids asks this for boxes entered during editing; an empty answer means no question. The
// waiting number is appended and cleared only after the user agrees, so a refusal leaves it on
// offer for the next telephone box.
QString callerQuestion(const QString& box, const QString& Tel_CallerID) {
    if (Tel_CallerID.isEmpty()) return {};
    const QString b = box.toLower();
    if (b == "tel" || b == "tel2") return " Add  Numm :  " + Tel_CallerID;
    if (b == "mobil") return " Add  Num  :  " + Tel_CallerID;
    return {};
}

QString withCallerNumber(const QString& text, const QString& Tel_CallerID) { return text + ',' + Tel_CallerID; }

// EntryAids records the last insurer when Enter is pressed in the insurer list. With 7 remembered,
// an empty box (code 0) in a row being added gets 7, while a box already holding 3 is left alone.
qint64 lastInsurerOffer(RowState state, qint64 boxCode, qint64 Code_Bimeh_Akhar) {
    if (state == RowState::Browsing || boxCode != 0 || Code_Bimeh_Akhar < 1) return 0;
    return Code_Bimeh_Akhar;
}

}  // namespace clinic::patients::entry
