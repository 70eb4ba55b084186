/*
 * Decides what closing the patient picker leaves behind. closePicker writes the choice into the
 * shared AppState and returns the texts to show and whether the lookup needs refreshing; it
 * displays nothing itself. The settings from loadPickerSettings decide which alerts and warnings
 * may appear.
 */
#include "patients/PatientPicker.h"
#include "core/db/Database.h"
#include "core/settings/SettingsReaders.h"
#include "core/settings/SettingsRows.h"
#include "core/state/AppState.h"
#include "patients/PatientCodes.h"

namespace clinic::patients {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
const QString NL = QStringLiteral("\n\r");
}  // namespace

PickerSettings loadPickerSettings(Database& db) {
    SettingsRows rows(db);
    return loadPickerSettings(rows);
}

// Takes a reader the caller already has, so further settings can be read through the same one.
PickerSettings loadPickerSettings(SettingsRows& rows) {
    PickerSettings s;
    s.alarm_bad_ghol = rows.flag("setting", "alarm_bad_ghol");
    s.alarm_bad_hesab = rows.flag("setting", "alarm_bad_hesab");
    s.check_Active_Bimar_for_Vaghtdehi = rows.flag("settingb", "check_Active_Bimar_for_Vaghtdehi");
    s.check_Active_Bimar_for_Paziresh = rows.flag("settingb", "check_Active_Bimar_for_Paziresh");
    return s;
}

QString alertText(const PickerSettings& s, const PatientRecord& r) {
    QString t;
    const QString line = u("----------------------- ");
    if (s.alarm_bad_ghol && r.flag("bad_ghol")) t += u(" . اين بيمار بد قول مي باشد  ") + NL + NL;
    if (s.alarm_bad_hesab && r.flag("bad_hesab")) t += u(" . اين بيمار بد حساب مي باشد  ") + NL + NL;
    // The flag alone brings this section, even when bimari_khas is empty; the two sections below
    // depend on their text not being blank.
    if (r.flag("sabeghe_bimari")) t += u(": سابقه بیماری  ") + NL + NL + r.text("bimari_khas") + NL + NL + line + NL + NL;
    if (!r.text("sharh").trimmed().isEmpty()) t += u(": شرح ") + NL + NL + r.text("sharh") + NL + NL + line + NL + NL;
    if (!r.text("elat_morajeh").trimmed().isEmpty())
        t += u(": علت مراجعه ") + NL + NL + r.text("elat_morajeh") + NL + NL + line + NL + NL;
    return t;
}

PickerOutcome closePicker(Database& db, AppState& state, const PickerSettings& s, bool listOpen,
                          const PatientRecord* current, PickerClose how) {
    PickerOutcome out;
    qint64 chosen = 0;
    if (how == PickerClose::Escape) {
        state.Code_Bimar_Entekhabi = 0;
        state.Name_Bimar_Entekhabi.clear();
    } else if (!listOpen) {
        // Only the code is reset here; the chosen name keeps its earlier value, unlike in the
        // Escape and no-patient branches.
        state.Code_Bimar_Entekhabi = 0;
    } else if (current && current->code() != 0) {
        chosen = current->code();
        state.Code_Bimar_Entekhabi = chosen;
        state.Name_Bimar_Entekhabi = current->text("name") + " " + current->text("famil");
        // Set only when a patient is chosen; the other branches leave the previous value.
        state.Code_Bimeh_Entekhabi = current->integer("code_bimeh");
        out.alert = alertText(s, *current);
    } else {
        state.Code_Bimar_Entekhabi = 0;
        state.Name_Bimar_Entekhabi.clear();
    }
    // Runs however the picker was closed, Escape included. The mark passes into the outcome once,
    // so the caller must act on refreshLookup.
    if (state.Taghir_Bimaran) {
        out.refreshLookup = true;
        state.Taghir_Bimaran = false;
    }
    // The inactive-patient warnings concern a real patient only.
    if (chosen != 0) {
        // Read from the table, not from the record in hand. A code with no row, or with more than
        // one, counts as inactive.
        const bool inactive = !Active_Bimar(db, chosen);
        // Each warning needs its own setting on and its own window open, so both can appear
        // together. They do not undo the choice already written to the state.
        if (inactive && s.check_Active_Bimar_for_Vaghtdehi && state.isOpen("Open_F_Vaght_Dehi"))
            out.warnings << u("!!!      این فرد مجاز به وقت دهی نمیباشد          !!! ");
        if (inactive && s.check_Active_Bimar_for_Paziresh && state.isOpen("Open_F_Paziresh"))
            out.warnings << u("!!!      این فرد مجاز به پذیرش نمی باشد         !!! ");
    }
    return out;
}

}  // namespace clinic::patients
