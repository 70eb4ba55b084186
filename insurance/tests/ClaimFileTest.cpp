#include "core/money/Money.h"
#include "core/state/Paths.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "insurance/claims/ClaimExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include "core/SourceDir.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::claims;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

QString goldenFolder() { return QStringLiteral(CLINIC_SOURCE_DIR "/insurance/tests/golden"); }

// Two sheets. 101: page 3, serial, three lines of which the last is not claimed, one with no
// assistant. 102: no page, an empty serial, one line whose service is not in the catalogue.
class ClaimFileTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        Clock::setNow(QDateTime(QDate(2023, 8, 1), QTime(9, 5, 3)));
        db.execute("INSERT INTO darmanha (code_darman, code_ertebat) VALUES (?, ?)", {7, "97010"});
        db.execute("INSERT INTO darmanha (code_darman, code_ertebat) VALUES (?, ?)", {8, "97025"});
        db.execute("INSERT INTO dastyaran (code_dastyar, name_dastyar, code_takhasos_dastyar) VALUES (?, ?, ?)",
                   {4, "a", 31});
        const QString sheet =
            "INSERT INTO noskhehha (code_noskheh, radif, tarikh_noskheh, RD_Tarikh_Aval, LD_Tarikh_Akhar, "
            "tarikh_etebar_daftar, shomare_safeh_noskheh, code_goroh_pezeshk, code_gens, code_bimeh, code_noa_bimeh, "
            "sh_bimeh, serialn, code_pezeshk, DD_Code_Tashkhis, code_noa_khadamat, code_noa_daftarche, r_noskheh, "
            "r_bimar, r_bimeh) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        db.execute(sheet, {101, 1, "1402/05/10", "1402/05/10", "1402/05/12", "1402/12/29", 3, 1, 1, 5, 2, "123",
                           "S-77", 12, "45", 2, 1, 350000, 105000, 245000});
        db.execute(sheet, {102, 2, "1402/05/20", "1402/05/20", "1402/05/20", "1403/01/15", QVariant(), 1, 0, 5, 2,
                           "9876", "", 13, "0", 21, 1, 80000, 24000, 56000});
        const QString line =
            "INSERT INTO morajeat (code_morajeh, code_noskheh, not_bimeh, code_darman, code_noa_khedmat, code_ozve, "
            "tedad_jalase, tedad_nahie, code_dastyar, tedad_darman, r_azad, r_bimeh, r_bimar) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        db.execute(line, {1002, 101, 0, 8, 2, 11, 1, 2, QVariant(), 1, 150000, 105000, 45000});
        db.execute(line, {1001, 101, 0, 7, 2, 16, 2, 1, 4, 2, 200000, 140000, 60000});
        db.execute(line, {1003, 101, 1, 7, 2, 16, 1, 1, 4, 1, 90000, 63000, 27000});
        db.execute(line, {1004, 102, 0, 99, 21, QVariant(), QVariant(), QVariant(), QVariant(), 1, 80000, 56000,
                          24000});
        second = home->path() + "/second/disk";
        db.execute("UPDATE setting SET path_disket = ?", {second});
    }
    void TearDown() override {
        Clock::reset();
        test::DbTest::TearDown();
    }
    ClaimHeader header() const {
        ClaimHeader h;
        h.centreCode = "0712 ";
        h.centreName = QStringLiteral("کلینیک یاس");
        h.fromDate = "1402/05/01";
        h.toDate = "1402/05/31";
        return h;
    }
    ClaimExport run(const QString& key, const ClaimHeader& h, const SheetFilter& f = {}) {
        return exportClaimFile(db, *claimVariant(key), h, f, QStringLiteral("ارتش/نیرو?"));
    }
    QString disket() const { return paths::programPath() + "_Disket"; }
    QString second;
};

