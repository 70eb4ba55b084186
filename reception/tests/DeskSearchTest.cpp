/*
 * Checks the searches of the reception desk against a real database: by patient number, card,
 * visit, sheet and file number, plus the list orders and the test for a repeated description
 * number. Typed text becomes either a patient match or a set of conditions, and the conditions
 * then go through the visit list's own statement. Lines that need realistic content are saved
 * through the desk's writer, so what is searched is what the desk stores.
 */
#include "AdmissionFixture.h"
#include "core/errors/InputError.h"
#include "reception/desk_search/DeskSearch.h"
#include "reception/visit/VisitListQuery.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using namespace clinic::reception::desksearch;

namespace {

class DeskSearchTest : public test::AdmissionTest {
protected:
    void patient(qint64 code, const char* kargozini, const char* bimeh, const char* meli, const char* barcode) {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, pedar, Active, sh_kargozini, sh_bimeh, code_meli, barcode)"
                " VALUES (?,?,?,?,1,?,?,?,?)",
                {code, QStringLiteral("n%1").arg(code), QStringLiteral("f%1").arg(code), "p", kargozini, bimeh, meli,
                 barcode});
    }
    // The adjustment runs after the desk has filled in the line and before it is written, so a
    // test can override any column. EXPECT is used because ASSERT cannot appear in a function that
    // returns a value.
    qint64 saved(qint64 bimar, const std::function<void(reception::visit::VisitLine&)>& adjust = {}) {
        DeskContext ctx = desk();
        reception::visit::VisitLine l = line(ctx, bimar);
        if (adjust) adjust(l);
        EXPECT_TRUE(saveLine(ctx, l, true).saved());
        return l.code();
    }
    std::vector<qint64> listed(const Conditions& f) {
        std::vector<qint64> codes;
        // The same Conditions object gives the statement its text and its bound values; taking
        // them from two objects would put the values against the wrong placeholders.
        for (const Row& r : db.rows(reception::visit::listStatement(db, f, "m.code_morajeh", {"code_morajeh"}), f.values()))
            codes.push_back(r.integer("code_morajeh"));
        return codes;
    }
};
CLINIC_ON_ENGINES(DeskSearchTest);

// Each order a window hands on reads the visit lines in its own sequence.
TEST_P(DeskSearchTest, EachListOrderReadsItsOwnSequence) {
    const std::tuple<int, int, const char*> lines[] = {
        {1, 30, "1403/05/02"}, {2, 10, "1403/05/03"}, {3, 20, "1403/05/01"}, {4, 10, "1403/05/01"}};
    for (const auto& [code, bimar, tarikh] : lines)
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh) VALUES (?,?,?)", {code, bimar, tarikh});
    Conditions f;
    f.in("m.code_bimar", QList<qint64>{10, 20, 30});
    using reception::visit::ListOrder;
    const std::pair<ListOrder, std::vector<qint64>> cases[] = {{ListOrder::ByDate, {3, 4, 1, 2}},
                                                               {ListOrder::ByPatient, {2, 4, 3, 1}},
                                                               {ListOrder::ByCode, {1, 2, 3, 4}},
                                                               {ListOrder::NewestFirst, {4, 3, 2, 1}}};
    for (const auto& [order, expected] : cases) {
        std::vector<qint64> codes;
        for (const Row& r : db.rows(reception::visit::listStatement(db, f, reception::visit::orderText(order), {"code_morajeh"}),
                                    f.values()))
            codes.push_back(r.integer("code_morajeh"));
        EXPECT_EQ(codes, expected) << reception::visit::orderText(order).toStdString();
    }
}

