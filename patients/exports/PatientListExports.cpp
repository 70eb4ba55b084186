/*
 * Runs the registry's list tools against a RegistryView and registers them as popup items and
 * search-tab buttons. The exports take the codes the window lists, load the rows through
 * listedPatients and pass them to the contact, workbook or desktop writers. The mobile and
 * referral tools build a PatientFilter and give it to showList instead. Results and refusals reach
 * the user through the view's callbacks, and showListPage, reloadList and listHeader may be unset,
 * so they are tested before use.
 */
#include "patients/exports/PatientListExports.h"
#include "core/export/ExportNotice.h"
#include "core/display/GridLayoutFile.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "patients/exports/ContactFiles.h"
#include "patients/exports/DesktopPatients.h"
#include "patients/exports/ListFilters.h"
#include "patients/exports/ListedPatients.h"

#include <QFileInfo>

namespace clinic::patients::exports {

namespace {

// Passes on only the two callbacks the desktop code needs. They are matched by position, so ask
// must stay first.
desktop_db::DesktopUi uiOf(RegistryView& v) { return {v.ask, v.inform}; }

}  // namespace

// Nothing is put between the two parts, so Program_Path must already end with a slash.
QString exportFolder(const AppState& state) { return state.Program_Path + QStringLiteral("Export/"); }

void Export_Mobile_Bimaran(RegistryView& v) {
    if (!v.state.right("admin")) { v.inform(texts::NoRight); return; }
    if (!v.ask(texts::ContactsQuestion)) return;
    const QString folder = exportFolder(v.state);
    if (v.showListPage) v.showListPage();
    const QString error = contacts::writeContactFiles(folder, listedPatients(v.db, v.listedCodes(), contacts::contactColumns()));
    // A file that could not be written is said plainly; the folder opens only on success.
    if (!error.isEmpty()) { v.inform(error); return; }
    report::host().openFolder(folder);
}

QString Export_Bimaran_To_Xlsx(RegistryView& v) {
    // Field names as the list spells them: PostgreSQL hands names back folded to lower case.
    DataTable table(listColumns());
    // The values follow listColumns(), the same list the table was built from, so each one lands
    // under its own field.
    for (const Row& p : listedPatients(v.db, v.listedCodes(), listColumns())) {
        QVariantList values;
        for (const QString& c : listColumns()) values << p.value(c);
        table.addRow(values);
    }
    for (const char* money : {"s_r_bed", "s_r_bes", "bedehi"}) table.setMoneyField(money);
    v.inform(texts::XlsxWait);
    const QString file = Export_Query_To_Xlsx_Dated(
        table, exportFolder(v.state) + QStringLiteral("Bimaran_Manual/") + Stamp_Tarikh_Miladi(), QStringLiteral("_Bimaran_"));
    // An empty path is the writer's sign of failure; it is turned into a message here and passed
    // on to the caller as an empty result.
    if (file.isEmpty()) { v.inform(QString::fromLatin1(xlsxFailedMessage)); return {}; }
    noticeExported(file);
    return file;
}

void saveListLayout(RegistryView& v) {
    if (!v.state.right("admin")) { v.inform(texts::NoRight); return; }
    if (!v.listHeader) return;
    const QString error = display::saveGridLayout(*v.listHeader, v.state.Program_Path, QStringLiteral("Bimaran"));
    v.inform(error.isEmpty() ? texts::Saved : error);
}

void listWithMobile(RegistryView& v) {
    // One filter serves both the count and the list, so the number in the caption comes from the
    // same conditions as the rows shown.
    const PatientFilter f = listfilters::withMobile();
    v.showList(f, listfilters::withMobileCaption(listfilters::count(v.db, f)));
}

void listWithoutMobile(RegistryView& v) {
    const PatientFilter f = listfilters::withoutMobile();
    v.showList(f, listfilters::withoutMobileCaption(listfilters::count(v.db, f)));
}

void listReferred(RegistryView& v) {
    const qint64 code = v.current.code();
    // Code 0 means no current patient. Going on would list the patients whose referrer is stored
    // as 0.
    if (code == 0) return;
    const PatientFilter f = listfilters::referredBy(code);
    // The SQL text holds a placeholder for the bound code, so the code itself is added at the end
    // as an SQL comment.
    Add_Debug_Log(v.state, "SELECT * FROM bimaran WHERE 1>0" + f.where.andClause() + orderClause(v.db.engine(), f.order) + " -- " + QString::number(code));
    v.showList(f, {});
}

void exportToDesktop(RegistryView& v) {
    desktop::Export_Access_Bimaran(v.db, v.state, uiOf(v), v.listedCodes());
}

void importByPersonnelNumber(RegistryView& v) {
    // The list is reloaded only when patients were added; a run that merely skipped rows has
    // changed nothing in it.
    if (desktop::Import_Access_Bimaran_Sh_Kargozini(v.db, v.state, uiOf(v)).imported > 0 && v.reloadList) v.reloadList();
}

void importUntransferred(RegistryView& v) {
    // Marks set on skipped rows live in the desktop database, so they alone call for no reload.
    if (desktop::Import_Access_Bimaran_Bedon_Shart(v.db, v.state, uiOf(v)).imported > 0 && v.reloadList) v.reloadList();
}

}  // namespace clinic::patients::exports

