/*
 * Runs the patient registry's print commands by their item names and reads the result from a
 * recording host. A view carries the listed scope, the current patient and the callbacks into each
 * command; a report is then judged by the words on its pages, by its HTML, or by the data table
 * behind it. Patient code 100 serves as the outsider that must not appear, since the usual scope
 * admits only codes below 100. Text and picture checks rely on external PDF tools.
 */
#include "core/db/Schema.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"
#include "patients/list_prints/ListLayouts.h"
#include "patients/list_prints/ListPrintData.h"
#include "patients/tests/PatientFixture.h"
#include "patients/registry_ui/RegistryMenu.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

using namespace clinic;
using namespace clinic::patients;

namespace {

// The words a page shows: pdftotext gives Persian in its shaped presentation forms, between
// direction marks.
QString words(const report::Rendered& r) {
    // The -layout option keeps the text where it stands on the page, which matters for the test
    // that compares the positions of names. The normalisation turns the shaped letters back into
    // the plain ones used in the expected words.
    QString t = test::pageText(r, {"-layout"}).normalized(QString::NormalizationForm_KC);
    t.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    return t;
}

class ListPrintsTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        // The clinic title set here is looked for later on the printed pages.
        setting("setting", "onvan", QString::fromUtf8("درمانگاه نمونه"));
        schema::ensureTable(db, "bimaran_moaref", {"code_moaref INTEGER", "name_moaref VARCHAR(50)"});
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER", "name_pezeshk VARCHAR(50)"});
        // Patients store only codes, so these names can reach a page only if the report looks them
        // up.
        db.exec("INSERT INTO bimaran_moaref (code_moaref, name_moaref) VALUES (1, 'Radio'), (2, 'Friend')");
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (7, 'DrSample')");
    }
    RegistryView view(const PatientFilter& scope) {
        RegistryView v{db, state};
        v.listScope = scope;
        v.inform = [this](const QString& t) { said << t; };
        // Reads the flag when the question is asked, so a test can change its answer after the
        // view has been built.
        v.ask = [this](const QString&) { return yes; };
        return v;
    }
    void run(const QString& item, RegistryView& v) {
        const RegistryItem* it = findRegistryItem(item);
        // A failed assertion leaves only this helper, not the calling test, so the checks after
        // the call still run. It also requires the helper to return void.
        ASSERT_NE(it, nullptr) << item.toStdString();
        it->run(v);
    }
    // The limit is exclusive: a patient with code 100 is outside the list.
    static PatientFilter onlyListed() { return {Conditions().add("code_bimar < ?", {100}), PatientOrder::Code}; }
    test::RecordingReportHost host;
    QStringList said;
    bool yes = true;
};
CLINIC_ON_ENGINES(ListPrintsTest);

// Per referrer over the listed patients only, the money sums exact; the search on screen
// runs first, for every user, and a user without the right gets no summary.
TEST_P(ListPrintsTest, ReferrerSummaryFollowsTheSearchAndNeedsTheRight) {
    // The fractions are chosen for exact sums: the first referrer has 1000.1 + 0.2 = 1000.3 and
    // 999.9 + 0.1 = 1000. With the 50 of the second referrer the column comes to 1050.3.
    put(1, {{"code_moaref", 1}, {"tedad_morajeat", 2}, {"s_r_bed", "1000.1"}, {"s_r_bes", "0.2"}, {"bedehi", "999.9"}});
    put(2, {{"code_moaref", 1}, {"tedad_morajeat", 3}, {"s_r_bed", "0.2"}, {"s_r_bes", "0.1"}, {"bedehi", "0.1"}});
    put(3, {{"code_moaref", 2}, {"tedad_morajeat", 1}, {"s_r_bed", "50"}, {"s_r_bes", "50"}, {"bedehi", "0"}});
    put(100, {{"code_moaref", 2}, {"tedad_morajeat", 9}, {"s_r_bed", "7777"}, {"bedehi", "7777"}});   // not listed

    int searches = 0;
    // The view starts with an empty scope. The restriction to listed patients comes from the
    // search callback, so patient 100 would be counted if the command ignored its result.
    RegistryView v = view({});
    v.search = [&] { ++searches; return onlyListed(); };
    run("N_SarJame_Be_Tafkik_Moaref", v);
    // The search has run although the summary is then refused, so the right is checked after it.
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(said, QStringList{QString::fromUtf8("عدم مجوز")});
    EXPECT_TRUE(host.previews.isEmpty());

    state.Program_admin = true;
    run("N_SarJame_Be_Tafkik_Moaref", v);
    ASSERT_EQ(host.previews.size(), 1);
    const QString text = words(host.previews.front());
    for (const char* word : {"سرجمع به تفکیک معرف", "درمانگاه نمونه", "Radio", "Friend", "1,000.3", "1,050.3", "1,000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    // Patient 100 belongs to the second referrer, so its 7777 would show in that row or in the
    // total if the scope were lost.
    EXPECT_FALSE(text.contains("7,777")) << text.toStdString();

    const DataTable t = listprints::referrerSummary(db, onlyListed());
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "tedad").toInt(), 2);
    // Two patients with 2 and 3 visits make 5: the number of patients and the number of visits are
    // separate columns.
    EXPECT_EQ(t.value(0, "s_tedad_morajeat").toInt(), 5);
    EXPECT_EQ(t.value(0, "ss_r_bed").value<Money>(), Money::parse("1000.3"));
    EXPECT_EQ(t.value(0, "s_bedehi").value<Money>(), Money::parse("1000"));
}