// A number held whole by one patient gives his code with exact set; a fragment found in one
// patient gives the code without it; no patient or more than one gives 0.
TEST_P(DeskSearchTest, NumberSearchChoosesOnePatientAndOnlyAWholeNumberIdentifiesHim) {
    patient(200, "4711", "9000000000000001", "1111111111", "AB-77");
    patient(201, "5822", "50%_off", "2222222222", nullptr);
    patient(202, nullptr, nullptr, "3333333333", "5099");
    patient(203, "1111111111", nullptr, nullptr, nullptr);   // another patient's national code

    struct Case {
        const char* typed;
        qint64 code;
        bool exact;
    };
    const Case cases[] = {
        {"4711", 200, true},               // personnel number
        {"  4711 ", 200, true},            // typed with blanks
        {"9000000000000001", 200, true},   // insurance number
        {"ab-77", 200, true},              // barcode, any case
        {"2222222222", 201, true},         // national code
        {"471", 200, false},               // a part chooses the one patient but proves nothing
        {"1111111111", 0, false},          // one by national code, the other by personnel number
        {"50%", 201, false},               // % is a character here, not "anything" (5099 stays out)
        {"_822", 0, false},                // _ is a character too: 5822 does not hold "_822"
        {"77777", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const NumberMatch m = findByNumber(db, state, QString::fromUtf8(c.typed));
        EXPECT_EQ(m.code_bimar, c.code);
        EXPECT_EQ(m.exact, c.exact);
    }
    const NumberMatch a = findByNumber(db, state, "4711");
    // The caption carries code, name, family name and father's name, then the national, insurance
    // and personnel numbers. The barcode is left out.
    EXPECT_EQ(a.caption, QStringLiteral("200 n200 f200  p  ملی :1111111111 بیمه :9000000000000001 کار گزینی : 4711 "));
}

// The numbers a line keeps as text are stored in Latin digits whichever digits they were typed
// in, and a search typed in any digits finds them.
TEST_P(DeskSearchTest, NumbersTypedInAnyDigitsAreKeptAndFoundInLatinOnes) {
    struct Typed {
        const char* digits;
        const char* file;
        const char* insurance;
        const char* personnel;
        const char* meli;
    };
    const Typed typed[] = {
        {"Latin", "22", "12345", "4711", "0012345678"},
        {"Persian", "۲۲", "۱۲۳۴۵", "۴۷۱۱", "۰۰۱۲۳۴۵۶۷۸"},
        {"Arabic-Indic", "٢٢", "١٢٣٤٥", "٤٧١١", "٠٠١٢٣٤٥٦٧٨"},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.digits);
        // Each round saves the same file number 22, so without this the listing below would also
        // return the lines of earlier rounds.
        db.exec("DELETE FROM morajeat");
        const qint64 code = saved(100, [&](reception::visit::VisitLine& l) {
            l.set("sh_parvandeh", QString::fromUtf8(t.file));
            l.set("Sh_Bimeh", QString::fromUtf8(t.insurance));
            l.set("sh_kargozini", QString::fromUtf8(t.personnel));
            // The leading zeros must survive, so the digits are converted as text and not through
            // a number.
            l.set("code_meli", QString::fromUtf8(t.meli));
            l.set("code_sharh_darman", QString::fromUtf8(t.file));
        });
        const Row r = db.first("SELECT sh_parvandeh, Sh_Bimeh, sh_kargozini, code_meli, code_sharh_darman FROM morajeat "
                               "WHERE code_morajeh=?", {code});
        EXPECT_EQ(r.text("sh_parvandeh"), "22");
        EXPECT_EQ(r.text("Sh_Bimeh"), "12345");
        EXPECT_EQ(r.text("sh_kargozini"), "4711");
        EXPECT_EQ(r.text("code_meli"), "0012345678");
        EXPECT_EQ(r.text("code_sharh_darman"), "22");
        EXPECT_EQ(listed(byFileNumber(QString::fromUtf8(t.file))), std::vector<qint64>{code});
    }
    patient(200, "4711", "9000000000000001", "1111111111", "5099");
    for (const char* number : {"9000000000000001", "۹۰۰۰۰۰۰۰۰۰۰۰۰۰۰۱", "٩٠٠٠٠٠٠٠٠٠٠٠٠٠٠١", "۴۷۱۱", "٥٠٩٩"}) {
        SCOPED_TRACE(number);
        const NumberMatch m = findByNumber(db, state, QString::fromUtf8(number));
        EXPECT_EQ(m.code_bimar, 200);
        EXPECT_TRUE(m.exact);
    }
    // The card reader's text is cut by characters, not bytes: the sixteen Persian digits after the
    // two leading characters make a full number.
    EXPECT_EQ(patientOfCard(db, cardNumber(QString::fromUtf8(";?۹۰۰۰۰۰۰۰۰۰۰۰۰۰۰۱="))), 200);
}

