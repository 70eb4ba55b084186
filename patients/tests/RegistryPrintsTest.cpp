/*
 * Runs the registry's printed sheets, cards, envelopes, lists and letters against a test database
 * and checks what reaches a recording report host instead of a printer or a screen. A test fills
 * the patient, visit or fingerprint tables, builds a RegistryView over chosen patients and hands
 * it to a print command. Pages, folders and sheet messages are then read from the host, while
 * words spoken through the view's own callbacks land in the fixture's lists. Windows and contract
 * data that other modules supply are replaced by named hooks. The remaining tests need no
 * database: they check picture slots, menu entries and the card row prompt.
 */
#include "core/db/CodeSlices.h"
#include "core/report/ReportTemplates.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/report_ui/TF_Radif_Parvandeh.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"
#include "patients/prints/FingerSheet.h"
#include "patients/prints/ListedPatients.h"
#include "patients/prints/MemberCommands.h"
#include "patients/prints/SheetCommands.h"
#include "patients/tests/PatientFixture.h"
#include "patients/registry_ui/RegistryMenu.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::prints;

namespace {

// Fixture for the tests that need a database. The report host and the two string lists start empty
// for each test, because gtest builds a new fixture object every time, so counts such as
// previews.size() are absolute within one test.
class RegistryPrintsTest : public test::PatientTest {
protected:
    // The base set-up comes first because it provides db. Insurers 1 and 2 get names so that a
    // card or a letter can be checked for the insurer's name and not just the code.
    void SetUp() override {
        PatientTest::SetUp();
        schema::ensureTable(db, "bimeha", {"code_bimeh INTEGER NOT NULL PRIMARY KEY", "name_bimeh VARCHAR(100)"});
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (1, 'Alpha'), (2, 'Beta')");
    }
    void TearDown() override {
        // Hooks set by the tests capture local variables by reference. They are cleared here,
        // which also happens after a failed ASSERT, so that no later test calls into variables
        // that are gone.
        modules::clearHooks();
        PatientTest::TearDown();
    }
    // Adds one visit line for a patient code, r_bed being what is owed and r_bes what is paid. The
    // amounts travel as text so that the test itself never rounds them through a double. The code
    // need not belong to a patient row.
    void line(qint64 code, const char* bed, const char* bes) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, r_bed, r_bes) VALUES (?, ?, '1402/05/10', ?, ?)",
                {nextVisitCode(), code, QString::fromLatin1(bed), QString::fromLatin1(bes)});
    }
    // The registry as a tool sees it, listing the given patients (none: an empty list).
    RegistryView view(const QList<qint64>& listed, qint64 current = 0) {
        RegistryView v{db, state};
        // A condition no row can meet stands for the empty list. Otherwise listScope and
        // listedCodes must describe the same patients, since a command may use either one.
        if (listed.isEmpty()) v.listScope.where.add("1=0");
        else v.listScope.where.in("code_bimar", listed);
        v.listScope.order = PatientOrder::Code;
        // The codes are captured by value, so the view can outlive the argument. The callbacks
        // below capture the fixture and must not outlive it.
        v.listedCodes = [listed] { return std::vector<qint64>(listed.begin(), listed.end()); };
        v.reloadList = [] {};
        v.inform = [this](const QString& t) { told << t; };
        // Records the question and answers yes, so a command that asks first goes on to print.
        v.ask = [this](const QString& t) {
            asked << t;
            return true;
        };
        // The current patient is read once, here. A row changed later in the test does not change
        // what the view already holds. With 0 no current patient is set.
        if (current) v.current = PatientRecord::fromRow(db.first("SELECT * FROM bimaran WHERE code_bimar=?", {current}));
        return v;
    }
    test::RecordingReportHost host;
    QStringList told, asked;
};