TEST_P(ListPrintsTest, PatientListAsksFirstAndShowsTheListedRows) {
    put(1, {{"name", "Ali"}, {"famil", "Amini"}, {"Mobil", "09120000001"}, {"code_pezeshk", 7}});
    put(2, {{"name", "Bahar"}, {"famil", "Bayat"}, {"Tel2", "02122223333"}});
    put(100, {{"name", "Hidden"}, {"famil", "Outside"}});
    RegistryView v = view(onlyListed());
    // Answering no must end the command before anything is previewed.
    yes = false;
    run("BB_Print_List_Bimaran", v);
    EXPECT_TRUE(host.previews.isEmpty());

    yes = true;
    run("BitBtn3", v);
    ASSERT_EQ(host.previews.size(), 1);
    const QString list = words(host.previews[0]);
    for (const char* word : {"ليست بيماران", "Amini", "Bayat", "09120000001", "02122223333"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(word))) << word << "\n" << list.toStdString();
    EXPECT_FALSE(list.contains("Outside"));
    EXPECT_TRUE(host.previews[0].html.contains(QString::fromUtf8("<b>تعداد</b> : 2"))) << host.previews[0].html.toStdString();
}

// The list prints follow the rows as the screen lists them (a title sort, the newest first),
// the running numbers with them.
TEST_P(ListPrintsTest, ListsPrintTheRowsInTheScreensOrder) {
    put(1, {{"name", "Ali"}, {"famil", "Amini"}});
    put(2, {{"name", "Bahar"}, {"famil", "Bayat"}});
    put(3, {{"name", "Cyrus"}, {"famil", "Cheraghi"}});
    RegistryView v = view(onlyListed());
    // Neither ascending nor descending by code, so a report that sorted the rows itself could not
    // match by chance.
    v.listedCodes = [] { return std::vector<qint64>{3, 1, 2}; };
    for (const char* item : {"BitBtn3", "N_Print_List_Khas_1"}) {
        host.previews.clear();
        run(item, v);
        ASSERT_EQ(host.previews.size(), 1) << item;
        const QString text = words(host.previews[0]);
        // A missing name has position -1. Testing the first for 0 or more is enough, because the
        // other two must then lie behind it.
        const int c = text.indexOf("Cheraghi"), a = text.indexOf("Amini"), b = text.indexOf("Bayat");
        EXPECT_TRUE(c >= 0 && c < a && a < b) << item << "\n" << text.toStdString();
    }
    const DataTable t = listprints::listedPatients(db, std::vector<qint64>{3, 1, 2}, {"code_bimar", "famil"});
    // The same order is checked in the data itself, without going through the page text.
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.value(0, "famil").toString(), "Cheraghi");
    EXPECT_EQ(t.value(2, "famil").toString(), "Bayat");
}