// An empty box gives no conditions at all, which differs from a valid number that no line has:
// 99999 gives conditions and an empty list.
TEST_P(DeskSearchTest, VisitAndSheetBoxesTakeWholeNumbersOnly) {
    const qint64 first = saved(100);
    const qint64 second = saved(100);
    db.exec("UPDATE morajeat SET code_noskheh=77 WHERE code_morajeh=?", {second});

    EXPECT_EQ(listed(*byVisitCode(QString::number(first))), std::vector<qint64>{first});
    EXPECT_EQ(listed(*byVisitCode(" 99999 ")), std::vector<qint64>{});
    EXPECT_EQ(listed(*bySheetCode(QStringLiteral("۷۷"))), std::vector<qint64>{second});   // Persian digits
    EXPECT_FALSE(byVisitCode("").has_value());

    // Text that is not a whole number is refused with an exception before any statement is built
    // from it.
    for (const char* bad : {"12a", "1 OR 1=1", "1.5", "--"}) {
        SCOPED_TRACE(bad);
        try {
            byVisitCode(bad);
            // Reached only if nothing was thrown. The try block is there to read which box the
            // error names, which EXPECT_THROW would not show.
            FAIL() << "taken as a visit code";
        } catch (const InputError& e) {
            EXPECT_EQ(e.field(), "E_Code_Morajeh");
        }
        EXPECT_THROW(bySheetCode(bad), InputError);
    }
}

// The cut comes before the trim. In the last case the sixteen characters are two blanks and
// fourteen others, so trimming leaves fourteen, too short to search. Letter case is kept in the
// number and ignored only when the patient is looked up.
TEST_P(DeskSearchTest, CardReadTakesSixteenCharactersFromTheThirdAsTheInsuranceNumber) {
    patient(200, nullptr, "ABCD000000000001", nullptr, nullptr);
    struct Case {
        const char* read;
        const char* number;
        qint64 code;
    };
    const Case cases[] = {
        {";?abcd000000000001=99", "abcd000000000001", 200},   // letters in any case
        {";?ABCD000000000001", "ABCD000000000001", 200},
        {";?ABCD00000000001", "ABCD00000000001", 0},           // 15 characters: no search
        {";?ABCD000000000002==", "ABCD000000000002", 0},       // nobody holds it
        {";?  ABCD0000000000  ", "ABCD0000000000", 0},         // blanks trimmed away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        EXPECT_EQ(cardNumber(c.read), QString(c.number));
        EXPECT_EQ(patientOfCard(db, cardNumber(c.read)), c.code);
    }
}

TEST_P(DeskSearchTest, ADescriptionNumberRepeatsOnlyWhenAllFiveValuesMatchAnotherLine) {
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_bimeh) VALUES (102,'Reza','Karimi',1,2)");
    auto withNumber = [](reception::visit::VisitLine& l) {
        l.set("code_sharh_darman", "T-14");
        l.set("code_ertebat", "L1");
    };
    const qint64 stored = saved(100, withNumber);

    DeskContext ctx = desk();
    // This second line is never saved. It matches the stored one in all five values but is a
    // different visit, which is what counts as a repeat.
    reception::visit::VisitLine base = line(ctx, 100);
    withNumber(base);
    struct Case {
        const char* column;
        QVariant value;
        bool repeats;
    };
    const Case cases[] = {
        {nullptr, {}, true},
        {"code_sharh_darman", "T-15", false},
        {"code_ertebat", "L2", false},
        {"code_bimar", 102, false},
        {"code_bimeh", 3, false},
        {"code_bakhsh", 9, false},
        {"code_morajeh", stored, false},   // the stored line itself, being edited
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column ? c.column : "all five");
        // Every case starts from a fresh copy of the base line and changes at most one column, so
        // a false result can be put down to that column alone.
        reception::visit::VisitLine l = base;
        if (c.column) l.set(c.column, c.value);
        EXPECT_EQ(repeatsDescriptionNumber(db, l), c.repeats);
    }
}

}  // namespace
