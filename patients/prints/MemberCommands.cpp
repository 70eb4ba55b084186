/*
 * Runs the registry's print commands: ask the user, gather the data, build the layout and hand it
 * to the report host's preview. List prints go through listOrSay, which gives the empty-list
 * message and stops the command when there is nothing to print. The referral letter works on the
 * current patient instead and has its own checks.
 */
#include "patients/prints/MemberCommands.h"
#include "patients/list_updates/FamilyColumns.h"

#include "core/db/Database.h"
#include "core/module/NamedHooks.h"
#include "core/report/ReportHost.h"
#include "core/settings/SettingsReaders.h"
#include "patients/prints/ListedPatients.h"
#include "patients/registry_ui/RegistryMenu.h"

namespace clinic::patients::prints {

namespace {

// The listed patients, or nothing (after the message) when the list is empty.
std::optional<DataTable> listOrSay(RegistryView& v) {
    DataTable t = listedPatients(v);
    if (t.rowCount() > 0) return t;
    v.inform(emptyListMessage());
    return std::nullopt;
}

QString organisation(Database& db) { return settingText(db, "setting", "onvan"); }

}  // namespace

void printCards(RegistryView& v, CardKind kind) {
    // Gathered only to see whether there is a list, so that the question is not asked and
    // dependants are not refreshed for nothing.
    QVariantList codes;
    if (v.listedCodes && !v.listScope.impossible)
        for (qint64 c : v.listedCodes()) codes << c;
    if (codes.isEmpty()) {
        v.inform(emptyListMessage());
        return;
    }
    if (!v.ask(QStringLiteral("  آيا چاپ كارت انجام شود ؟  "))) return;
    // The dependants printed on the cards are written fresh from the families first.
    listupd::refreshDependants(v.db, v.listScope);
    // Must come after the refresh and before the list is read, so the cards carry the new
    // dependants' text. The reload can change the list, so emptiness is tested again below.
    if (v.reloadList) v.reloadList();
    const auto list = listOrSay(v);
    if (!list) return;
    report::host().preview(membershipCards(v.db, *list, kind, organisation(v.db)));
}

void printEnvelopes(RegistryView& v) {
    // The notice comes before the question because the envelopes follow the current search as it
    // stands.
    v.inform(QStringLiteral(". لطفا\" جستجو با بيمه و فرد اصلي انجام شده باشد  "));
    if (!v.ask(QStringLiteral("  آيا چاپ پاكت انجام شود ؟  "))) return;
    const auto list = listOrSay(v);
    if (!list) return;
    report::host().preview(envelopes(*list));
}

void printReferral(RegistryView& v) {
    if (!v.ask(QStringLiteral(" آيا چاپ معرفي نامه انجام شود ؟ "))) return;
    if (v.current.code() == 0) {
        v.inform(noPatientMessage());
        return;
    }
    const PatientRecord p = currentPatient(v);
    // The family is looked up by this number, so a blank one would match other patients whose
    // number is blank.
    if (p.text("sh_kargozini").trimmed().isEmpty()) {
        v.inform(QStringLiteral(" . شماره كارگزيني وجود ندارد "));
        return;
    }
    report::host().preview(referralLetter(p, Afrad_Tahte_Posheh_Names(v.db, p.text("sh_kargozini")), organisation(v.db)));
}

void printDebtList(RegistryView& v) {
    if (!v.ask(QStringLiteral(" چاپ ليست بيماران با مانده بدهي چاپ شود ؟ "))) return;
    const auto list = listOrSay(v);
    if (!list) return;
    // The rows are the listed patients as they are; no selection by balance happens here.
    report::host().preview(debtList(*list));
}

}  // namespace clinic::patients::prints
