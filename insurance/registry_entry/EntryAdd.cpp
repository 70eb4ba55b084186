/*
 * Checks a booklet entry and writes it as one sheet in noskhehha with one line in morajeat, then
 * carries a complete validity date over to the patient in bimaran. checkEntry judges the typed
 * boxes and returns a refusal with its messages, without writing. addEntry takes the sheet code's
 * lock, runs the same check again and only then inserts, turning a refusal into an EntryRefused
 * exception. The service row fixes the insurer, department and prices, so the caller passes just
 * its code.
 */
#include "insurance/registry_entry/EntryAdd.h"
#include "core/date/StoredDate.h"
#include "core/db/CodeAllocator.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "insurance/sheets/Sheets.h"
#include "records/lookup/RecordLookups.h"
#include "records/visit/VisitMonth.h"

#include <QRegularExpression>

namespace clinic::insurance::entry {

namespace text {
const QChar quote = QLatin1Char('"');
QString noRight() { return QStringLiteral("  عدم مجوز ثبت و ويرايش نسخه "); }
QString incomplete() {
    return QStringLiteral(" . اطلاعات جهت ثبت ناقص است لطفا") + quote + QStringLiteral(" انتخاب ثابت خدمت و پزشك انجام شود ");
}
QString validityBeforeSheet() { return QStringLiteral(".  تاريخ اعتبار دفترچه كوچكتر از تاريخ نسخه است  "); }
QString repeated() { return QStringLiteral("    . شماره بيمه با كد نظام پزشكي در تاريخ ثبت شده تكراري مي باشد"); }
QString untickToRepeat() {
    return QStringLiteral(".  جهت ادامه با  حالت تكراري لطفا") + quote + QStringLiteral(" تيك بالا را برداريد ");
}
QString confirmAdd() { return QStringLiteral(" ? آيا مورد فوق به ليست نسخ اضافه شود "); }
}  // namespace text

// Tests the form only, ten characters with ASCII digits: 1402/05/07 matches, 1402/5/7 and 1402/05/
// do not. Month and day ranges are not tested, so 1402/13/40 matches too.
bool isCompleteDate(const QString& t) {
    static const QRegularExpression form(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    return form.match(t.trimmed()).hasMatch();
}

bool sheetIsRecorded(Database& db, const AppState& state, const QString& sheetDate, const QString& insuranceNumber,
                     qint64 codePezeshk) {
    const QString sql = QStringLiteral(
        "SELECT code_noskheh FROM noskhehha WHERE tarikh_noskheh=? AND sh_bimeh=? AND code_pezeshk=? LIMIT 1");
    Add_Debug_Log(state, QStringLiteral("Check_noskheh_is_in_Table"));
    Add_Debug_Log(state, sql + " [" + sheetDate + ", " + insuranceNumber + ", " + QString::number(codePezeshk) + "]");
    // Date and number are trimmed and put in Latin digits before binding, because = compares them
    // with the stored text as it stands. A search without a hit gives a row without code_noskheh,
    // hence false.
    return db.first(sql, {toLatinDigits(sheetDate).trimmed(), toLatinDigits(insuranceNumber).trimmed(), codePezeshk})
        .has("code_noskheh");
}

namespace {
// The page as a number: none for a text that is none (the entry is then incomplete).
std::optional<qint64> pageOf(const QString& typed) {
    try {
        const std::optional<qint64> v = clinic::text::readCode(typed, {});
        // Zero passes as a page. A negative number, like a text that readCode rejects with
        // InputError, ends as no page, so checkEntry answers Incomplete instead of letting the
        // exception out.
        if (v && *v >= 0) return v;
    } catch (const InputError&) {
    }
    return std::nullopt;
}
}  // namespace

EntryCheck checkEntry(Database& db, const AppState& state, const EntryInput& in) {
    if (!state.right(QStringLiteral("ab_insert_noskheh"))) return {Refusal::NoRight, {text::noRight()}};
    const QString sheetDate = date::stored(in.sheetDate);
    const QString validity = date::stored(in.validityDate);
    // The message asks for the service too: a sheet without one would have no insurer.
    // The page is a number column: a text that is no number is no page.
    const bool pageIsNumber = pageOf(in.page).has_value();
    // The tests of the boxes stand first: && stops at the first false one, so the two database
    // reads run only when the boxes are filled. Eight characters are enough for either date at
    // this point, fewer than the ten of isCompleteDate.
    const bool complete = validity.size() >= 8 && sheetDate.size() >= 8 && pageIsNumber &&
                          !in.insuranceNumber.trimmed().isEmpty() && in.code_bimar > 0 && in.code_pezeshk > 0 &&
                          reception::catalogue::findService(db, in.code_darman) && findPatient(db, in.code_bimar);
    if (!complete) return {Refusal::Incomplete, {text::incomplete()}};
    // Text order is date order while both are year first with padded parts: 1402/05/07 sorts
    // before 1402/10/01. Equal dates pass.
    if (validity < sheetDate) return {Refusal::ValidityBeforeSheet, {text::validityBeforeSheet()}};
    if (in.noRepeat && sheetIsRecorded(db, state, sheetDate, in.insuranceNumber.trimmed(), in.code_pezeshk))
        return {Refusal::Repeated, {text::repeated(), text::untickToRepeat()}};
    return {};
}

namespace {

// The flag auto_code_morajeh in settinga picks which of the two allocators numbers the new line.
qint64 newLineCode(Database& db) {
    return settingFlag(db, "settinga", "auto_code_morajeh", true) ? records::New_Code_Morajeh_Max(db) : records::New_Code_Morajeh_Min(db);
}

}  // namespace

EntryAdded addEntry(Database& db, const AppState& state, const EntryInput& in) {
    EntryAdded out;
    // The block may run more than once, so it reads its rows and the clock afresh and depends on
    // nothing from an earlier attempt.
    withRetry(db, [&] {
        // The sheet code's lock is taken before the repeat check: a second workstation adding
        // the same number, doctor and date waits, then sees this sheet.
        insurance::sheets::newSheetCode(db);
        const EntryCheck check = checkEntry(db, state, in);
        if (!check.ok()) throw EntryRefused(check);
        // Both lookups are dereferenced without a test because checkEntry has just found the same
        // two rows; it must stay ahead of these lines.
        const EntryService service = *reception::catalogue::findService(db, in.code_darman);
        const EntryPatient patient = *findPatient(db, in.code_bimar);
        const QString sheetDate = date::stored(in.sheetDate);
        const QString validity = date::stored(in.validityDate);
        const QDateTime now = Clock::now();

        // The common rules fill the stamps, the claim codes, the age and the zero totals.
        const QVariantHash sheet = insurance::sheets::completeNewSheet(
            db, state,
            {{"code_bimar", patient.code_bimar}, {"sh_bimeh", patient.sh_bimeh},
             {"tarikh", state.Program_Tarikh}, {"tarikh_noskheh", sheetDate}, {"rd_tarikh_aval", sheetDate},
             {"ld_tarikh_akhar", sheetDate}, {"tarikh_etebar_daftar", validity},
             {"shomare_safeh_noskheh", *pageOf(in.page)}, {"code_pezeshk", in.code_pezeshk},
             {"code_bimeh", service.code_bimeh}, {"code_bakhsh", service.code_bakhsh},
             {"code_takhasos", in.code_takhasos}, {"code_noa_khadamat", service.code_noa_khedmat},
             {"insert_time", now}},
            {});
        // The sheet goes in before its line, since the line needs the code returned here.
        const qint64 codeNoskheh = insurance::sheets::insertSheet(db, sheet);

        const qint64 codeMorajeh = newLineCode(db);
        // The values are matched to the columns by position, 27 of each, so a new column needs its
        // value at the same place. The line's tarikh is the sheet date, and code_mah is derived
        // from that date rather than from today's.
        db.execute(
            "INSERT INTO morajeat (code_morajeh, code_noskheh, tarikh, code_mah, code_bimar, code_pezeshk, code_takhasos, "
            "code_bakhsh, code_bimeh, code_darman, code_noa_khedmat, code_ertebat, tedad_darman, code_dastyar, "
            "code_mokammel, code_yaraneh, r_azad, r_bimar, r_bimeh, code_user_insert, code_shift, insert_time, "
            "Not_Finished, not_bimeh, r_bimeh_tas, r_bed_tas, cm_linke_sandogh) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {codeMorajeh, codeNoskheh, sheetDate, records::visit::monthValue(sheetDate), patient.code_bimar, in.code_pezeshk, in.code_takhasos,
             service.code_bakhsh, service.code_bimeh, service.code_darman, service.code_noa_khedmat,
             service.code_ertebat, 1, 1, 1, 1, service.r_azad.toVariant(), service.r_bimar.toVariant(),
             service.r_bimeh.toVariant(), state.Program_Code_User, state.Program_Code_Shift, now, 0, 0, 0, 0, 0});

        // A half-typed date would overwrite a good one on the patient's record.
        if (isCompleteDate(validity))
            db.execute("UPDATE bimaran SET tarikh_etebar_daftar=?, row_version=row_version+1 WHERE code_bimar=?",
                       {validity, patient.code_bimar});
        // Set last, so out holds codes only from an attempt that got through the writes above.
        out = {codeNoskheh, codeMorajeh};
    });
    return out;
}

}  // namespace clinic::insurance::entry
