/*
 * Runs the whole claim file path on a real database: bills, their side rows and the header record
 * are read, turned into lines and written as files into two folders. The set-up fixes the clock
 * and the second folder, because file names and messages depend on them. One test goes through the
 * bill window's command, one compares the written bytes with a stored golden file, and one checks
 * that an empty list is refused before anything is written.
 */
#include "core/state/Paths.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "core/tests/RecordingReportHost.h"
#include "insurance/hospital_bill_ui/BillClaimCommand.h"
#include "insurance/hospital_claim/HospitalClaimFile.h"
#include "patients/clinical_ui/Prompts.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include "core/SourceDir.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::hospitalclaim;

namespace {

// A file that cannot be opened gives a marker with its path instead of empty bytes, so a missing
// copy cannot pass for an empty one and the failure names it.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

// The path is built from the source directory, so the test does not depend on the folder it is
// started from.
QString golden() { return QStringLiteral(CLINIC_SOURCE_DIR "/insurance/tests/golden/HOSDISK1.TXT"); }

// Three bills: `full` has a row in every side table and values that need escaping; `bare` has
// nothing beside the bill; `other` is not listed, so its side rows must stay out of the file.
class HospitalClaimFileTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        // The time stamp in the file names comes from this clock. Its parts are written without
        // leading zeros: 7 March 2021, 9:05:41 becomes 2021_3_7_9_5_41.
        Clock::setNow(QDateTime(QDate(2021, 3, 7), QTime(9, 5, 41)));
        second = home->path() + "/second";
        // The second folder lies under the test's own home folder and is not created here, yet
        // copies are expected in it.
        db.execute("UPDATE setting SET path_disket = ?", {second});
        db.execute("INSERT INTO sorat_hesab_onvan (id, AA, AB, AC, AD, AE, AF) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {1, "11025", "140205", 2, 48500000, 39000000, QStringLiteral("مرداد & شهريور")});
        // The null F_5_5 and the zero F_39_4 are both present because an empty amount and a zero
        // are different values to the writer, and F_38_5 carries a fraction. The surname holds
        // angle brackets and quotes, which XML needs escaped.
        full = bill({{"code_meli", "0012345678"}, {"shomare_parvandeh", "P-981"}, {"shomare_morefi", "M77"},
                     {"famil", QStringLiteral("<رضايي> \"زاده\"")}, {"name", QStringLiteral(" علي ")},
                     {"tarikh_tavalod", "1360/01/15"}, {"tarikh_paziresh", "1402/05/09"}, {"saat_paziresh", "08:30"},
                     {"tarikh_tarkhis", "1402/05/12"}, {"saat_tarkhis", "14:05"}, {"code_pezeshk_0_0", "12"},
                     {"shomareh_serial_bimeh", "S-4410"}, {"tarikh_etebar_bimeh", "1403/01/01"},
                     {"F_4_5", 9000000}, {"F_5_5", QVariant()}, {"F_6_5", 2500000}, {"F_7_5", 4000000},
                     {"F_35_5", 48500000}, {"F_36_5", 9500000}, {"F_37_5", 39000000}, {"F_38_5", 1200000.5},
                     {"F_39_4", 0}, {"F_40_4", 300000}});
        // Holds four faults, one for each expected warning: no insurance expiry date, an empty
        // birth date, the admission time "9:15" with a digit short, and the discharge time "24:10"
        // with an hour out of range.
        bare = bill({{"famil", "B"}, {"tarikh_tavalod", ""}, {"tarikh_paziresh", "1402/05/10"},
                     {"saat_paziresh", "9:15"}, {"tarikh_tarkhis", "1402/05/10"}, {"saat_tarkhis", "24:10"}});
        other = bill({{"famil", "O"}});
        db.execute("INSERT INTO sorat_Form_ADS (id, BA, BB, BE, BL, BM, BS, BT, BV, BX, CB, EB, BY_) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {full, 501, 3, 1, 2, 1, 44, 1, 2, "K35.8", "K35.2", "470100", "AG&1"});
        // Both bills get the same G-100 line. If side rows were read without regard to the bill, a
        // second copy of it would turn up in the file.
        for (const qint64 id : {full, other})
            db.execute("INSERT INTO sorat_GLOBAL (id, GA, GB, GC, GD, GE) VALUES (?, ?, ?, ?, ?, ?)",
                       {id, 1, "G-100", 1, 20000000, 18000000});
        db.execute("INSERT INTO sorat_GLOBAL (id, GA, GB, GC, GD, GE) VALUES (?, ?, ?, ?, ?, ?)",
                   {full, 2, "G-205", 2, 3000000, 2700000});
        db.execute("INSERT INTO sorat_HOTELING (id, HA, HB, HC, HD, HE, HF, HG) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {full, 3, 1, 150000, 0, 400000, 6500000, 5850000});
        db.execute("INSERT INTO sorat_PAR_HEAD (id, PA, PB, PC, PD, PE, PF) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {full, 1, 9, "LB", 4, 1800000, 1620000});
        db.execute("INSERT INTO sorat_PHA_HEAD (id, JA, JB, JC, JD, JE, JF) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {full, 1, 2, 1, 6, 2400000, 2160000});
        db.execute("INSERT INTO sorat_SAR_HEAD (id, KA, KB, KC, KD, KE, KF, KG, KH, KI) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {full, 1, 3, 100000, 50000, "901905", 0, 2, 1300000, 1170000});
    }
    // The fixed time is shared by the whole process, so it is reset here; otherwise tests that run
    // later would still see 2021.
    void TearDown() override {
        Clock::reset();
        test::DbTest::TearDown();
    }
    // Inserts the row with plain SQL, past the bill's save command, so wrong dates and times reach
    // the table as they stand. Column names and values are collected side by side and must stay in
    // the same order. Starting with printable, a bill with one value has two columns and gets the
    // placeholders "?,?".
    qint64 bill(const std::vector<std::pair<QString, QVariant>>& values) {
        QStringList columns{"printable"};
        QVariantList params{true};
        for (const auto& [c, v] : values) {
            columns << c;
            params << v;
        }
        return db.insertReturningId("INSERT INTO sorat_hesabe_bimarestan (" + columns.join(", ") + ") VALUES (?" +
                                        QString(",?").repeated(columns.size() - 1) + ")",
                                    params, "id");
    }
    QString disket() const { return paths::programPath() + "_Disket"; }
    QString second;
    qint64 full = 0, bare = 0, other = 0;
};

// The bill window's command lists the file's lines and opens the folder the message names.
TEST_P(HospitalClaimFileTest, CommandOpensTheFolderTheFileWentTo) {
    patients::clinical::ScriptedPrompts prompts(true);
    // Neither the prompts nor the host is passed to the command, so both must exist before it runs
    // for the folder to be recorded.
    test::RecordingReportHost host;
    QListWidget lines;
    hospital::runClaimCommand(db, state, nullptr, {full, bare}, &lines);
    EXPECT_GT(lines.count(), 0);
    // Copies also go to the program's own disk folder, but just the configured one is opened.
    EXPECT_EQ(host.folders, QStringList{second});
}

// The listed bills in list order, byte for byte against the golden file, four identical
// copies under the plain and stamped names; wrong dates and times are collected once,
// naming the bill and the field, and the file is written all the same.
TEST_P(HospitalClaimFileTest, ListedBillsWriteTheGoldenFileFourTimes) {
    QStringList warnings;
    const HospitalClaimWrite w = writeHospitalClaimFiles(db, state, {full, bare}, &warnings);
    ASSERT_EQ(w.refusal, QString());
    ASSERT_EQ(w.error, QString());
    const QByteArray bytes = readAll(disket() + "/HOSDISK1.TXT");
    // With this variable set the golden file is replaced by the bytes just written, and the
    // comparison below then holds by itself. Set it only to accept an intended change of format,
    // and look at the difference in the golden file afterwards. The block's end closes the file,
    // so the new content is on disk before it is read again.
    if (qEnvironmentVariableIsSet("CLINIC_WRITE_GOLDEN")) {
        QFile g(golden());
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    EXPECT_EQ(bytes.toStdString(), readAll(golden()).toStdString());
    const QString stamped = "2021_3_7_9_5_41_HOSDISK1_.txt";
    // The order is part of the check: the program's folder first, then the second one, with the
    // plain name before the stamped one in each.
    EXPECT_EQ(w.written, QStringList({disket() + "/HOSDISK1.TXT", disket() + "/" + stamped, second + "/HOSDISK1.TXT",
                                      second + "/" + stamped}));
    for (const QString& copy : w.written) EXPECT_EQ(readAll(copy), bytes) << copy.toStdString();
    // The lines handed back for display are the file's content itself, joined with CR LF and
    // closed by one more.
    EXPECT_EQ(w.lines.join("\r\n") + "\r\n", QString::fromUtf8(bytes));
    // The message names one of the four copies, the plain one in the second folder.
    EXPECT_EQ(w.message, QDir::toNativeSeparators(second + "/HOSDISK1.TXT") + QStringLiteral("   . فايل ديسكت آماده شد   "));
    const QString b = QString::number(bare);
    // The warnings follow the order of the attributes in the file. The full bill adds none, and
    // writing four copies does not repeat them.
    EXPECT_EQ(warnings, QStringList({QStringLiteral("صورت حساب %1، BF (tarikh_etebar_bimeh): . تاريخ اشتباه است").arg(b),
                                     QStringLiteral("صورت حساب %1، BO (tarikh_tavalod): . تاريخ اشتباه است").arg(b),
                                     QStringLiteral("صورت حساب %1، BP (saat_paziresh): . ساعت اشتباه است").arg(b),
                                     QStringLiteral("صورت حساب %1، BQ (saat_tarkhis): . ساعت اشتباه است").arg(b)}));
}

TEST_P(HospitalClaimFileTest, EmptyListIsRefusedAndWritesNothing) {
    QStringList warnings;
    const HospitalClaimWrite w = writeHospitalClaimFiles(db, state, {}, &warnings);
    EXPECT_FALSE(w.refusal.isEmpty());
    // A refusal leaves the file list, the lines and the warnings empty, so a caller can tell it
    // from a written file by the refusal text alone.
    EXPECT_TRUE(w.written.isEmpty() && w.lines.isEmpty() && warnings.isEmpty());
    EXPECT_FALSE(QFile::exists(disket() + "/HOSDISK1.TXT"));
}

CLINIC_ON_ENGINES(HospitalClaimFileTest);

}  // namespace