// Balances come from the visit lines, summed per code as owed less paid. Ali has 3 x 100.0001 =
// 300.0003 owed and 0.0002 paid, which leaves 300.0001. A total that is off in the fourth decimal
// fails the test.
TEST_P(RegistryPrintsTest, DebtorListHoldsPositiveBalancesOnlyLargestFirstExactly) {
    put(1, {{"name", "Ali"}, {"famil", "Ahmadi"}});
    put(2, {{"name", "Sara"}, {"famil", "Bahrami"}});
    put(3, {{"name", "Reza"}, {"famil", "Karimi"}});
    put(4, {{"name", "Mina"}, {"famil", "Nouri"}});
    // Fractions that a floating-point sum would not keep.
    for (int i = 0; i < 3; ++i) line(1, "100.0001", "0");
    line(1, "0", "0.0002");
    line(2, "5000.5", "1000");      // the largest debt
    line(3, "200", "200");          // settled: left out
    line(4, "10", "25.75");         // in credit: left out
    line(9, "1.0001", "0");         // lines of a code without a patient row still owe

    const DataTable t = debtorTable(db);
    // Stops the test on a wrong count, because the loop below uses the table's row number as an
    // index into the three expected rows.
    ASSERT_EQ(t.rowCount(), 3);
    const QList<std::tuple<qint64, QString, Money>> expected = {
        {2, "Sara Bahrami", Money::parse("4000.5")},
        {1, "Ali Ahmadi", Money::parse("300.0001")},
        {9, "", Money::parse("1.0001")},
    };
    for (int r = 0; r < t.rowCount(); ++r) {
        EXPECT_EQ(t.value(r, "code_bimar").toLongLong(), std::get<0>(expected[r]));
        EXPECT_EQ(t.value(r, "name_bimar").toString(), std::get<1>(expected[r]));
        EXPECT_EQ(Money::fromVariant(t.value(r, "mandeh")), std::get<2>(expected[r])) << r;
    }
    // Row 1 is Ali, second after Sara's larger debt. Both sides of his account are kept as
    // separate sums beside the balance.
    EXPECT_EQ(Money::fromVariant(t.value(1, "s_r_bed")), Money::parse("300.0003"));
    EXPECT_EQ(Money::fromVariant(t.value(1, "s_r_bes")), Money::parse("0.0002"));

    // The debtor template shows the same rows and their exact total.
    RegistryView v = view({});
    // The view lists nobody, yet the sheet shows all the debtors: this sheet does not follow the
    // registry's list.
    runSheet(v, Sheet::Debtors2, SheetCommand::Show);
    ASSERT_EQ(host.previews.size(), 1);
    const QString html = host.previews[0].html;
    EXPECT_LT(html.indexOf("Sara Bahrami"), html.indexOf("Ali Ahmadi"));
    EXPECT_TRUE(html.contains("4,301.5002")) << html.toStdString();   // 4000.5 + 300.0001 + 1.0001
    EXPECT_FALSE(html.contains("Karimi"));
    EXPECT_FALSE(html.contains("Nouri"));
}

// Two pictures fill the slots as newer, older, older, older: once the pictures run out, the last
// one is repeated. The image type in the data URI follows the leading bytes, FF D8 for JPEG and BM
// for bitmap.
TEST(FingerSlotsTest, NewestFirstThenTheOldestRepeats) {
    const QByteArray newer = QByteArray("\xFF\xD8newer"), older = QByteArray("BMolder");
    const QStringList two = fingerSlots({newer, older});
    EXPECT_EQ(two, (QStringList{imageDataUri(newer), imageDataUri(older), imageDataUri(older), imageDataUri(older)}));
    EXPECT_TRUE(two[0].startsWith("data:image/jpeg;base64,"));
    EXPECT_TRUE(two[1].startsWith("data:image/bmp;base64,"));
    // Without pictures the slots are still all there, each empty, so a template can fill every
    // place.
    EXPECT_EQ(fingerSlots({}), QStringList(kFingerSlots, QString()));
}

