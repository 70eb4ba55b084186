// The book's prints from a small fixture: the figures of the receipt and the entry ticket,
// the record-card row's places, the templates printed and written to PDF.
#include "core/report/ReportRenderer.h"
#include "AppointmentsFixture.h"
#include "appointments/prints/CentrePicture.h"
#include "appointments/prints/PrintForms.h"
#include "appointments/prints/VisitFigures.h"
#include "appointments/book_ui/BookCommands.h"
#include "core/db/Schema.h"
#include "core/display/NumberDirection.h"
#include "core/report/ReportTemplates.h"
#include "core/report_ui/TF_Radif_Parvandeh.h"
#include "core/settings/SettingsReaders.h"
#include "core/tests/RecordingReportHost.h"
#include "core/time/Clock.h"

#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace clinic;
using namespace clinic::appointments;
using namespace clinic::appointments::prints;

namespace {

// Expected amounts are built as finished display text, grouping and direction included, because
// the tests compare the strings a print receives and not the numbers behind them.
QString money(qint64 whole) { return display::leftToRight(Money::whole(whole).toDisplayText()); }

// Keeps three slots of doctor 7 on 1405/01/08 for the tests to choose from: one whose patient has
// visit lines, one whose patient has none, and one without a patient. Their ids are the only
// results of SetUp the tests need; source() turns them into the input of the print functions.
class PrintsTest : public test::AppointmentsTest {
protected:
    // The base goes first because the statements below already use db. The clock is set to 28
    // March 2026, which is 1405/01/08, the date of the three slots.
    void SetUp() override {
        AppointmentsTest::SetUp();
        Clock::setNow(QDateTime(QDate(2026, 3, 28), QTime(10, 15)));
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                            "famil VARCHAR(50)", "tel VARCHAR(30)", "mobil VARCHAR(20)",
                                            "bimari_khas VARCHAR(100)", "sabeghe_bimari VARCHAR(100)",
                                            "code_bimeh INTEGER", "elat_morajeh VARCHAR(100)", "tarikh VARCHAR(10)",
                                            "sh_kargozini VARCHAR(30)", "shsh VARCHAR(20)"});
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER NOT NULL PRIMARY KEY", "code_bimar INTEGER",
                                             "tarikh VARCHAR(10)", "code_darman INTEGER", "sharh_darman VARCHAR(250)",
                                             "r_azad {MONEY}", "r_bed {MONEY}", "r_bes {MONEY}", "r_takhfif {MONEY}",
                                             "Not_Finished {FLAG} DEFAULT 0"});
        schema::ensureTable(db, "darmanha", {"code_darman INTEGER NOT NULL PRIMARY KEY", "name_darman VARCHAR(100)"});
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL PRIMARY KEY", "name_pezeshk VARCHAR(100)"});
        schema::ensureTable(db, "bimeha", {"code_bimeh INTEGER NOT NULL PRIMARY KEY", "name_bimeh VARCHAR(100)"});
        schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL PRIMARY KEY", "name_bakhsh VARCHAR(100)"});
        // Patient 1's illness is stored with spaces around it and patient 2's as spaces alone. The
        // first must print as "diabetes", the second as nothing with its show flag off, so both
        // the trimming and the test for blank text are covered.
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, bimari_khas, code_bimeh, tel) VALUES "
                "(1, 'Sara', 'Karimi', ' diabetes ', 3, '0211234'), (2, 'Ali', 'Nouri', '  ', NULL, NULL)");
        db.exec("INSERT INTO darmanha (code_darman, name_darman) VALUES (10, 'Filling'), (11, 'Extraction')");
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (7, 'Dr Ahmadi')");
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (3, 'Tamin')");
        // Patient 1: an unfinished filling and a line of a service no longer offered on 01/02,
        // an extraction on 01/05 (the last visit before the appointment), a check on the
        // appointment date itself.
        struct Line { int code; const char* tarikh; int darman; const char* sharh; int bed, bes, takhfif, open; };
        for (const Line& l : {Line{1, "1405/01/02", 10, "R6", 500000, 300000, 20000, 1},
                              Line{2, "1405/01/02", 99, "gone", 100, 0, 0, 1},
                              Line{3, "1405/01/05", 11, "L8", 200000, 200000, 0, 0},
                              Line{4, "1405/01/08", 10, "check", 50000, 50000, 0, 0}})
            db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_darman, sharh_darman, r_azad, r_bed,"
                    " r_bes, r_takhfif, Not_Finished) VALUES (?,1,?,?,?,?,?,?,?,?)",
                    {l.code, l.tarikh, l.darman, l.sharh, l.bed, l.bed, l.bes, l.takhfif, l.open});
        Slot s = add(7, "1405/01/08", "09:30", 1);
        s.sharh = "bring x-ray";
        s.code_week = 0;
        // The note and the insurer are written by a direct update, since the print functions are
        // given ids and read the slot from the database; changing s alone would not reach them.
        db.exec("UPDATE vaght_dehi SET sharh=?, code_bimeh=3 WHERE id=?", {s.sharh, s.id});
        withVisits = s.id;
        withoutVisits = add(7, "1405/01/08", "09:45", 2).id;
        free = add(7, "1405/01/08", "10:00").id;
    }
    // The fixed time is set through a static call and would outlive this test, so it is taken back
    // before the base cleans up.
    void TearDown() override {
        Clock::reset();
        AppointmentsTest::TearDown();
    }
    // The working date differs from the slot's date on purpose. No visit line is dated 1405/01/01,
    // so a figure computed for the working date would not give the 50000 paid on 1405/01/08.
    PrintSource source(qint64 current) {
        PrintSource s;
        s.listedIds = {withVisits, withoutVisits, free};
        s.currentId = current;
        s.workingDate = "1405/01/01";
        s.name_pezeshk = "Dr Ahmadi";
        s.tarikh = "1405/01/08";
        return s;
    }
    // A name that is absent and a name with a null value both come back as empty text. A check
    // against QString() therefore proves that nothing prints, not that the field exists.
    static QString value(const report::ReportData& d, const char* name) { return d.values().value(name).toString(); }
    qint64 withVisits = 0, withoutVisits = 0, free = 0;
};

