// A sheet's totals from its lines: the insurer's figures from the insured lines only, the
// patient's (extra, discount, payable, paid, balance) from every line and the sheet's payment
// line, 0 (never NULL) without any, the first line's department, blank dates and diagnosis
// filled; the sheet-by-sheet run and the quick named operation give the same sheets.
#include "core/money/Money.h"
#include "core/procedures/Procedures.h"
#include "core/testing/TestDatabase.h"
#include "insurance/sheets/Sheets.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::sheets;

namespace {

const QStringList kMoney = {"r_noskheh", "r_bimeh",   "r_bimar",   "r_mabeh",    "r_takhfif", "r_bed",
                            "r_bes",     "r_mandeh",  "r_pezeshk", "r_mokammel", "r_yaraneh"};

class SheetTotalsTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        fill();
    }
    void fill() {
        db.exec("DELETE FROM morajeat");
        db.exec("DELETE FROM noskhehha");
        // 1: two insured lines and one not insured; stale totals and blanks. (The line table
        // keeps not_bimeh NOT NULL, so the NULL the totals also treat as insured cannot occur.)
        sheet(1, 9, "1403/02/01", "", "  ", "", "1", "999");
        line(10, 1, 4, 0, "1000.5", "400.25");
        line(11, 1, 5, 0, "2000.1234", "1000");
        line(12, 1, 6, 1, "70000", "70000");
        // 2: every line not insured: totals 0, the department still from its first line.
        sheet(2, 9, "1403/02/02", "1403/02/02", "1403/02/03", "17", "1", "5");
        line(20, 2, 8, 1, "300", "300");
        line(21, 2, 3, 1, "300", "300");
        // 3: no line at all: totals 0, its department kept.
        sheet(3, 7, "1403/02/03", QVariant(), QVariant(), QVariant(), QVariant(), QVariant());
        // 4: outside the filter below: left as it was.
        sheet(4, 7, "1403/03/01", "", "", "", "1", "5");
        line(40, 4, 2, 0, "10", "10");
        // A line of no sheet.
        line(50, 0, 2, 0, "10", "10");
    }
    void sheet(qint64 code, qint64 bakhsh, const char* date, const QVariant& first, const QVariant& last,
               const QVariant& diagnosis, const QVariant& stale, const QVariant& staleBimeh) {
        db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, code_bakhsh, tarikh_noskheh, RD_Tarikh_Aval,"
                " LD_Tarikh_Akhar, DD_Code_Tashkhis, r_noskheh, r_bimeh) VALUES (?,100,?,?,?,?,?,?,?)",
                {code, bakhsh, date, first, last, diagnosis, stale, staleBimeh});
    }
    // Every money column of the line gets its own amount so that a column summed from the
    // wrong source shows.
    void line(qint64 code, qint64 sheet, qint64 bakhsh, const QVariant& notBimeh, const char* azad, const char* bimeh) {
        const Money a = Money::parse(azad);
        const Money b = Money::parse(bimeh);
        db.exec("INSERT INTO morajeat (code_morajeh, code_noskheh, code_bakhsh, not_bimeh, r_azad, r_bimeh, r_bimar,"
                " r_mabeh, r_takhfif, r_bed, r_bes, r_pezeshk, r_mokammel, r_yaraneh, code_bimar, tarikh)"
                " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,100,'1403/02/01')",
                {code, sheet, bakhsh, notBimeh, a.toVariant(), b.toVariant(), (a - b).toVariant(),
                 Money::whole(1).toVariant(), Money::whole(2).toVariant(), Money::whole(3).toVariant(),
                 Money::parse("4.5").toVariant(), Money::whole(5).toVariant(), Money::whole(6).toVariant(),
                 Money::parse("0.0001").toVariant()});
    }
    static insurance::claims::SheetFilter firstThree() {
        return {Conditions().add("n.tarikh_noskheh BETWEEN ? AND ?", {"1403/02/01", "1403/02/31"})};
    }
    // The sheets as the totals leave them, as comparable texts.
    QStringList snapshot() {
        QStringList out;
        for (const Row& r : db.rows("SELECT * FROM noskhehha ORDER BY code_noskheh")) {
            QStringList cells;
            for (const QString& c : kMoney)
                cells << (r.value(c).isNull() ? QStringLiteral("NULL") : Money::fromVariant(r.value(c)).toPlainText());
            for (const char* c : {"code_bakhsh", "RD_Tarikh_Aval", "LD_Tarikh_Akhar", "DD_Code_Tashkhis"})
                cells << (r.value(c).isNull() ? QStringLiteral("NULL") : r.text(c));
            out << cells.join('|');
        }
        return out;
    }
    Money money(qint64 code, const char* column) {
        return Money::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM noskhehha WHERE code_noskheh=?").arg(column), {code}));
    }
};
CLINIC_ON_ENGINES(SheetTotalsTest);