TEST_P(RegistryPrintsTest, FingerprintSheetsReadThePatientsImagesNewestFirst) {
    put(5, {{"name", "Ali"}});
    RegistryView v = view({5}, 5);
    // No fingerprint table yet: an empty sheet, not a failure.
    runSheet(v, Sheet::Fingers, SheetCommand::Show);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_FALSE(host.previews[0].html.contains("data:image"));

    schema::ensureTable(db, "Fingers_Bmp", {"id {ID}", "code_person INTEGER", "finger_bmp {BLOB}", "tarikh VARCHAR(10)"});
    // Both pictures carry the same date, so the date alone cannot decide which is newer. The one
    // inserted last has to come first.
    for (const char* img : {"BMfirst", "BMsecond"})
        db.exec("INSERT INTO Fingers_Bmp (code_person, finger_bmp, tarikh) VALUES (5, ?, '1402/01/01')", {QByteArray(img)});
    // A picture of another person, which must not reach patient 5's sheets.
    db.exec("INSERT INTO Fingers_Bmp (code_person, finger_bmp) VALUES (6, ?)", {QByteArray("BMother")});
    const FingerSheet f = readFingers(db, 5);
    EXPECT_EQ(f.rows.rowCount(), 2);
    EXPECT_EQ(f.pictures, fingerSlots({QByteArray("BMsecond"), QByteArray("BMfirst")}));
    // The file sheet carries them in its picture slots, the newer first.
    runSheet(v, Sheet::File, SheetCommand::Show);
    ASSERT_EQ(host.previews.size(), 2);
    const QString html = host.previews[1].html;
    // One slot goes to the newer picture and the older one repeats in the other three.
    EXPECT_EQ(html.count(imageDataUri("BMfirst")), 3);
    EXPECT_LT(html.indexOf(imageDataUri("BMsecond")), html.indexOf(imageDataUri("BMfirst")));
    EXPECT_FALSE(html.contains(imageDataUri("BMother")));
}

TEST_P(RegistryPrintsTest, CardsPrintEachPatientWithItsOwnInsurersContract) {
    // The insurance desk answers the contracts (its latest of each insurer); it stands in here.
    QList<QList<qint64>> contractsAsked;
    // The hook receives the insurer codes as its first argument and returns a Contracts map keyed
    // by insurer.
    modules::setHook(modules::hooknames::InsurerContracts, [&](AppState& s, const QVariantList& a) {
        EXPECT_EQ(s.db, &db);
        contractsAsked << codesFrom(a.value(0));
        // Insurer 3 has a contract here but no listed patient. Since the answer holds only the
        // insurers asked for, C-33 could reach a card only if the command asked too widely.
        const Contracts held{{1, {"1402/01/01", "1402/12/29", "A-12", "7"}}, {2, {"1403/02/01", "1404/01/31", "B-22", "9"}},
                             {3, {"1401/01/01", "1401/12/29", "C-33", "5"}}};
        Contracts answer;
        for (const qint64 insurer : contractsAsked.last())
            if (held.contains(insurer)) answer.insert(insurer, held.value(insurer));
        return QVariant::fromValue(answer);
    });
    put(1, {{"name", "Ali"}, {"famil", "Ahmadi"}, {"code_bimeh", 1}, {"sh_kargozini", "501"}, {"code_meli", "0011223344"}});
    put(2, {{"name", "Sara"}, {"famil", "Bahrami"}, {"code_bimeh", 2}, {"sh_kargozini", "702"}});
    // Ali heads family 1/501; Zahra is his dependant, listed nowhere.
    db.exec("UPDATE bimaran SET code_nesbat=1 WHERE code_bimar=1");
    // Zahra shares insurer 1 and number 501 with Ali but is not in the view, so her name can reach
    // the page only as a dependant on his card.
    put(3, {{"name", "Zahra"}, {"famil", "Ahmadi"}, {"code_bimeh", 1}, {"sh_kargozini", "501"}, {"code_nesbat", 2}});
    setting("setting", "onvan", "Clinic One");

    RegistryView v = view({1, 2}, 1);
    printCards(v, CardKind::Name);
    EXPECT_EQ(asked, QStringList{QStringLiteral("  آيا چاپ كارت انجام شود ؟  ")});
    ASSERT_EQ(host.previews.size(), 1);
    const QString text = test::pageText(host.previews[0]);
    ASSERT_FALSE(text.isEmpty());
    // Each card names its own insurer's latest contract, and the dependants written just before.
    for (const char* word : {"Alpha", "1402/12/29", "A-12", "Beta", "1404/01/31", "B-22", "0011223344", "Zahra",
                             "Clinic One", "501", "702"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word;
    EXPECT_FALSE(text.contains("A-11"));
    EXPECT_FALSE(text.contains("C-33")) << "an insurer nobody listed has";
    // One question for the whole list.
    ASSERT_EQ(contractsAsked.size(), 1);
    // Compared as sets, because the order in which the insurers are asked for does not matter.
    EXPECT_EQ(QSet<qint64>(contractsAsked[0].begin(), contractsAsked[0].end()), (QSet<qint64>{1, 2}));
    // The second card names the signer and frames each card with a dotted line.
    EXPECT_TRUE(host.previews[0].html.contains(QStringLiteral("نام و امضاي واحد صدور")));
    EXPECT_TRUE(host.previews[0].html.contains("dotted"));
}

TEST_P(RegistryPrintsTest, AnEmptyListPrintsNothingAndSaysSo) {
    RegistryView v = view({});
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"card", [&] { printCards(v, CardKind::Seal); }},
        {"envelope", [&] { printEnvelopes(v); }},
        {"debt list", [&] { printDebtList(v); }},
    };
    for (const auto& [name, run] : commands) {
        // Emptied before each command so that a message from the previous one cannot satisfy the
        // check.
        told.clear();
        run();
        EXPECT_TRUE(told.contains(emptyListMessage())) << name;
    }
    runSheet(v, Sheet::List, SheetCommand::Show);
    runSheet(v, Sheet::Debtors1, SheetCommand::Show);   // no line owes anything
    // Sheets run through runSheet speak through the report host, whereas the three commands above
    // use the view's inform callback. The exact list also shows that those three sent nothing to
    // the host.
    EXPECT_EQ(host.messages, (QStringList{emptyListMessage(), QStringLiteral(" بيمار بدهكاري وجود ندارد ")}));
    EXPECT_TRUE(host.previews.isEmpty());
}