// Each list and record layout prints its own fields, from the list or the current
// patient, with the names their codes stand for rather than the bare codes.
TEST_P(ListPrintsTest, EachLayoutShowsItsFields) {
    for (const char* t : {"gens", "tabagheh", "job"})
        schema::ensureTable(db, t, {QString("code_%1 INTEGER").arg(t), QString("name_%1 VARCHAR(50)").arg(t)});
    // Code 2 may already have a name, and a second row for it would make the lookup ambiguous.
    db.exec("DELETE FROM gens WHERE code_gens=2");   // the sexes the program ships with
    db.exec("INSERT INTO gens (code_gens, name_gens) VALUES (2, 'Female')");
    db.exec("INSERT INTO tabagheh (code_tabagheh, name_tabagheh) VALUES (4, 'RankFour')");
    db.exec("INSERT INTO job (code_job, name_job) VALUES (6, 'UnitSix')");
    put(1, {{"name", "Nika"}, {"famil", "Nazari"}, {"pedar", "Nader"}, {"address", "StreetOne"}, {"code_gens", 2},
            {"code_tabagheh", 4}, {"code_job", 6}, {"sh_kargozini", "K-55"}, {"sen", 41}, {"tarikh", "1401/02/03"},
            {"tavalod", "1360/01/01"}, {"code_pezeshk", 7}, {"code_moaref", 2}, {"elat_morajeh", "Checkup"},
            {"Mobil", "09125550000"}});
    const struct {
        const char* item;
        std::vector<const char*> words;
    } cases[] = {
        {"N1", {"گزارش بيماران و پزشك مربوطه", "1401/02/03", "Nazari", "DrSample"}},
        {"N2", {"Nika", "Nazari", "StreetOne"}},
        {"N_Print_List_Khas_1", {"درمانگاه نمونه", "درجه", "يگان", "تاريخ معاينه", "RankFour", "UnitSix", "K-55", "41",
                                 "Female", "1401/02/03"}},
        {"N_Print_Parvandeh", {"درمانگاه نمونه", "Nika Nazari", "Nader", "41", "Female", "1360/01/01", "StreetOne",
                               "09125550000", "DrSample", "Friend", "1401/02/03", "Checkup"}},
    };
    RegistryView v = view(onlyListed());
    // The record layout prints the current patient and the lists print the scope; setting both
    // lets one loop cover all layouts.
    v.current = PatientRecord::fromRow(db.first("SELECT * FROM bimaran WHERE code_bimar=1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        host.previews.clear();
        run(c.item, v);
        ASSERT_EQ(host.previews.size(), 1);
        const QString text = words(host.previews[0]);
        for (const char* w : c.words) EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w << "\n" << text.toStdString();
    }
}

// Number of pictures on the written pages.
int pdfImages(const report::Rendered& r) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    // A negative result means failure: -1 when the PDF could not be written, -2 when the tool gave
    // no output, as 0 lines less the 2 header lines. One picture gives 3 lines, hence 1.
    if (!report::writePdf(r, pdf)) return -1;
    QProcess p;
    p.start("pdfimages", {"-list", pdf});
    p.waitForFinished(30000);
    return int(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size()) - 2;   // two header lines
}

// A small but real JPEG built in memory, so the decoding is tested without an image file.
QByteArray jpegBytes() {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPEG");
    return out;
}

// The insurer's record: the doctor's code twice (once as the council number), the insurer's
// text, and the emblem read from its JPEG start behind a stored prefix; bytes without the
// marker give a record without an emblem.
TEST_P(ListPrintsTest, InsurerRecordCarriesTheEmblemWhenItDecodes) {
    put(5, {{"name", "Sara"}, {"famil", "Sadeghi"}, {"code_meli", "0011223344"}, {"code_pezeshk", 7}});
    schema::ensureTable(db, "bimeh_print", {"code_bimeh INTEGER", "matne_bimeh VARCHAR(250)", "arme_bimeh {BLOB}"});
    // The prefix puts the picture's start 10 bytes into the stored value, so handing over the
    // whole field as an image would not do.
    db.exec("INSERT INTO bimeh_print (code_bimeh, matne_bimeh, arme_bimeh) VALUES (?,?,?)",
            {3, "Insurer text", QByteArray("OLE-HEADER") + jpegBytes()});
    RegistryView v = view(onlyListed());
    run("N_Print_Parvandeh_Jahate_Bimeh", v);
    // A record needs a patient: without a current one the command must leave no preview.
    EXPECT_TRUE(host.previews.isEmpty()) << "no current patient";

    v.current = PatientRecord::fromRow(db.first("SELECT * FROM bimaran WHERE code_bimar=5"));
    run("N_Print_Parvandeh_Jahate_Bimeh", v);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains("data:image/jpeg;base64,"));
    const QString text = words(host.previews[0]);
    for (const char* word : {"0011223344", "Sadeghi", "DrSample", "Insurer text", "شماره نظام پزشكي"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    EXPECT_EQ(host.previews[0].html.count(">7</td>"), 2);
    // Counted in the written PDF, since the HTML alone does not show that the picture was decoded
    // and drawn.
    EXPECT_EQ(pdfImages(host.previews[0]), 1);

    EXPECT_TRUE(listprints::emblemFrom(QByteArray("no marker here")).emblemJpeg.isEmpty());
    // Has the two marker bytes but no picture after them, so decoding must give a null image. The
    // space after \xD8 ends the escape; without it the b would be read as a further hex digit.
    EXPECT_TRUE(listprints::emblemFrom(QByteArray("xx\xFF\xD8 broken", 12)).emblem.isNull());
    EXPECT_FALSE(listprints::emblemFrom(QByteArray("xx") + jpegBytes()).emblem.isNull());
}

}  // namespace
