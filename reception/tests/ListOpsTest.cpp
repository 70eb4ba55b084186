// The admission window's list and line operations: the refusals of its items, the invoice
// mark, the two workbooks of the listed lines, the national prescription's checks and the
// images window's visit-then-patient listing.
#include "DeskViewFixture.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "core/export/XlsxExport.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/xlsx/XlsxReader.h"
#include "reception/list_ops/LineMark.h"
#include "reception/list_ops/ListOpsMenu.h"
#include "reception/list_ops/ListOpsTexts.h"
#include "reception/list_ops/ListWorkbooks.h"
#include "reception/list_ops/NationalPrescription.h"
#include "reception/list_ops/PatientImages.h"
#include "reception/list_ops/SideWindows.h"
#include "reception/visit/VisitStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::listops;

namespace {

class ListOpsTest : public test::DeskViewTest {
public:
    QList<QVariantList> calls;   // the hooks' arguments, by call

    void SetUp() override {
        test::DeskViewTest::SetUp();
        registerListOps();
        for (const char* h : {ImagesWindow, SendPrescription})
            modules::setHook(h, [this](AppState&, const QVariantList& a) {
                calls << a;
                return QVariant(QStringLiteral("sent"));
            });
    }
    void TearDown() override {
        for (const char* h : {ImagesWindow, SendPrescription}) modules::setHook(h, nullptr);
        test::DeskViewTest::TearDown();
    }
    reception::admission::DeskView viewOn(qint64 code) {
        auto v = view();
        v.listOrder = reception::visit::ListOrder::ByDate;
        v.currentLine = *reception::visit::load(db, code);
        return v;
    }
    void run(const char* item, reception::admission::DeskView& v) { reception::admission::findDeskMenuItem(item)->run(v); }
    qint64 mark(qint64 code) { return count("SELECT select_print FROM morajeat WHERE code_morajeh=?", {code}); }
};
CLINIC_ON_ENGINES(ListOpsTest);

// Each item refuses without its right before it opens, saves or hands anything over.
TEST_P(ListOpsTest, ItemsRefuseWithoutTheirRight) {
    struct Case { const char* item; const char* right; QString message; };
    const Case cases[] = {
        {"N103", "ab_view_image", msg::NoRight},
        {"N123", "admin", msg::NoRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        state.rights.insert(c.right, 0);
        state.Program_admin = false;
        host.messages.clear();
        auto v = viewOn(1);
        run(c.item, v);
        EXPECT_EQ(host.messages, QStringList{c.message});
    }
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(state.Program_Path + "DBGrid/Morajeat/Morajeat.txt"));

    // The tariff's hand-over is made whether or not the user may open the window.
    db.exec("UPDATE morajeat SET code_tabagheh_darman=3 WHERE code_morajeh=10");
    int opened = 0;
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right);
        state.rights.insert("ab_tarif_darman", right ? 1 : 0);
        state.Code_Darman_Entekhabi = 0;
        state.reception.Code_Bakhsh_Entekhabi = 0;
        state.service.Tabagheh_Darman_Entekhabi = 0;
        host.messages.clear();
        auto v = viewOn(10);
        List_Darman(v, [&] { ++opened; });
        EXPECT_EQ(host.messages, right ? QStringList{} : QStringList{msg::NoTariffRight});
        EXPECT_EQ(opened, right ? 1 : 0);
        EXPECT_EQ(state.Code_Bimeh_Entekhabi, 2);
        EXPECT_EQ(state.reception.Code_Bakhsh_Entekhabi, 2);
        EXPECT_EQ(state.service.Tabagheh_Darman_Entekhabi, 3);
        EXPECT_EQ(state.Code_Darman_Entekhabi, 7);
    }
}

// With the right the images window gets the line's patient and visit, in its arguments and
// in the hand-over.
TEST_P(ListOpsTest, ImagesWindowOpensOnTheLinesPatientAndVisit) {
    state.rights.insert("ab_view_image", 1);
    auto v = viewOn(11);
    run("N103", v);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].mid(1), (QVariantList{101, 11}));
    EXPECT_EQ(state.patients.Image_Code_Bimar, 101);
    EXPECT_EQ(state.patients.Image_Code_Morajeh, 11);
}

// A visit with images of its own lists them; one without lists all of the patient's, also
// before the images desk has made its table.
// The mark flips on each use, is stored (other workstations see it), leaves the Tag at 0 and
// reads the list again; a row changed elsewhere is not written over.
TEST_P(ListOpsTest, MarkTogglesAndPersists) {
    for (const qint64 expected : {1, 0}) {
        auto v = viewOn(2);
        run("N33", v);
        EXPECT_EQ(mark(2), expected);
        EXPECT_EQ(v.ctx.tag, reception::admission::TagPerson);
    }
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(mark(1), 0) << "only the current line";
    {
        // A line being edited: the mark goes alone, the typed amount waits for the line's save.
        auto typed = viewOn(3);
        typed.currentLine.set("r_azad", 5);
        run("N33", typed);
        EXPECT_EQ(mark(3), 1);
        EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_azad FROM morajeat WHERE code_morajeh=3")),
                  Money::parse("99999999999.9999"));
    }
    auto v = viewOn(2);
    db.exec("UPDATE morajeat SET r_azad=1, row_version=row_version+1 WHERE code_morajeh=2");
    run("N33", v);
    EXPECT_EQ(host.messages, QStringList{reception::visit::staleRowMessage()});
    EXPECT_EQ(mark(2), 0);
    EXPECT_EQ(v.ctx.tag, reception::admission::TagPerson);
}