TEST_P(RegistryPrintsTest, DebtListAndReferralLetterShowTheListAndTheFamily) {
    put(1, {{"name", "Ali"}, {"famil", "Ahmadi"}, {"sh_kargozini", "501"}, {"code_nesbat", 1}, {"code_bimeh", 1},
            {"bedehi", "120.25"}, {"Mobil", "0912"}});
    put(2, {{"name", "Zahra"}, {"famil", "Ahmadi"}, {"sh_kargozini", "501"}, {"code_nesbat", 2}, {"code_bimeh", 2},
            {"bedehi", "0.0001"}});
    put(3, {{"name", "Omid"}, {"famil", "Ahmadi"}, {"sh_kargozini", "501"}, {"code_nesbat", 3}, {"code_bimeh", 1}});
    put(4, {{"name", "Other"}, {"famil", "Person"}, {"sh_kargozini", "999"}, {"code_nesbat", 2}});
    // Dependants of the personnel number across every insurer, in relation order.
    EXPECT_EQ(Afrad_Tahte_Posheh_Names(db, "501"), QString("Zahra Ahmadi - Omid Ahmadi - "));
    // A number nobody has gives an empty string, with no stray separator.
    EXPECT_EQ(Afrad_Tahte_Posheh_Names(db, "123"), QString());

    RegistryView v = view({1, 2}, 1);
    printDebtList(v);
    ASSERT_EQ(host.previews.size(), 1);
    const QString list = host.previews[0].html;
    EXPECT_TRUE(list.contains(QStringLiteral("ليست بيماران  با مانده بدهي")));
    // The total of the listed patients' bedehi, 120.25 + 0.0001. No visit lines are written in
    // this test, so the debt is taken from the patient rows.
    EXPECT_TRUE(list.contains("120.2501")) << list.toStdString();
    EXPECT_TRUE(list.contains("0912"));

    printReferral(v);
    ASSERT_EQ(host.previews.size(), 2);
    const QString letter = test::pageText(host.previews[1]);
    EXPECT_TRUE(letter.contains("Zahra Ahmadi - Omid Ahmadi")) << letter.toStdString();
    EXPECT_TRUE(letter.contains("Alpha"));

    // A number of blanks only counts as missing. The view was built before this update, so the
    // refusal depends on the number being read from the database again.
    db.exec("UPDATE bimaran SET sh_kargozini='  ' WHERE code_bimar=1");
    told.clear();
    printReferral(v);
    EXPECT_EQ(told, QStringList{QStringLiteral(" . شماره كارگزيني وجود ندارد ")});
    EXPECT_EQ(host.previews.size(), 2);
}