// Three dates decide the figures. The 50000 is what was paid on the appointment date, the 200000
// and the discount of 0 belong to 1405/01/05, and the debt is 750100 - 550000 = 200100, with the
// 20000 discount left out. The visit count is 3 for four lines, because two of them share a date.
TEST_P(PrintsTest, EntryTicketFiguresComeFromTheLastVisitBeforeTheDate) {
    const report::ReportData d = entryTicketData(db, source(withVisits));
    // Debt over every line: 750100 charged, 550000 paid.
    const std::vector<std::pair<const char*, QString>> expected = {
        {"Darmanhay_Akharin_Jalaseh", "Extraction L8 "},
        {"Bedehi_Bimar", money(200100)},
        {"Pardakhti_Tarikh_Bimar", money(50000)},
        {"Pardakhti_Ghabli_Bimar", money(200000)},
        {"Takhfif_Ghabli_Bimar", money(0)},
        {"Darmanhay_Natamam_Bimar", "Filling R6 "},   // the service no longer offered prints nothing
        {"Bimari_Khas_Bimar", "diabetes"},
        {"name_bimar", "Sara Karimi"},
        {"name_pezeshk", "Dr Ahmadi"},
        {"name_bimeh_bimar", "Tamin"},
        {"tedad_morajeat", "3"},
        {"bedhi", money(200100)},
    };
    for (const auto& [name, text] : expected) EXPECT_EQ(value(d, name), text) << name;
    EXPECT_TRUE(d.values().value("show_bimari_khas").toBool());
}

// Both ways of having no visits are tried: a patient without lines and a slot without a patient.
// The figures must be empty and not a formatted zero, which would read as a settled account.
TEST_P(PrintsTest, APatientWithoutVisitsGetsEmptyFigures) {
    for (const qint64 id : {withoutVisits, free}) {
        const report::ReportData d = entryTicketData(db, source(id));
        for (const char* name : {"Darmanhay_Akharin_Jalaseh", "Bedehi_Bimar", "Pardakhti_Tarikh_Bimar",
                                 "Pardakhti_Ghabli_Bimar", "Takhfif_Ghabli_Bimar", "Darmanhay_Natamam_Bimar",
                                 "Bimari_Khas_Bimar"})
            EXPECT_EQ(value(d, name), QString()) << name << " slot " << id;
        EXPECT_FALSE(d.values().value("show_bimari_khas").toBool());
    }
    EXPECT_EQ(Last_Darman_Bimar(db, 2), QString());
}

