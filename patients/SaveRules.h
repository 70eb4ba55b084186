#pragma once
// The registry's save checks, in their fixed order. Checks 1 to 4 (national codes and
// insurance) each show their message and are remembered; while browsing nothing further
// runs; a remembered failure then stops the save silently; checks 8 to 11 stop at the
// first failure, and so does a birth date that is no real day. Only a row that passes every check reaches the Yes/No question.
#include "patients/PatientRecord.h"
#include <optional>
#include <vector>

namespace clinic::patients {

enum class RowState { Browsing, Adding, Editing };

struct SaveSettings {
    bool elzam_code_meli = false;            // settingd
    bool elzam_code_meli_sarparast = false;  // settingd
    bool elzam_sh_bimeh = false;             // settingc
    bool elzam_tarikh_saghf_bimeh = false;   // settingc
    bool tel_bimar_onsave = false;           // setting
    bool code_moaref_not_null = false;       // settinga
    int digitLimit = 5;                      // Tedad_Ragham_Bimar
};

struct SaveMessage {
    QString text;
    QString focus;   // column whose box takes the focus; empty: none
};

struct SaveCheck {
    std::vector<SaveMessage> messages;   // shown in order
    bool askQuestion = false;            // every check passed: ask " ايا مورد ذخيره شود ؟ "
    bool bookletDefaulted = false;       // the booklet placeholder became "1500/01/01"
};

// `codeText` is the code box's text; `bookletPlaceholder` says that the booklet box still
// shows its placeholder (a new row whose booklet date was not typed). The record's
// tarikh_etebar_daftar is set to "1500/01/01" in that case. `workingDate` is the day a file
// date may not pass.
SaveCheck checkSave(PatientRecord& rec, RowState state, const SaveSettings& s, const QString& codeText,
                    bool bookletPlaceholder, const QString& workingDate);

// The date boxes of a row under add or edit, checked again at save: leaving a box checks
// it only when it is left the usual way, and a click on a button or another page leaves
// whatever was typed in it. The file date gets its leaving check's message; the other dates
// (booklet, insurance period, marriage) are refused when they name no day and are kept in
// their ten-character form. Empty dates pass. Returns the first refusal.
std::optional<SaveMessage> dateRefusal(PatientRecord& rec, const QString& workingDate);

// The refusal of a birth date that names no day or has a form the age rule does not read
// ("1370/13/40", "1371/12/30"); empty when the date is fine or not given.
QString birthDateRefusal(const QString& tavalod, const QString& workingDate);

QString saveQuestion();
QString codeTooLongMessage();
// A patient saved without an insurer (code 0), naming the insurer box.
QString insurerMissingMessage();
inline constexpr const char* BookletNone = "1500/01/01";

}  // namespace clinic::patients