namespace clinic::patients {

void registerPatientListExports() {
    using namespace patients;
    using namespace patients::exports;
    // The two writers of whole lists to outside files stay dead until the settings
    // window's edit switch is on: they give no message at all otherwise.
    auto gated = [](void (*run)(RegistryView&)) {
        // The switch is read at each click, not at registration, so turning it on takes effect at
        // once. The function pointer is captured by value because the closure outlives this
        // function.
        return [run](RegistryView& v) {
            if (v.state.Program_Edit_Setting) run(v);
        };
    };
    const QStringList special{QStringLiteral("عمليات ويژه")};
    // Takes a std::function because some entries are closures from gated, which a plain function
    // pointer could not hold. Captions are decoded as UTF-8 for their Persian text, while the item
    // names are plain ASCII.
    auto popup = [&](const char* name, const char* caption, int order, std::function<void(RegistryView&)> run) {
        RegistryItem i;
        i.place = RegistryPlace::Popup;
        i.path = special;
        i.name = QString::fromLatin1(name);
        i.caption = QString::fromUtf8(caption);
        i.order = order;
        i.run = std::move(run);
        registerRegistryItem(i);
    };
    popup("N_Export_Mobile_Number", "ايجاد فايل متن شماره موبايل بيماران", 610, gated(Export_Mobile_Bimaran));
    popup("N_Export_To_Access", "خروج به فايل اكسس", 620, gated(exportToDesktop));
    popup("N4", "دريافت اطلاعات از فايل اكسس با شرط و انتصاب کد ", 630, importByPersonnelNumber);
    popup("N23", "دریافت اطلاعات از اکسس بدون بررسی و مستقیم", 635, importUntransferred);
    // The wrapper drops the returned path, which a menu item has no use for.
    popup("N34", "خروج به اگسل", 640, [](RegistryView& v) { Export_Bimaran_To_Xlsx(v); });
    popup("N_Save_Grid", "ذخيره ترتيب فيلد هاي  ليست", 650, saveListLayout);
    popup("N_List_Bimaran_Morafi_shodeh", "لیست بیمارانی  که این بیمار معرفی کرده", 660, listReferred);

    // Unlike popup, this sets no path and takes a bare function pointer, so a gated tool, being a
    // closure with a capture, cannot be passed here as it stands.
    auto button = [](const char* name, const char* caption, const char* hint, int order, void (*run)(RegistryView&)) {
        RegistryItem i;
        i.place = RegistryPlace::SearchTab;
        i.name = QString::fromLatin1(name);
        i.caption = QString::fromUtf8(caption);
        i.hint = QString::fromUtf8(hint);
        i.order = order;
        i.run = run;
        registerRegistryItem(i);
    };
    button("BB_Daray_Mobile", "M", "ليست بيماران داراي موبايل", 610, listWithMobile);
    button("BB_Bimaran_Not_Mobile", "N", "بيماراني كه موبايل ندارند", 620, listWithoutMobile);
}

}  // namespace clinic::patients