// Every layout over the fixture, byte for byte against its golden file; the four copies are
// the same bytes under the plain and the stamped names.
TEST_P(ClaimFileTest, EveryLayoutWritesItsGoldenBytesFourTimes) {
    const QString stamped = QStringLiteral("14020501_14020531_9_5_3_ارتشنیرو_.txt");
    for (const ClaimVariant& v : claimVariants()) {
        SCOPED_TRACE(v.key.toStdString());
        const ClaimExport e = run(v.key, header());
        ASSERT_FALSE(e.refusal) << e.refusal->message.toStdString();
        ASSERT_EQ(e.saved.error, QString());
        EXPECT_EQ(e.sheets, 2);
        EXPECT_EQ(e.warning, QString());
        const QByteArray bytes = readAll(disket() + "/" + v.fileName);
        const QString golden = goldenFolder() + "/" + v.key + ".txt";
        if (qEnvironmentVariableIsSet("CLINIC_WRITE_GOLDEN")) {
            QFile g(golden);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(bytes);
        }
        EXPECT_EQ(bytes, readAll(golden));
        const QStringList copies = {disket() + "/" + stamped, second + "/" + v.fileName,
                                    second + "/" + v.secondPrefix + stamped};
        EXPECT_EQ(e.saved.written, QStringList{disket() + "/" + v.fileName} + copies);
        for (const QString& c : copies) EXPECT_EQ(readAll(c), bytes) << c.toStdString();
        EXPECT_EQ(e.message, QDir::toNativeSeparators(second + "/" + v.fileName) +
                                 QStringLiteral(" .فايل ديسكت آماده شد "));
    }
}

// Without a folder of the centre's choice, the second copies stay in the program's Export/
// folder, readable by their owner only; never in the home folder.
TEST_P(ClaimFileTest, WithoutAChosenFolderTheSecondCopiesStayInExportOwnerOnly) {
    db.execute("UPDATE setting SET path_disket = ''");
    const ClaimExport e = run(claimVariants().front().key, header());
    ASSERT_TRUE(e.saved.error.isEmpty()) << e.saved.error.toStdString();
    ASSERT_EQ(e.saved.written.size(), 4);
    for (const QString& f : e.saved.written.mid(2)) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_TRUE(f.startsWith(paths::exportFolder()));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        EXPECT_EQ(QFileInfo(f).permissions() & others, QFileDevice::Permissions());
    }
}