// The receipt data is built anew after the setting changes, because a ReportData already made
// keeps the values it was filled with. The treatment text has two spaces between service and note,
// while the entry ticket's has one and a trailing space.
TEST_P(PrintsTest, ReceiptShowsDebtAndLastVisitOnlyWhenTheSettingIsOn) {
    report::ReportData d = receiptData(db, source(withVisits));
    EXPECT_FALSE(d.values().value("show_last_darman").toBool());
    EXPECT_EQ(value(d, "Last_Darman_Bimar"), QString());

    setSetting(db, "setting", "print_last_darman_ghabz_vaght", 1);
    d = receiptData(db, source(withVisits));
    EXPECT_TRUE(d.values().value("show_last_darman").toBool());
    // The newest line is the check on the appointment date.
    EXPECT_EQ(value(d, "Last_Darman_Bimar"), "Filling  check");
    EXPECT_EQ(value(d, "Bedehi_Bimar"), money(200100));
    // With the setting still on, a patient without lines must get an empty text, so the switch
    // alone does not bring up a treatment.
    EXPECT_EQ(value(receiptData(db, source(withoutVisits)), "Last_Darman_Bimar"), QString());
}

TEST_P(PrintsTest, TheListOffersTheListedSlotsInListOrder) {
    // The free slot is the latest of the day but is listed first, so sorting by time would show as
    // a wrong order. The list keeps the order of listedIds, and the current slot plays no part in
    // the checks.
    PrintSource src = source(free);
    src.listedIds = {free, withVisits, 999999, withoutVisits};   // a slot deleted meanwhile is left out
    const QVariantList rows = bookData(db, src).values().value("rows").toList();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap().value("id").toLongLong(), free);
    EXPECT_EQ(rows[1].toMap().value("id").toLongLong(), withVisits);
    EXPECT_EQ(rows[1].toMap().value("name_bimar").toString(), "Sara Karimi");
    EXPECT_EQ(rows[1].toMap().value("bedhi").toString(), money(200100));
    EXPECT_EQ(rows[2].toMap().value("bedhi").toString(), QString());   // no visit lines: no debt printed
    const QVariantMap first = rows[0].toMap();
    // The free slot has no patient to fill these fields, yet the keys must be there. Only their
    // presence is checked, since the values may be empty.
    for (const char* f : {"shsh", "tarikh_tashkil_parvandeh", "name_user_insert_1", "canceli", "tedad_nobat"})
        EXPECT_TRUE(first.contains(f)) << f;
}

// The bottom edge of a row is 43 + 40 * row: row 3 ends at 163, row 18 at 763 and row 27 at 1123.
// Row 19 would end at 803, which the A5 sheet no longer takes, and row 28 is refused on both
// papers although the same step would give 1163.
TEST_P(PrintsTest, CardRowsStandOnTheirLinesAndOnlyRowsZeroTo27Print) {
    // Rows whose line falls below an A5 sheet (from 19 on) print nothing there.
    struct Case { int row; std::optional<qreal> a5, a4; };
    for (const Case& c : {Case{0, 43.0, 43.0}, Case{1, 83.0, 83.0}, Case{18, 763.0, 763.0}, Case{19, {}, 803.0},
                          Case{27, {}, 1123.0}, Case{28, {}, {}}, Case{-1, {}, {}}}) {
        for (const CardPaper paper : {CardPaper::A5, CardPaper::A4}) {
            const std::optional<qreal> bottom = paper == CardPaper::A5 ? c.a5 : c.a4;
            const auto page = cardRowPage(db, withVisits, c.row, paper);
            // Page and expected position must be present or absent together. This has to stop the
            // test on a mismatch, because both are dereferenced further down.
            ASSERT_EQ(page.has_value(), bottom.has_value()) << c.row;
            if (!page) continue;
            // A page without texts would pass the loop below without a single comparison.
            ASSERT_FALSE(page->texts().isEmpty());
            for (const report::PlacedText& t : page->texts()) EXPECT_DOUBLE_EQ(t.box.bottom(), *bottom) << c.row;
        }
    }
    // Row 3 prints on both papers, so the page can be dereferenced without a check. The texts are
    // taken in the order they were placed, and the lists below depend on that order.
    auto texts = [&](CardPaper paper) {
        QStringList out;
        const auto page = cardRowPage(db, withVisits, 3, paper);
        for (const report::PlacedText& t : page->texts()) out << t.text;
        return out;
    };
    // The date's sums: paid and charged 50,000; the debt on A4 only, the doctor on A5 only.
    EXPECT_EQ(texts(CardPaper::A5),
              (QStringList{"3", "1405/01/08", "Dr Ahmadi", "bring x-ray", money(50000), money(50000)}));
    EXPECT_EQ(texts(CardPaper::A4),
              (QStringList{"3", "1405/01/08", "bring x-ray", money(50000), money(50000), money(200100)}));
    // A slot without visit lines on its date prints empty sums.
    const auto empty = cardRowPage(db, withoutVisits, 0, CardPaper::A4);
    // Index 3 is the first sum in the A4 order of row, date, note and sums. It must be empty text
    // and not a formatted zero.
    EXPECT_EQ(empty->texts().at(3).text, QString());
}