TEST_P(SheetTotalsTest, TotalsComeFromTheLines) {
    int progressed = 0;
    Mohasebe_SarJame_Nosakh(db, firstThree(), [&](int done, int of) {
        EXPECT_EQ(of, 3);
        progressed = done;
    });
    EXPECT_EQ(progressed, 3);
    struct Expect {
        qint64 code;
        const char* column;
        const char* amount;
    };
    for (const Expect& e : std::vector<Expect>{
             {1, "r_noskheh", "3000.6234"}, {1, "r_bimeh", "1400.25"}, {1, "r_bimar", "1600.3734"},
             {1, "r_yaraneh", "0.0002"},
             // What the patient owes and paid counts the line he pays in full too.
             {1, "r_mabeh", "3"}, {1, "r_takhfif", "6"}, {1, "r_bed", "9"}, {1, "r_bes", "13.5"}, {1, "r_mandeh", "-4.5"},
             {2, "r_noskheh", "0"}, {2, "r_bimeh", "0"}, {2, "r_bimar", "0"}, {2, "r_pezeshk", "0"},
             {2, "r_bed", "6"}, {2, "r_bes", "9"},
             {3, "r_noskheh", "0"}, {3, "r_mokammel", "0"},
             {4, "r_noskheh", "1"}, {4, "r_bimeh", "5"}}) {
        SCOPED_TRACE(testing::Message() << e.code << " " << e.column);
        EXPECT_EQ(money(e.code, e.column), Money::parse(e.amount));
    }
    const auto text = [&](qint64 code, const char* column) {
        const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM noskhehha WHERE code_noskheh=?").arg(column), {code});
        return v.isNull() ? QStringLiteral("NULL") : v.toString();
    };
    EXPECT_EQ(text(1, "code_bakhsh"), "4");
    EXPECT_EQ(text(2, "code_bakhsh"), "8");   // from its first line, though no line is insured
    EXPECT_EQ(text(3, "code_bakhsh"), "7");   // no line: its own department stays
    EXPECT_EQ(text(1, "RD_Tarikh_Aval"), "1403/02/01");
    EXPECT_EQ(text(1, "LD_Tarikh_Akhar"), "1403/02/01");
    EXPECT_EQ(text(1, "DD_Code_Tashkhis"), "0");
    EXPECT_EQ(text(2, "LD_Tarikh_Akhar"), "1403/02/03");
    EXPECT_EQ(text(2, "DD_Code_Tashkhis"), "17");
    EXPECT_EQ(text(3, "RD_Tarikh_Aval"), "1403/02/03");
    EXPECT_EQ(text(4, "RD_Tarikh_Aval"), "");   // outside the filter
    EXPECT_EQ(text(4, "code_bakhsh"), "7");
}

// The quick named operation and the sheet-by-sheet run leave every sheet alike, over a filter
// and over all sheets.
TEST_P(SheetTotalsTest, QuickTotalsEqualTheSheetBySheetRun) {
    const QStringList before = snapshot();
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        const insurance::claims::SheetFilter filter = all ? insurance::claims::SheetFilter{} : firstThree();
        Mohasebe_SarJame_Nosakh(db, filter);
        const QStringList slow = snapshot();
        EXPECT_NE(slow, before);
        fill();
        EXPECT_EQ(snapshot(), before);
        if (all) procedures::call(db, state, QuickTotalsOperation, {});
        else quickTotals(db, filter);
        EXPECT_EQ(snapshot(), slow);
        fill();
    }
}

// A laboratory order keeps its money on the order and takes its paid amount as a payment line
// of its own: the totals leave its payable, paid and balance as its desk shows them, while
// the insurer's figures still count only the insured test.
TEST_P(SheetTotalsTest, APaymentKeptOnItsOwnLineIsNotLost) {
    db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, code_bakhsh, tarikh_noskheh, r_noskheh, r_bimeh, r_bimar,"
            " r_bed, r_bes, r_mandeh, code_morajeh_pardakht) VALUES (5, 100, 3, '1403/02/05', 150000, 30000, 120000,"
            " 320000, 120000, 200000, 61)");
    const QString lineSql = "INSERT INTO morajeat (code_morajeh, code_noskheh, code_bakhsh, not_bimeh, r_azad, r_bimeh,"
                            " r_bimar, r_mabeh, r_takhfif, r_bed, r_bes, r_pezeshk, r_mokammel, r_yaraneh, code_bimar, tarikh)"
                            " VALUES (?, ?, 3, ?, ?, ?, ?, 0, 0, ?, ?, 0, 0, 0, 100, '1403/02/05')";
    const auto m = [](qint64 v) { return Money::whole(v).toVariant(); };
    db.exec(lineSql, {60, 5, 0, m(150000), m(30000), m(120000), m(120000), m(0)});   // insured test
    db.exec(lineSql, {62, 5, 1, m(200000), m(0), m(200000), m(200000), m(0)});       // a free test
    db.exec(lineSql, {61, 0, 1, m(0), m(0), m(0), m(0), m(120000)});                // the payment line
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick);
        const insurance::claims::SheetFilter only5{Conditions().add("n.code_noskheh = ?", {5})};
        if (quick) quickTotals(db, only5);
        else Mohasebe_SarJame_Nosakh(db, only5);
        EXPECT_EQ(money(5, "r_bed"), Money::whole(320000));
        EXPECT_EQ(money(5, "r_bes"), Money::whole(120000));
        EXPECT_EQ(money(5, "r_mandeh"), Money::whole(200000));
        EXPECT_EQ(money(5, "r_noskheh"), Money::whole(150000));
        EXPECT_EQ(money(5, "r_bimar"), Money::whole(120000));
    }
}

}  // namespace