// Nothing is written when the export refuses; the refusal names the sheet and the tag.
TEST_P(ClaimFileTest, RefusalsNameSheetAndTagAndWriteNothing) {
    const QString missingHeader = QStringLiteral("  اطلاعات هد ر فايل كامل نيست ");
    const struct {
        const char* name;
        const char* key;
        std::function<void(Database&, ClaimHeader&, SheetFilter&)> change;
        qint64 sheet;
        QString tag;
        QString inMessage;
    } cases[] = {
        {"empty list", "Nirohay_Mosalah",
         [](Database&, ClaimHeader&, SheetFilter& f) { f.where.add("n.code_noskheh = ?", {5}); }, 0, "RC", {}},
        {"blank centre name", "Nirohay_Mosalah", [](Database&, ClaimHeader& h, SheetFilter&) { h.centreName = "  "; },
         0, "DN", missingHeader},
        {"blank serial, layout without CR", "Nirohay_Mosalah_Nezam_Pezeshki",
         [](Database&, ClaimHeader& h, SheetFilter&) { h.packetSerial = ""; }, 0, "CR", missingHeader},
        {"blank first date", "Bank_1", [](Database&, ClaimHeader& h, SheetFilter&) { h.fromDate = " "; }, 0, "FD",
         missingHeader},
        {"malformed header date", "Bank_1", [](Database&, ClaimHeader& h, SheetFilter&) { h.toDate = "1402/5/31"; }, 0,
         "TD", "1402/5/31"},
        {"empty validity date", "Nirohay_Mosalah_1399",
         [](Database& db, ClaimHeader&, SheetFilter&) { db.execute("UPDATE noskhehha SET tarikh_etebar_daftar = '' WHERE code_noskheh = 102"); },
         102, "VD", {}},
        {"impossible first-service date", "Nirohay_Mosalah_Dandan",
         [](Database& db, ClaimHeader&, SheetFilter&) { db.execute("UPDATE noskhehha SET RD_Tarikh_Aval = '1402/13/01' WHERE code_noskheh = 101"); },
         101, "RD", "1402/13/01"},
        {"character outside the code page in a sheet", "Nirohay_Mosalah_Visit",
         [](Database& db, ClaimHeader&, SheetFilter&) { db.execute("UPDATE noskhehha SET sh_bimeh = ? WHERE code_noskheh = 102", {QStringLiteral("98\u4E2D")}); },
         102, "", QStringLiteral("\u4E2D")},
        {"character outside the code page in the header", "Tamin_Ejtemaei_Jadid",
         [](Database&, ClaimHeader& h, SheetFilter&) { h.centreName += QStringLiteral("\U0001F600"); }, 0, "DN",
         QStringLiteral("\U0001F600")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction t(db);   // each case's change is rolled back
        ClaimHeader h = header();
        SheetFilter f;
        c.change(db, h, f);
        const ClaimExport e = run(c.key, h, f);
        ASSERT_TRUE(e.refusal.has_value());
        EXPECT_EQ(e.refusal->sheet, c.sheet);
        EXPECT_EQ(e.refusal->tag, c.tag);
        EXPECT_TRUE(e.refusal->message.contains(c.inMessage)) << e.refusal->message.toStdString();
        EXPECT_TRUE(e.saved.written.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(disket())) << "nothing written";
    }
}

// An old date warns once and still writes; the registry's own search picks the sheets, in
// its order; the admission dates stand in for blank sheet dates.
TEST_P(ClaimFileTest, OldDatesWarnOnceAndTheSearchPicksTheSheets) {
    db.execute("UPDATE noskhehha SET tarikh_noskheh = '1389/12/29', radif = 5 WHERE code_noskheh = 101");
    ClaimHeader h = header();
    h.fromDate = h.toDate = "";
    applyAdmissionDates(h, " 1389/12/01 ", "1402/05/31");
    EXPECT_EQ(h.fromDate, "1389/12/01");
    SheetFilter f;
    f.where.add("n.code_bimeh = ? AND n.tarikh_noskheh LIKE ?", {5, "1%"});
    f.titleSort = {"radif", true};
    const ClaimExport e = run("Nirohay_Mosalah_Nezam_Pezeshki", h, f);
    ASSERT_FALSE(e.refusal);
    EXPECT_EQ(e.warning, QStringLiteral(". تاريخ نسخه اشتباه است  "));
    const QByteArray bytes = readAll(disket() + "/visit1.txt");
    EXPECT_TRUE(bytes.contains("<RC>2</RC>\r\n<FD>13891201</FD>"));
    EXPECT_LT(bytes.indexOf("<SQ>5</SQ><ND>13891229</ND>"), bytes.indexOf("<SQ>2</SQ>"));
}

// The new social-security layout puts the page after the insurance number, with a 0 before
// pages up to 9; RN keeps the page as stored.
TEST_P(ClaimFileTest, NewSocialSecurityNumberCarriesThePage) {
    const struct { QVariant page; QByteArray sn, rn; } cases[] = {
        {3, "<SN>12303</SN>", "<RN>3</RN>"},
        {12, "<SN>12312</SN>", "<RN>12</RN>"},
        {QVariant(), "<SN>1230</SN>", "<RN></RN>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sn.toStdString());
        db.execute("UPDATE noskhehha SET shomare_safeh_noskheh = ? WHERE code_noskheh = 101", {c.page});
        SheetFilter f;
        f.where.add("n.code_noskheh = ?", {101});
        ASSERT_FALSE(run("Tamin_Ejtemaei_Jadid", header(), f).refusal);
        const QByteArray bytes = readAll(disket() + "/DisketOP1__.txt");
        EXPECT_TRUE(bytes.contains("<PT>2</PT>" + c.sn + "<PC>12</PC><DD>45</DD>" + c.rn)) << bytes.toStdString();
    }
}

// A second folder that cannot be made is reported; the _Disket copies stay.
TEST_P(ClaimFileTest, AFailingSecondFolderIsReported) {
    QFile blocker(home->path() + "/second");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ClaimExport e = run("Bank_1", header());
    EXPECT_FALSE(e.saved.error.isEmpty());
    EXPECT_TRUE(e.message.isEmpty());
    EXPECT_EQ(e.saved.written.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(disket() + "/den1.txt"));
}

// The export waits for no other command: a sheet whose totals, service dates, diagnosis and
// insurance number were never filled is written with its claimable lines' amounts, its sheet
// date, 0 and the patient's number; a patient without a number gives an empty SN and a warning
// naming the sheet.
TEST_P(ClaimFileTest, ASheetNeverTotalledIsWrittenFromItsLinesAndThePatient) {
    db.execute("INSERT INTO bimaran (code_bimar, name, famil, sh_bimeh) VALUES (60, 'a', 'b', ' 5566 ')");
    db.execute("UPDATE noskhehha SET code_bimar = 60, r_noskheh = NULL, r_bimar = NULL, r_bimeh = 1, RD_Tarikh_Aval = '',"
               " LD_Tarikh_Akhar = NULL, DD_Code_Tashkhis = NULL, sh_bimeh = '' WHERE code_noskheh = 102");
    SheetFilter f;
    f.where.add("n.code_noskheh = ?", {102});
    ClaimExport e = run("Tamin_Ejtemaei", header(), f);
    ASSERT_FALSE(e.refusal) << e.refusal->message.toStdString();
    EXPECT_EQ(e.warning, QString());
    QByteArray bytes = readAll(disket() + "/DisketOP1.txt");
    EXPECT_TRUE(bytes.contains("<RD>14020520</RD><VD>14030115</VD><LD>14020520</LD><PT>2</PT><SN>5566</SN><PC>13</PC>"
                               "<DD>0</DD>")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("<PP>80000</PP><PS>24000</PS><IS>56000</IS>")) << bytes.toStdString();

    db.execute("UPDATE bimaran SET sh_bimeh = NULL WHERE code_bimar = 60");
    e = run("Tamin_Ejtemaei", header(), f);
    ASSERT_FALSE(e.refusal);
    EXPECT_EQ(e.warning, noInsuranceNumberMessage({"102"}));
    bytes = readAll(disket() + "/DisketOP1.txt");
    EXPECT_TRUE(bytes.contains("<PT>2</PT><SN></SN>")) << bytes.toStdString();
}

// No insurer pays a sheet of insurer 1 (the free tariff): every layout leaves it out, says so,
// and a list of free sheets only gives no file.
TEST_P(ClaimFileTest, FreeTariffSheetsAreLeftOutOfEveryLayout) {
    db.execute("UPDATE noskhehha SET code_bimeh = 1 WHERE code_noskheh = 102");
    for (const ClaimVariant& v : claimVariants()) {
        SCOPED_TRACE(v.key.toStdString());
        const ClaimExport e = run(v.key, header());
        ASSERT_FALSE(e.refusal) << e.refusal->message.toStdString();
        EXPECT_EQ(e.sheets, 1);
        EXPECT_EQ(e.warning, freeSheetsLeftOutMessage(1));
        const QByteArray bytes = readAll(disket() + "/" + v.fileName);
        EXPECT_TRUE(bytes.contains("<SQ>1</SQ>"));
        EXPECT_FALSE(bytes.contains("<SQ>2</SQ>")) << bytes.toStdString();
        EXPECT_FALSE(bytes.contains("<MG></MG>")) << "the free sheet's line is not written either";
    }
    SheetFilter f;
    f.where.add("n.code_noskheh = ?", {102});
    const ClaimExport e = run("Tamin_Ejtemaei", header(), f);
    ASSERT_TRUE(e.refusal.has_value());
    EXPECT_TRUE(e.refusal->message.contains(freeSheetsLeftOutMessage(1)));
}

// The export counts the sheets as it builds the file, and a stop at any sheet leaves no
// file in either folder.
TEST_P(ClaimFileTest, BuildingCountsTheSheetsAndAStopAtAnySheetWritesNothing) {
    struct Recorded final : progress::Progress {
        void report(qint64 done, qint64 total, const QString& text) override {
            if (text.startsWith(QStringLiteral("ساخت فايل"))) built.push_back({done, total});
            if (stopAtSheet >= 0 && text.startsWith(QStringLiteral("ساخت فايل")) && done == stopAtSheet) stop = true;
        }
        bool stopRequested() const override { return stop; }
        void allowStop(bool) override {}
        qint64 stopAtSheet = -1;
        bool stop = false;
        std::vector<std::pair<qint64, qint64>> built;
    };
    for (qint64 stopAt : {0, 1}) {
        SCOPED_TRACE(stopAt);
        Recorded p;
        p.stopAtSheet = stopAt;
        const ClaimExport e = exportClaimFile(db, *claimVariant("Nirohay_Mosalah"), header(), {}, "x", p);
        EXPECT_TRUE(e.stopped);
        EXPECT_FALSE(e.refusal);
        EXPECT_TRUE(e.saved.written.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(disket()));
        EXPECT_FALSE(QFileInfo::exists(second));
    }
    Recorded whole;
    const ClaimExport e = exportClaimFile(db, *claimVariant("Nirohay_Mosalah"), header(), {}, "x", whole);
    ASSERT_FALSE(e.stopped);
    EXPECT_EQ(e.saved.written.size(), 4);
    EXPECT_EQ(whole.built, (std::vector<std::pair<qint64, qint64>>{{0, 2}, {1, 2}}));
}

// A month of more sheets than the lines are read for at a time: every sheet still gets its
// own claimable lines, in line order, and its totals from them.
TEST_P(ClaimFileTest, EverySheetOfALongListGetsItsOwnLines) {
    const int sheets = 1234;
    {
        Transaction t(db);
        for (int i = 0; i < sheets; ++i) {
            const qint64 code = 5000 + i;
            db.execute("INSERT INTO noskhehha (code_noskheh, radif, tarikh_noskheh, code_bimeh, sh_bimeh) VALUES (?, ?, ?, 5, 'x')",
                       {code, i, "1402/05/15"});
            // Two claimable lines (the later code written first) and one not claimed.
            const QString line = "INSERT INTO morajeat (code_morajeh, code_noskheh, not_bimeh, code_darman, tedad_darman,"
                                 " r_azad, r_bimeh, r_bimar) VALUES (?, ?, ?, 7, ?, ?, 0, 0)";
            db.execute(line, {100000 + 3 * code + 2, code, 0, 2, code});
            db.execute(line, {100000 + 3 * code + 1, code, 0, 1, 1});
            db.execute(line, {100000 + 3 * code + 3, code, 1, 9, 999});
        }
        t.commit();
    }
    SheetFilter f;
    f.where.add("n.code_noskheh >= ?", {5000});
    const ClaimSheets read = readClaimSheets(db, f);
    ASSERT_EQ(int(read.sheets.size()), sheets);
    for (const Row& s : read.sheets) {
        const qint64 code = s.integer("code_noskheh");
        const Rows& lines = read.lines.value(code);
        ASSERT_EQ(lines.size(), 2u) << code;
        EXPECT_EQ(lines[0].integer("tedad_darman"), 1) << code;
        EXPECT_EQ(lines[1].integer("tedad_darman"), 2) << code;
        EXPECT_EQ(Money::fromVariant(s.value("r_noskheh")), Money::fromVariant(code + 1)) << code;
    }
}

CLINIC_ON_ENGINES(ClaimFileTest);

}  // namespace