TEST_P(RegistryPrintsTest, BookletGoesOnHoweverItsParametersWindowIsClosed) {
    put(7, {{"name", "Ali"}, {"famil", "Ahmadi"}});
    RegistryView v = view({7}, 7);
    // The hook reads this by reference, so changing it later switches the same hook from a
    // cancelled window to a confirmed one.
    bool confirm = false;
    int opened = 0;
    state.Code_Bimar_Entekhabi = 0;   // nobody picked elsewhere: the window asks for the list's patient
    QList<qint64> askedFor;
    modules::setHook(kBookletParameters, [&](AppState&, const QVariantList& args) {
        ++opened;
        // The second argument is the patient's code. If it is missing, 0 is recorded and the
        // comparison below fails, instead of the hook reading past the list.
        askedFor << (args.size() >= 2 ? args.at(1).toLongLong() : 0);
        // The window posts its dates to the patient's row before closing.
        if (confirm) db.exec("UPDATE bimaran SET tarikh_etebar_daftar='1403/06/01' WHERE code_bimar=7");
        return QVariant(confirm);
    });
    runSheet(v, Sheet::Daftarche, SheetCommand::Show);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(askedFor, QList<qint64>{7});
    ASSERT_EQ(host.previews.size(), 1) << "closed without confirming: the booklet with the row as it is";
    EXPECT_FALSE(host.previews[0].html.contains("1403/06/01"));

    confirm = true;
    runSheet(v, Sheet::Daftarche, SheetCommand::Show);
    ASSERT_EQ(host.previews.size(), 2);
    // The date was written while the window was open, so the booklet must read the patient's row
    // after the hook returns.
    EXPECT_TRUE(host.previews[1].html.contains("1403/06/01"));

    // Design opens no parameters window; Print goes to the printer without any preview.
    runSheet(v, Sheet::Daftarche, SheetCommand::Design);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(host.designs.size(), 1);
    runSheet(v, Sheet::Daftarche, SheetCommand::Print);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(host.previews.size(), 2);
    EXPECT_TRUE(host.prints.isEmpty());
}

// Target opens the folder without a word when the template is there; a missing template is
// named in the sheets' own words; the debtor lists name their template's place always.
TEST_P(RegistryPrintsTest, TargetAndMissingTemplatesSpeakAsTheSheetsDo) {
    put(7, {{"name", "Ali"}, {"famil", "Ahmadi"}});
    RegistryView v = view({7}, 7);
    for (Sheet s : {Sheet::Card, Sheet::Fingers, Sheet::MedicalRecords}) {
        // Cleared on each round, so the counts below belong to one sheet.
        host.messages.clear();
        host.folders.clear();
        runSheet(v, s, SheetCommand::Target);
        EXPECT_TRUE(host.messages.isEmpty()) << int(s) << host.messages.join("|").toStdString();
        EXPECT_EQ(host.folders.size(), 1) << int(s);
    }
    host.messages.clear();
    runSheet(v, Sheet::Debtors1, SheetCommand::Target);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].endsWith("List_Bedehkaran1.html")) << host.messages[0].toStdString();
    EXPECT_FALSE(host.messages[0].contains("Use Print File"));
    EXPECT_FALSE(QDir::isAbsolutePath(host.messages[0])) << "the path under the program folder";

    // Neither a user copy nor a shipped template: the sheets' own words.
    const QString card = report::userCopyPath(sheetTemplate(Sheet::Card));
    const QString records = report::userCopyPath(sheetTemplate(Sheet::MedicalRecords));
    QFile::remove(card);
    QFile::remove(records);
    // An empty folder takes the place of the shipped templates. With the user copies removed as
    // well, the lookup finds nothing.
    QTemporaryDir noReports;
    const QByteArray shipped = qgetenv("CLINIC_REPORTS");
    qputenv("CLINIC_REPORTS", noReports.path().toUtf8());
    // Puts the variable back when the test ends, also when an ASSERT leaves early, so later tests
    // find their templates. A variable that was unset before is unset again.
    struct Env { QByteArray v; ~Env() { if (v.isEmpty()) qunsetenv("CLINIC_REPORTS"); else qputenv("CLINIC_REPORTS", v); } } env{shipped};
    host.messages.clear();
    host.folders.clear();
    runSheet(v, Sheet::Card, SheetCommand::Show);
    runSheet(v, Sheet::Card, SheetCommand::Target);
    const QString inEffect = report::templatePath(sheetTemplate(Sheet::Card));
    // Show names the path where the template was looked up last, while Target names the user's own
    // copy.
    EXPECT_EQ(host.messages, (QStringList{" No file \n\r" + inEffect, " No file \n\r" + card}));
    EXPECT_TRUE(host.folders.isEmpty()) << "the card's folder opens only when its template is there";
    host.messages.clear();
    runSheet(v, Sheet::MedicalRecords, SheetCommand::Show);
    EXPECT_EQ(host.messages, QStringList{report::noFileMessage(report::templatePath(sheetTemplate(Sheet::MedicalRecords)))});
    EXPECT_TRUE(host.previews.isEmpty());
}