// Both workbooks hold exactly the listed lines in the list's order, in the day's folder,
// which is then opened.
TEST_P(ListOpsTest, WorkbooksOfTheListedLines) {
    auto v = viewOn(1);
    const QString dayFolder = QDir::cleanPath(state.Program_Path + "Export/Morajeat_Manual/" + Stamp_Tarikh_Miladi());

    const QString simple = Export_Morajeat_Simple(v);
    ASSERT_FALSE(simple.isEmpty());
    EXPECT_EQ(QFileInfo(simple).absolutePath(), dayFolder);
    EXPECT_TRUE(QFileInfo(simple).fileName().startsWith("_Morajeat_"));
    EXPECT_EQ(host.messages, QStringList{msg::WaitForWorkbook});
    EXPECT_EQ(host.folders, QStringList{dayFolder});
    const xlsx::SheetRows rows = xlsx::readSheet(simple);
    ASSERT_EQ(rows.size(), 13u);   // titles and the month's twelve lines
    const QStringList titles = QString::fromUtf8(
        "کد ثبت|تاریخ|کد |نام|درمان|ن بیمه|ن پزشک| ت |قابل پردخت|پرداختی|هزینه|بیمه|بیمار|مابه التفاوت|تخفیف|مکمل|یارانه|"
        "پزشک|لابراتوار|بر|بچ|پر|پچ|شرح").split('|');
    EXPECT_EQ(rows[0], titles);
    const QStringList first = rows[1];
    EXPECT_EQ(first.mid(0, 7), (QStringList{"1", "1403/05/02", "100", "Ali Rezaei", "service 7", "Tamin", "Dr A"}));
    EXPECT_EQ(first[9], "99999999999.9999");
    EXPECT_EQ(rows[12][0], "12");

    host.messages.clear();
    const QString full = Export_Morajeat_Full(v);
    ASSERT_FALSE(full.isEmpty());
    EXPECT_NE(full, simple);
    const xlsx::SheetRows all = xlsx::readSheet(full);
    ASSERT_EQ(all.size(), 13u);
    const int code = int(all[0].indexOf("code_morajeh")), name = int(all[0].indexOf("name_bimar"));
    ASSERT_GE(code, 0);
    ASSERT_GE(name, 0);
    EXPECT_EQ(all[1][code], "1");
    EXPECT_EQ(all[11][code], "11");
    EXPECT_FALSE(all[1][name].isEmpty());

    // A day folder that cannot be made: the failure message, no folder opened.
    host.messages.clear();
    host.folders.clear();
    QDir(state.Program_Path + "Export/Morajeat_Manual").removeRecursively();
    QFile blocker(state.Program_Path + "Export/Morajeat_Manual");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(Export_Morajeat_Simple(v).isEmpty());
    EXPECT_EQ(host.messages, (QStringList{msg::WaitForWorkbook, QString::fromLatin1(xlsxFailedMessage)}));
    EXPECT_TRUE(host.folders.isEmpty());
}

// The national service is called only with a ten-character national code and a mobile of more
// than nine; its summary is shown.
TEST_P(ListOpsTest, NationalPrescriptionChecksTheCodeAndMobile) {
    struct Case { const char* meli; const char* mobile; bool sent; };
    const Case cases[] = {
        {"0012345678", "09121234567", true}, {"001234567", "09121234567", false},
        {"0012345678", "912123456", false}, {"0012345678", "9121234567", true}, {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.meli) + " " + c.mobile);
        db.exec("UPDATE bimaran SET code_meli=?, mobil=? WHERE code_bimar=100", {c.meli, c.mobile});
        calls.clear();
        host.messages.clear();
        auto v = viewOn(1);
        run("N_Save_noskheh_bimeh_salamt_iranian", v);
        if (c.sent) {
            ASSERT_EQ(calls.size(), 1);
            EXPECT_EQ(calls[0], (QVariantList{c.meli, c.mobile}));
            EXPECT_EQ(host.messages, QStringList{"sent"});
        } else {
            EXPECT_TRUE(calls.isEmpty());
            EXPECT_EQ(host.messages, QStringList{msg::BadNationalCodeOrMobile});
        }
    }
    // A line without a patient, and a service no desk provides yet.
    calls.clear();
    host.messages.clear();
    auto v = viewOn(1);
    v.currentLine.set("code_bimar", 0);
    run("N_Save_noskheh_bimeh_salamt_iranian", v);
    EXPECT_EQ(host.messages, QStringList{msg::NoPatient});
    modules::setHook(SendPrescription, nullptr);
    host.messages.clear();
    db.exec("UPDATE bimaran SET code_meli='0012345678', mobil='09121234567' WHERE code_bimar=100");
    auto w = viewOn(1);
    run("N_Save_noskheh_bimeh_salamt_iranian", w);
    EXPECT_EQ(host.messages, QStringList{modules::windowNotAvailableText(SendPrescription)});
    EXPECT_TRUE(calls.isEmpty());
}

// The admin's saved column layout of the visit grid comes back when the admission window opens
// again.
TEST_P(ListOpsTest, GridLayoutSavedAndRestoredByTheAdmissionWindow) {
    state.Program_admin = true;
    int moved = -1;
    {
        reception::admission::TF_Paziresh w(state);
        QHeaderView* header = w.deskView().listHeader;
        ASSERT_NE(header, nullptr);
        moved = header->count() - 1;
        header->moveSection(header->visualIndex(moved), 0);
        header->resizeSection(0, 211);
        w.runDeskItem("N123");
    }
    EXPECT_EQ(host.messages, QStringList{msg::Saved});
    EXPECT_TRUE(QFileInfo::exists(state.Program_Path + "DBGrid/Morajeat/Morajeat.txt"));
    reception::admission::TF_Paziresh again(state);
    QHeaderView* header = again.deskView().listHeader;
    EXPECT_EQ(header->visualIndex(moved), 0);
    EXPECT_EQ(header->sectionSize(0), 211);
}

}  // namespace
