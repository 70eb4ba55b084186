/*
 * Registers the registry's print actions and holds what each does when it is chosen. previewList
 * and previewRecord are called once, at registration, and return handlers that read the registry's
 * state only when they run. The handlers render a report and pass it to report::host() for
 * preview.
 */
#include "patients/list_prints/ListPrintItems.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "patients/list_prints/ListLayouts.h"
#include "patients/registry_ui/RegistryMenu.h"

namespace clinic::patients {

namespace {

using listprints::ListLayout;

// An item without a shortcut leaves key at its default, an empty sequence.
void item(RegistryPlace place, const QString& name, const QString& caption, const QString& hint, int order,
          std::function<void(RegistryView&)> run, QKeySequence key = {}) {
    registerRegistryItem(
        {.place = place, .name = name, .caption = caption, .hint = hint, .key = key, .order = order, .run = std::move(run)});
}

// There are two ways to the same layout: the codes of the rows on screen, or the filter, which is
// queried again. An impossible scope takes the filter path even when listedCodes is set.
std::function<void(RegistryView&)> previewList(ListLayout which) {
    // The layout is captured by value because the handler outlives this call.
    return [which](RegistryView& v) {
        // The rows in the order the screen shows them (a title sort, the newest first).
        if (v.listedCodes && !v.listScope.impossible)
            report::host().preview(listprints::renderList(v.db, which, v.listedCodes()));
        else
            report::host().preview(listprints::renderList(v.db, which, v.listScope));
    };
}

void printPatientList(RegistryView& v) {
    // A view without an ask callback counts as No, so nothing prints unconfirmed.
    if (!v.ask || !v.ask(QStringLiteral(" آيا ليست بيماران چاپ شود ؟ "))) return;
    // previewList only returns a handler; the second pair of parentheses runs it.
    previewList(ListLayout::Patients)(v);
}

// The record layouts print the current patient; with none there is nothing to print.
std::function<void(RegistryView&)> previewRecord(report::Rendered (*render)(Database&, const PatientRecord&)) {
    // The render function pointer is copied into the handler, so one factory serves both record
    // layouts.
    return [render](RegistryView& v) {
        if (v.current.code() == 0) return;
        report::host().preview(render(v.db, v.current));
    };
}

// The summary follows the criteria on screen: the search runs first, for every user, and
// only then is the right checked.
void referrerSummary(RegistryView& v) {
    // Where the view has no search callback, the scope of the present list stands in.
    const PatientFilter scope = v.search ? v.search() : v.listScope;
    if (!v.state.Program_admin) {
        if (v.inform) v.inform(QStringLiteral("عدم مجوز"));
        return;
    }
    report::host().preview(listprints::renderReferrerSummary(v.db, scope));
}

}  // namespace

void registerListPrints() {
    const QString listHint = QStringLiteral("چاپ ليست بيماران");
    // The same handler is registered twice under separate names, so the tab button and the command
    // button ask the same question and print the same list.
    item(RegistryPlace::SearchTab, QStringLiteral("BB_Print_List_Bimaran"), listHint, listHint, 300, printPatientList);
    item(RegistryPlace::Commands, QStringLiteral("BitBtn3"), listHint, listHint, 300, printPatientList);

    item(RegistryPlace::Popup, QStringLiteral("N_Print_Parvandeh"), QStringLiteral("چاپ پرونده"), {}, 300,
         previewRecord(listprints::renderRecordCard), QKeySequence(Qt::ALT | Qt::Key_P));
    item(RegistryPlace::Popup, QStringLiteral("N1"), QStringLiteral("چاپ ليست بيماران  با پزشك مربوطه"), {}, 310,
         previewList(ListLayout::WithDoctors));
    item(RegistryPlace::Popup, QStringLiteral("N2"), QStringLiteral("چاپ ليست آدرس منزل"), {}, 320,
         previewList(ListLayout::Addresses));
    item(RegistryPlace::Popup, QStringLiteral("N_Print_List_Khas_1"), QStringLiteral("چاپ ليست خاص 1"), {}, 330,
         previewList(ListLayout::Special1));
    item(RegistryPlace::Popup, QStringLiteral("N_Print_Parvandeh_Jahate_Bimeh"), QStringLiteral("چاپ پرونده جهت بيمه"),
         {}, 340, previewRecord(listprints::renderInsurerRecord));
    item(RegistryPlace::Popup, QStringLiteral("N_SarJame_Be_Tafkik_Moaref"), QStringLiteral("گزارش سرجمع به تفکیک معرف"),
         {}, 350, referrerSummary);
}

}  // namespace clinic::patients
