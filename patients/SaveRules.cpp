/*
 * Decides whether a patient row may go on to the save question, and rewrites some of its dates on
 * the way. checkSave runs the rules in a fixed order and collects messages, each with the column
 * to focus; the insurance helpers, dateRefusal and birthDateRefusal each answer one rule for it.
 * The record is changed in place, so a date that passes stays in its rewritten form even when a
 * later rule stops the save. The settings, the code box's text and the working date come from the
 * caller.
 */
#include "patients/SaveRules.h"
#include "core/text/TextChecks.h"
#include "core/calendar/Age.h"
#include "core/date/DateText.h"
#include "patients/PatientColumns.h"
#include "patients/entry/EntryRules.h"
#include "core/date/TypedDate.h"
#include "core/text/Digits.h"

namespace clinic::patients {

namespace {
const QString NL = QStringLiteral("\n\r");
QString u(const char* s) { return QString::fromUtf8(s); }

// Insurer codes 1 and 10 need no number; other codes from 2 up need a non-blank one, and 0 or less
// fails. Code 3 with only spaces fails, code 10 with nothing passes.
bool insuranceNumberOk(const PatientRecord& r) {
    const qint64 b = r.integer("code_bimeh");
    if (b == 1 || b == 10) return true;
    return b >= 2 && !r.text("sh_bimeh").trimmed().isEmpty();
}

// Codes 1 and 10 are exempt here too. For the others both dates must be ten characters long once
// trimmed, and a ceiling of zero passes because only a negative one is refused. Only the length of
// the dates is looked at.
bool insurancePeriodOk(const PatientRecord& r) {
    const qint64 b = r.integer("code_bimeh");
    if (b == 1 || b == 10) return true;
    return b >= 2 && r.text("tarikh_Bimeh_From").trimmed().size() == 10 &&
           r.text("tarikh_Bimeh_To").trimmed().size() == 10 && !r.money("saghfe_bimeh").isNegative();
}
}  // namespace

QString birthDateRefusal(const QString& tavalod, const QString& workingDate) {
    // The registry keeps a date in its ten-character form (the birthday lists compare its
    // month and day by position): the age routine reads "1370/5/20", the record refuses it.
    const QString t = tavalod.trimmed();
    // Text without a slash goes straight to the age routine. With a slash only lengths 10 and 8
    // do: "1370/05/20" goes on, while "1370/5/20" has 9 characters and is refused here.
    const bool stored = !t.contains('/') || t.size() == 10 || t.size() == 8;
    if (stored && calendar::Mohasebe_Sen(tavalod, workingDate).message.isEmpty()) return {};
    return QStringLiteral(" «%1» تاريخ درستي نيست : %2 ").arg(QString::fromUtf8(column("tavalod")->caption), tavalod.trimmed());
}

std::optional<SaveMessage> dateRefusal(PatientRecord& rec, const QString& workingDate) {
    for (const Column& c : columns()) {
        if (c.kind != Kind::Date || !c.page) continue;
        const QString col = QString::fromLatin1(c.name);
        // The birth date has its own rule (a year alone, the age's forms): checked below.
        if (col == QLatin1String("tavalod") || !rec.has(col)) continue;
        const QString typed = toLatinDigits(rec.text(col)).trimmed();
        if (typed.isEmpty()) continue;
        if (col == QLatin1String("tarikh")) {
            if (const QString refusal = entry::fileDateRefusal(typed, workingDate); !refusal.isEmpty())
                return SaveMessage{refusal, col};
            // The file date is kept as typed, with Latin digits and trimmed ends; it does not pass
            // through fromTyped like the other dates.
            rec.set(col, typed);
            continue;
        }
        const QString day = date::fromTyped(typed);
        if (day.isEmpty())
            return SaveMessage{QStringLiteral(" «%1» تاريخ درستي نيست : %2 ").arg(QString::fromUtf8(c.caption), typed), col};
        // Written back at once, so when a later column is refused the dates before it are already
        // rewritten in the record.
        rec.set(col, day);
    }
    return std::nullopt;
}

QString insurerMissingMessage() {
    return QStringLiteral(" لطفا «%1» بيمار را انتخاب نمائيد ").arg(QString::fromUtf8(column("code_bimeh")->caption));
}

QString saveQuestion() { return u(" ايا مورد ذخيره شود ؟ "); }
QString codeTooLongMessage() { return u(". تعداد ارقام كد بيمار بيشتر از حد مجاز است  "); }

SaveCheck checkSave(PatientRecord& rec, RowState state, const SaveSettings& s, const QString& codeText,
                    bool bookletPlaceholder, const QString& workingDate) {
    SaveCheck out;
    bool failed = false;
    if (s.elzam_code_meli && rec.text("code_meli").trimmed().size() != 10) {
        out.messages.push_back({u("  الزام ورود کد ملی صحیح ") + NL + u(" settingc   elzam_code_meli  "), "code_meli"});
        failed = true;
    }
    if (s.elzam_code_meli_sarparast && rec.text("unid").trimmed().size() != 10) {
        out.messages.push_back({u("  الزام ورد کد ملی صحیح سرپرست ") + NL + u(" settingc   elzam_code_meli_sarparast unid  "),
                                "unid"});
        failed = true;
    }
    if (s.elzam_sh_bimeh && !insuranceNumberOk(rec)) {
        out.messages.push_back({u(" نوع بیمه و شماره بیمه خالی نباشد "), ""});
        failed = true;
    }
    if (s.elzam_tarikh_saghf_bimeh && !insurancePeriodOk(rec)) {
        out.messages.push_back({u(" تاریخ شروع و پایان بیمه و سقف ان تکمیل گردد "), ""});
        failed = true;
    }
    // Up to here the record has only been read, so browsing never changes it.
    if (state == RowState::Browsing) return out;
    // Done before the remembered failure is tested, so the caller gets the default date and its
    // flag even when a check above failed.
    if (bookletPlaceholder) {
        rec.set("tarikh_etebar_daftar", QString::fromLatin1(BookletNone));
        out.bookletDefaulted = true;
    }
    if (failed) return out;
    // The dates first: a name typed into a date box is named by that box, whatever else is missing.
    if (const std::optional<SaveMessage> bad = dateRefusal(rec, workingDate)) {
        out.messages.push_back(*bad);
        return out;
    }
    if (s.tel_bimar_onsave && rec.text("Mobil").trimmed().size() < 11) {
        out.messages.push_back({u(". لطفا شماره موبايل بيمار  11 كاراكتر و با صفر شروع شود "), "Mobil"});
        return out;
    }
    // The three names are counted together, so one may be empty: 4 + 3 + 0 characters pass, 3 + 3
    // + 0 do not.
    if (text::charCount((rec.text("name") + rec.text("famil") + rec.text("pedar")).trimmed()) < 7) {
        out.messages.push_back({u(". لطفا") + '"' + u(" مشخصات نام،نام خانوادگي و نام پدر را وارد نمائيد "), "name"});
        return out;
    }
    // The length of the typed text counts, not the number's value: with a limit of 5, "000123" has
    // 6 characters and is refused.
    if (codeText.trimmed().size() > s.digitLimit) {
        out.messages.push_back({codeTooLongMessage(), "code_bimar"});
        return out;
    }
    if (s.code_moaref_not_null && rec.integer("code_moaref") <= 0) {
        out.messages.push_back({u(" لطفا معرف انتخاب نمایید  "), "code_moaref"});
        return out;
    }
    // Every patient is priced under an insurer (1 is "free"): 0 names none, and admission would
    // take that for the patient's insurer.
    if (rec.integer("code_bimeh") < 1) {
        out.messages.push_back({insurerMissingMessage(), "code_bimeh"});
        return out;
    }
    // A birth date the age rule cannot read would be kept with age 1 and no one told.
    if (const QString bad = birthDateRefusal(rec.text("tavalod"), date::today()); !bad.isEmpty()) {
        out.messages.push_back({bad, "tavalod"});
        return out;
    }
    out.askQuestion = true;
    return out;
}

}  // namespace clinic::patients