TEST_P(PrintsTest, ReceiptAndTicketPrintTheirTemplatesAtOnce) {
    // The host is not passed to the commands; they reach it by themselves, so it has to exist
    // before the first one runs. It keeps the finished HTML instead of sending it to a printer.
    test::RecordingReportHost host;
    setSetting(db, "setting", "print_last_darman_ghabz_vaght", 1);
    state.db = &db;
    BookView view;
    view.listedIds = {withVisits, withoutVisits};
    view.currentId = withVisits;
    printReceipt(state, nullptr, view);
    printEntryTicket(state, nullptr, view);
    ASSERT_EQ(host.prints.size(), 2);
    // The two prints must differ in the visit they quote: the receipt takes the newest line, dated
    // on the appointment day, and the ticket takes the visit before that day. Finding both proves
    // the templates were filled with their own data.
    EXPECT_TRUE(host.prints[0].html.contains("Filling  check"));
    EXPECT_TRUE(host.prints[0].html.contains(QStringLiteral("مبلغ بدهي")));
    EXPECT_TRUE(host.prints[1].html.contains("Extraction L8"));
    EXPECT_TRUE(host.prints[1].html.contains("diabetes"));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    // No current slot: nothing prints.
    view.currentId = 0;
    printReceipt(state, nullptr, view);
    EXPECT_EQ(host.prints.size(), 2);
}

TEST_P(PrintsTest, ListTemplatesShowDesignAndNameTheirMissingFile) {
    test::RecordingReportHost host;
    state.db = &db;
    BookView view;
    view.listedIds = {withVisits, free};
    view.currentId = withVisits;
    // Template 0 has no number in its file name, while template 2 ends in "_2_", as the two path
    // checks below show. Show must lead to a preview and Design to the designer, so the two are
    // counted separately.
    for (int n = 0; n <= 3; ++n) listTemplate(state, nullptr, view, n, TemplateAction::Show);
    ASSERT_EQ(host.previews.size(), 4);
    for (const auto& r : host.previews) EXPECT_TRUE(r.html.contains("Sara Karimi"));
    listTemplate(state, nullptr, view, 2, TemplateAction::Design);
    ASSERT_EQ(host.designs.size(), 1);
    EXPECT_TRUE(host.designs[0][1].endsWith("FR/appointments/vaght_dehi/FR_List_Vaght_2_.html"));

    // Without the shipped templates the book's own templates name the file they missed.
    QTemporaryDir empty;
    // Pointing the variable at an empty directory makes the templates missing for the next two
    // calls. It takes effect although templates were already loaded above, so the folder is looked
    // up again at each use.
    qputenv("CLINIC_REPORTS", empty.path().toUtf8());
    host.messages.clear();
    listTemplate(state, nullptr, view, 0, TemplateAction::Show);
    receiptTemplate(state, nullptr, view, TemplateAction::Show);
    // Removed before the assertions, because a failing ASSERT leaves the test at once and later
    // tests would still look in the empty directory.
    qunsetenv("CLINIC_REPORTS");
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_TRUE(host.messages[0].startsWith(" There is no file  :  "));
    EXPECT_TRUE(host.messages[0].endsWith("FR/appointments/vaght_dehi/FR_List_Vaght.html"));
    EXPECT_TRUE(host.messages[1].endsWith("FR_Ghabz_Vaght_1_.html"));
    // The count stays at the four from the start: a missing template gives a message and no
    // preview.
    EXPECT_EQ(host.previews.size(), 4);
}

