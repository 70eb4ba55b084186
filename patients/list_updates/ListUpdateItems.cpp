/*
 * Adds the update actions to the registry's menu and record page, and holds the dialogue around
 * them: question, work, reread and messages. The updates themselves are in listupd, which gets the
 * view's database and, for the list refreshes, its scope. listRefresh covers the actions that
 * share one course of steps; the others are written out because their steps or messages differ.
 * The view's callbacks may be unset, so they are tested before use, and a missing ask counts as
 * No. Handlers that write patients set Taghir_Bimaran before the list is shown again.
 */
#include "patients/list_updates/ListUpdateItems.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "patients/PatientCodes.h"
#include "patients/list_updates/FamilyColumns.h"
#include "patients/list_updates/InsuranceNumberPush.h"
#include "patients/list_updates/ListRefresh.h"
#include "patients/registry_ui/RegistryMenu.h"
#include "core/lookup/Lookups.h"
#include "core/auth/NoRight.h"

namespace clinic::patients {

namespace {

// Built during static initialisation, so registerListUpdates() has to be called after that and not
// from another static object's constructor.
const QStringList kMenu{QStringLiteral("بروز رسانی")};

QString noRight() { return clinic::noRightText(); }

void tell(RegistryView& v, const QString& text) {
    if (v.inform) v.inform(text);
}
bool confirm(RegistryView& v, const QString& question) { return v.ask && v.ask(question); }

// Patients were written: closing the registry rereads the shared patient list, as after a save.
void patientsChanged(RegistryView& v) { v.state.Taghir_Bimaran = true; }

void menuItem(const QString& name, const QString& caption, int order, std::function<void(RegistryView&)> run) {
    registerRegistryItem({.path = kMenu, .name = name, .caption = caption, .order = order, .run = std::move(run)});
}

// The common shape of the list refreshes: the question, the list page brought forward, one
// transaction over the listed patients, the list read again, the closing message.
void listRefresh(const QString& name, const QString& caption, int order, const QString& question,
                 const QString& done, std::function<void(RegistryView&)> refresh) {
    // The texts and the refresh are captured by value, because the handler runs long after the
    // arguments of this call are gone.
    menuItem(name, caption, order, [question, done, refresh](RegistryView& v) {
        if (!confirm(v, question)) return;
        if (v.showListPage) v.showListPage();
        // An exception from the refresh skips the changed flag, the reread and the closing
        // message, so the user is not told that the work is done.
        refresh(v);
        patientsChanged(v);
        if (v.reloadList) v.reloadList();
        tell(v, done);
    });
}

// The settings' default doctor (0 where the settings have none).
qint64 settingDoctor(Database& db) { return db.first("SELECT * FROM setting").integer("code_pezeshk"); }

void doctorFromVisits(RegistryView& v) {
    const qint64 code = settingDoctor(v.db);
    // A missing right and a missing default doctor get the same message, and both are checked
    // before the question is asked.
    if (!v.state.Program_admin || code <= 0) return tell(v, noRight());
    const QString name = Name_Pezeshk_With_Code(v.db, code);
    if (!confirm(v, QStringLiteral(" آيا نام پزشك در فرم بيماران بروز شود ؟  پزشك : ") + name +
                        QStringLiteral(" كد : ") + QString::number(code)))
        return;
    // This counts all patients with visits to the doctor, including those who already have a
    // doctor on their row, so it can exceed the rows written below. If 25 of 40 found patients
    // have a doctor, 40 is reported and 15 rows are written.
    const int found = listupd::patientsOfDoctorInVisits(v.db, code);
    tell(v, QStringLiteral("  تعداد بيماران پيدا شده در مراجعات : ") + QString::number(found));
    if (found > 0) {
        // The qualifier matters: without it the name would mean this handler and not the update.
        listupd::doctorFromVisits(v.db, code);
        patientsChanged(v);
        // Every patient is the scope of this update: the list shows them all afterwards.
        PatientFilter all;
        all.order = PatientOrder::Code;
        if (v.showList) v.showList(all, QString::number(found) + QStringLiteral("  رديف : "));
    }
    tell(v, QStringLiteral(" .تغييرات انجام شد "));
}

void mainInsured(RegistryView& v) {
    if (!confirm(v, QStringLiteral("  ايا بروز رساني بيمه شده اصلي انجام شود ؟ "))) return;
    if (v.showListPage) v.showListPage();
    // The refresh has committed by the time it returns, so the messages below describe patients
    // whose text is already stored as empty.
    const listupd::MainInsuredResult r = listupd::refreshMainInsured(v.db, v.listScope);
    // The user gets a message of its own for each unresolved patient, before the list is read
    // again.
    for (const QString& number : r.unresolved) tell(v, listupd::mainInsuredError(number));
    patientsChanged(v);
    if (v.reloadList) v.reloadList();
    tell(v, QStringLiteral(". بروز رساني بيمه شده اصلي انجام شد "));
}

void dependants(RegistryView& v) {
    tell(v, QStringLiteral(". لطفا") + QChar('"') + QStringLiteral(" جستجو با بيمه و فرد اصلي انجام شده باشد  "));
    if (confirm(v, QStringLiteral("  آيا بروز رساني افراد تحت تكفل انجام شود ؟ "))) {
        if (v.showListPage) v.showListPage();
        // The scope decides which patients receive the text, not who is named in it: dependants
        // outside the list are still included.
        listupd::refreshDependants(v.db, v.listScope);
        patientsChanged(v);
        if (v.reloadList) v.reloadList();
    }
    // The list is left on its first row, answered Yes or No.
    if (v.firstRow) v.firstRow();
    tell(v, QStringLiteral(". بروزرساني انجام شد  "));
}

void doctorsPatientCounts(RegistryView& v) {
    // The settings row as a whole: a database without these settings counts all visits.
    const Row s = v.db.first("SELECT * FROM setting");
    // The counts are stored with the doctors and not in bimaran, so neither the changed flag nor a
    // reread of the list is needed.
    listupd::countDoctorsPatients(v.db, s.text("tarikh_from_Tedad_Bimar"), s.text("tarikh_to_Tedad_Bimar"));
    tell(v, QStringLiteral(" . محاسبه تعداد بيمار پزشكان انجام شد   "));
}

// While a row is being typed, the value comes from its input box, so a code that is not yet saved
// counts. When browsing, or without a field callback, it comes from the current row. An empty or
// non-numeric box gives 0, which currentDebt and nextPersonnelNumber take as nothing to do.
qint64 typedOrCurrent(RegistryView& v, const QString& column) {
    if (v.rowState != RowState::Browsing && v.field) return v.field(column).toLongLong();
    return v.current.integer(column);
}

// The balance label of the record page: a browsed patient's row gets its balance written;
// a patient being typed gets it in the balance box, kept until Save.
void currentDebt(RegistryView& v) {
    const qint64 code = typedOrCurrent(v, QStringLiteral("code_bimar"));
    if (code < 1) return;
    if (v.rowState == RowState::Browsing) {
        // This runs refreshDebts on a filter for one code, so the two sums s_r_bed and s_r_bes are
        // rewritten along with the balance.
        listupd::writeDebtOf(v.db, code);
        patientsChanged(v);
        if (v.reloadList) v.reloadList();
        return;
    }
    // Only the box changes here. The figure still comes from the stored visit lines, and the
    // patient's row, including its row_version, is left as it was.
    if (v.setField) v.setField(QStringLiteral("bedehi"), listupd::debtOf(v.db, code).toPlainText());
}

// The "M" buttons: the next personnel number of the insurer or class, offered to a row
// being typed.
void nextPersonnelNumber(RegistryView& v, bool byInsurer) {
    const qint64 key = typedOrCurrent(v, byInsurer ? QStringLiteral("code_bimeh") : QStringLiteral("code_tabagheh"));
    if (key == 0) return;
    // Both lookups return the same type, so the steps below serve insurer and class alike; only
    // the wording of the message differs.
    const PersonnelNumber p = byInsurer ? Max_Sh_Kargozini_Bimeh(v.db, key) : Max_Sh_Kargozini_Tabagheh(v.db, key);
    tell(v, byInsurer ? p.message() : p.messageForClass());
    // When browsing, the message is all the user gets, since no row is being typed that could take
    // the number.
    if (v.rowState == RowState::Browsing) return;
    if (confirm(v, QString::number(p.next) + QStringLiteral(" در شماره کار گزینی قرار گیرد ؟ ")) && v.setField)
        v.setField(QStringLiteral("sh_kargozini"), QString::number(p.next));
}

void insuranceNumberPush(RegistryView& v) {
    if (!confirm(v, QStringLiteral(" شماره جدید بیمه در مراجعات و نسخ اپ دیت شود ؟ "))) return;
    if (!v.state.right(QStringLiteral("ab_edit_noskheh")))
        return tell(v, QStringLiteral("No Permission  ab_edit_noskheh "));
    const qint64 code = typedOrCurrent(v, QStringLiteral("code_bimar"));
    // The number is taken by the same rule as the code above, so both come from the boxes or both
    // from the current row. During an edit, the number pushed is therefore the typed one, even
    // before Save.
    const QString number = v.rowState != RowState::Browsing && v.field ? v.field(QStringLiteral("sh_bimeh")).toString()
                                                                        : v.current.text(QStringLiteral("sh_bimeh"));
    const int n = listupd::pushInsuranceNumber(v.db, code, number);
    // A result of -1 means that the number was blank and nothing was tried, so no message appears;
    // 0 changed rows is still reported.
    if (n >= 0) tell(v, listupd::pushedMessage(n));
}

void recordButton(const QString& name, const QString& caption, const QString& hint, const QString& beside,
                  std::function<void(RegistryView&)> run) {
    registerRegistryItem({.place = RegistryPlace::RecordPage, .name = name, .caption = caption, .hint = hint,
                          .beside = beside, .run = std::move(run)});
}

}  // namespace

void registerListUpdates() {
    menuItem(QStringLiteral("N_"), QStringLiteral("بروز رساني نام پزشك براساس مراجعات"), 10, doctorFromVisits);

    listRefresh(QStringLiteral("N_Beroz_Rezani_Darmanhay_Natamam"), QStringLiteral("بروز رساني درمانهاي نا تمام"), 20,
                QStringLiteral("  آيا موارد درمانهاي ناتمام بيماران بروز شود ؟ "),
                QStringLiteral(". درمانهاي نا تمام بيماران بروز شد  "),
                [](RegistryView& v) { listupd::refreshUnfinished(v.db, v.listScope); });
    listRefresh(QStringLiteral("N3"), QStringLiteral("بروز رساني سن بيماران"), 30,
                QStringLiteral("  آيا سن كل بيماران بروز گردد ؟ "), QStringLiteral(". سن كليه بيماران بروز گرديد "),
                [](RegistryView& v) {
                    // refreshAges writes an age for these patients too and only lists them here.
                    // They are shown in one message, a line each. The reference date comes from
                    // the application state and not from the computer's clock.
                    QStringList bad;
                    listupd::refreshAges(v.db, v.listScope, v.state.Program_Tarikh_Shift, &bad);
                    // The patients whose birth date gives no age, named under the age rule's message.
                    if (!bad.isEmpty()) tell(v, ageLengthMessage() + "\n" + bad.join("\n"));
                });

    // These two bypass listRefresh: the first reports its unresolved patients along the way, the
    // second opens with a notice and moves to the first row.
    menuItem(QStringLiteral("N_Update_Bimeh_Shodeh_Asli"), QStringLiteral("بروز رساني بيمه شده اصلي"), 40, mainInsured);
    menuItem(QStringLiteral("N_Update_Tahte_Takafol"), QStringLiteral("بروز رساني افراد تحت تكفل"), 50, dependants);

    listRefresh(QStringLiteral("N_Update_Tedad_Morajeat"), QStringLiteral("بروز رساني تعداد  مراجعات"), 60,
                QStringLiteral("  آيا تعداد مراجعات بيماران بروز شود ؟ "),
                QStringLiteral(" . تعداد مراجعات بيماران بروز شد "),
                [](RegistryView& v) { listupd::refreshVisitCount(v.db, v.listScope); });
    // The scope is read when the handler runs, so the refresh covers the list as it stands then
    // and not as it was at registration.
    listRefresh(QStringLiteral("N_Mohasebe_Bedehi"), QStringLiteral("بروز رساني بدهي كلي بيماران"), 70,
                QStringLiteral("  آيا محاسبه بدهي كل بيماران انجام شود ؟ "),
                QStringLiteral(". محاسبه بدهي بمياران با موفقيت انجام شد "),
                [](RegistryView& v) { listupd::refreshDebts(v.db, v.listScope); });
    listRefresh(QStringLiteral("N_Find_Last_Tarikh_Bimar"), QStringLiteral("بروز رساني آخرين تاريخ مراجعه"), 80,
                QStringLiteral("  آيا آخرين مراجعات بيماران بروز رساني شود ؟ "),
                QStringLiteral(" . آخرين مراجعات بروز رساني شد "),
                [](RegistryView& v) { listupd::refreshLastVisit(v.db, v.listScope); });

    menuItem(QStringLiteral("N_Mohasebe_Tedad_Bimaran_Pezeshkan"), QStringLiteral("محاسبه تعداد بيماران پزشكان"), 90,
             doctorsPatientCounts);

    // The button is tied to bedehi, the same box that currentDebt fills while a row is being
    // typed.
    recordButton(QStringLiteral("Label35"), QStringLiteral("بدهي:"), {}, QStringLiteral("bedehi"), currentDebt);
    // The lambda fixes the flag, so this button and the next share one handler: true goes by
    // insurer, false by class.
    recordButton(QStringLiteral("BB_Max_Code_Bimeh"), QStringLiteral("M"), QStringLiteral("بزرگترین شماره برای  این بیمه"),
                 QStringLiteral("code_bimeh"), [](RegistryView& v) { nextPersonnelNumber(v, true); });
    recordButton(QStringLiteral("Max_code_tabagheh"), QStringLiteral("M"),
                 QStringLiteral("بزرگترین  شماره برای  این طبقه"), QStringLiteral("code_tabagheh"),
                 [](RegistryView& v) { nextPersonnelNumber(v, false); });
    recordButton(QStringLiteral("B_Update_Nosakh_estebah"), QStringLiteral("شماره :"),
                 QStringLiteral("بروز کردن شماره های اشتباه نسخ"), QStringLiteral("sh_bimeh"), insuranceNumberPush);
}

}  // namespace clinic::patients