// gtest runs TEST_P cases only for the parameters an instantiation gives them. The plain TEST
// cases take no engine and stand outside it.
CLINIC_ON_ENGINES(RegistryPrintsTest);

// Looks each item up by object name and compares its place, menu path from the top down, caption
// and key. An empty key in the table means the item must have no shortcut, so one added by
// accident fails too.
TEST(RegistryPrintMenusTest, ItemsStandWhereTheMenusPutThem) {
    struct Case {
        const char* name;
        QStringList path;
        QString caption;
        QKeySequence key;
    };
    const QString printed = QStringLiteral("لیست چاپی");
    const Case cases[] = {
        {"N_Print_Card_Show", {"Print", "Card"}, "Show", {}},
        {"N_Print_Fingers_Design", {"Print", "Fingers Print"}, "Design", {}},
        {"N_Print_Medical_Records_Target", {"Print", "Medical records"}, "Target", {}},
        {"N_Print_Daftarche_Print", {"Print", "Daftarche"}, "Print", QKeySequence(Qt::ALT | Qt::Key_D)},
        {"N_List_Bedehkaran3_Show", {QStringLiteral("لیست بدهکاران"), "3"}, "Show", {}},
        {"N_Print_Kart_1", {printed}, QStringLiteral("چاپ كارت 1"), {}},
        {"N_Print_kart_2", {printed}, QStringLiteral("چاپ كارت 2"), {}},
        {"N_Print_Pakat", {printed}, QStringLiteral("چاپ پاكت"), {}},
        {"N_Print_Moarefi", {printed}, QStringLiteral("چاپ معرفي نامه"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"N_Print_List_Bimaran_with_Bedehi", {printed}, QStringLiteral("چاپ ليست بيماران با مانده بدهي"), {}},
    };
    for (const Case& c : cases) {
        const RegistryItem* item = findRegistryItem(QString::fromLatin1(c.name));
        // Stops here on an unknown name, since the lines below dereference the item.
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->place, RegistryPlace::Popup) << c.name;
        EXPECT_EQ(item->path, c.path) << c.name;
        EXPECT_EQ(item->caption, c.caption) << c.name;
        EXPECT_EQ(item->key, c.key) << c.name;
    }
}

// Confirms the prompt with several typed texts. Blanks around a number are dropped, so " 28 "
// gives 28, while a refused text leaves the row at -1 and tells the user exactly one thing.
TEST(CardRowPromptTest, OnlyAWholeNumberIsTaken) {
    struct Case {
        const char* typed;
        int row;
        const char* told;
    };
    const Case cases[] = {
        {"", -1, "? شماره رديف چاپ خالي مي باشد "},
        {"-", -1, " شماره رديف چاپ بايد عدد صحيح باشد "},
        {"1a", -1, " شماره رديف چاپ بايد عدد صحيح باشد "},
        {" 28 ", 28, nullptr},   // any whole number: the callers refuse rows past the card
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so neither the row nor the result of an earlier case carries
        // over.
        report::TF_Radif_Parvandeh dlg;
        QStringList told;
        // Catches the message in a list, so the test can compare it with the expected words.
        dlg.tell = [&](const QString& t) { told << t; };
        dlg.findChild<QLineEdit*>("E_Radif_Parvandeh")->setText(QString::fromUtf8(c.typed));
        dlg.confirm();
        EXPECT_EQ(dlg.Radif_Parvandeh_Entekhabi(), c.row) << c.typed;
        EXPECT_EQ(told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList()) << c.typed;
        // A refused text does not accept the dialog: its result stays Rejected, which is also what
        // a QDialog starts with.
        EXPECT_EQ(dlg.result(), c.told ? QDialog::Rejected : QDialog::Accepted) << c.typed;
    }
}

}  // namespace