TEST_P(PrintsTest, ReceiptAndListWriteReadablePdfs) {
    QTemporaryDir out;
    // Each word comes from the data and not from the template. The full list is searched for the
    // second slot's patient, which shows that rows besides the current slot reach the PDF.
    struct Case { QString relative; report::ReportData data; QString word; };
    const std::vector<Case> cases = {
        {templates::Receipt, receiptData(db, source(withVisits)), "Karimi"},
        {templates::EntryTicket, entryTicketData(db, source(withVisits)), "Extraction"},
        {templates::FullList, bookData(db, source(withVisits)), "Nouri"},
    };
    for (const Case& c : cases) {
        const QString pdf = out.filePath(QFileInfo(c.relative).baseName() + ".pdf");
        ASSERT_EQ(report::writeReportPdf(report::templatePath(c.relative), c.data, pdf), report::Outcome::PdfWritten);
        ASSERT_GT(QFileInfo(pdf).size(), 1000);
        QProcess p;
        p.start("pdftotext", {pdf, "-"});
        // The wait also returns false when the tool cannot be started or takes over 30 seconds, so
        // a machine without it still passes on the outcome and the file size.
        if (!p.waitForFinished(30000)) continue;   // no text tool: the file itself was checked
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(c.word)) << c.relative.toStdString();
    }
}

// The two fixed lists of the book number their pages, as the other prints do.
TEST_P(PrintsTest, FixedListsNumberTheirPages) {
    for (const QString& t : {templates::ListA4, templates::FullList}) {
        const report::Rendered r = report::renderFile(report::templatePath(t), bookData(db, source(withVisits)));
        ASSERT_TRUE(r.ok) << t.toStdString();
        // The footer still holds "%1" after rendering: the page number is not known yet at this
        // stage, so the placeholder has to survive the filling of the template.
        EXPECT_TRUE(r.pageFooter.contains(QStringLiteral("صفحه")) && r.pageFooter.contains("%1")) << t.toStdString();
    }
}

TEST_P(PrintsTest, CentrePictureIsReadFromItsJpegMarkerOn) {
    // Width and height differ so that the size check below notices an exchange of the two.
    QImage square(8, 6, QImage::Format_RGB32);
    square.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(square.save(&buf, "JPG"));
    // A JPEG begins with FF D8. In the third case the bytes run FF FF D8, so a search that stops
    // at the first FF and gives up when D8 does not follow would miss the picture.
    struct Case { QVariant blob; bool picture; };
    const std::vector<Case> cases = {
        {QVariant(QMetaType(QMetaType::QByteArray)), false},
        {QByteArray("\x01\x02no marker here", 17), false},
        {QByteArray("head\xFF", 5) + jpeg, true},   // an FF before the marker's own FF
        {jpeg, true},
    };
    for (const Case& c : cases) {
        // The update has no condition and each case overwrites the one before. A row must already
        // exist in setting, otherwise nothing is stored and the picture cases fail.
        db.exec("UPDATE setting SET ARM_Markaz=?", {c.blob});
        const QImage img = Load_ARM_Markaz(db);
        EXPECT_EQ(!img.isNull(), c.picture);
        if (c.picture) {
            EXPECT_EQ(img.size(), QSize(8, 6));
        }
        // The logo flag has to follow whether the stored bytes give an image, not whether the
        // column is filled: the second case has bytes but shows no logo.
        EXPECT_EQ(bookData(db, source(withVisits)).values().value("show_logo").toBool(), c.picture);
    }
}

CLINIC_ON_ENGINES(PrintsTest);

// The prompt needs no database, so it is a plain test outside the engine runs. The tell hook
// collects the message in place of a dialog, -1 stands for no row chosen, and the typed " 12 " is
// read without its spaces.
TEST(CardRowPrompt, AnEmptyRowIsRefusedAndATypedOneReturned) {
    report::TF_Radif_Parvandeh dlg;
    QStringList told;
    dlg.tell = [&](const QString& t) { told << t; };
    dlg.confirm();
    EXPECT_EQ(dlg.Radif_Parvandeh_Entekhabi(), -1);
    EXPECT_EQ(told, QStringList{QStringLiteral("? شماره رديف چاپ خالي مي باشد ")});
    dlg.findChild<QLineEdit*>("E_Radif_Parvandeh")->setText(" 12 ");
    dlg.confirm();
    EXPECT_EQ(dlg.Radif_Parvandeh_Entekhabi(), 12);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

}  // namespace
