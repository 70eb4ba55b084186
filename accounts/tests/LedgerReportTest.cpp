#include "accounts/ledger_report/LedgerReport.h"
#include "accounts/ledger_report/LedgerReportPrint.h"
#include "accounts/tests/LedgerFixture.h"

using namespace clinic;
using namespace clinic::accounts;
using accounts::ledgerreport::Summary;

namespace {

class LedgerReportTest : public test::LedgerFixture {
protected:
    void party(const QString& tafzil, const QString& name) {
        db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil) VALUES (?,?,?)",
                {++parties, name, tafzil});
    }
    qint64 row(const QString& tafzil, const char* bed, const char* bes, const QString& tarikh, qint64 babat = 0,
               qint64 item = 0, bool hidden = false) {
        LedgerRow r;
        r.codeTafzil = tafzil;
        r.bed = Money::parse(bed);
        r.bes = Money::parse(bes);
        r.tarikh = tarikh;
        r.codeBabat = babat;
        r.codeBabatItem = item;
        r.adamNamayesh = hidden;
        return appendLedgerRow(db, state, r);
    }
    static QStringList lines(const accounts::ledgerreport::SummaryResult& s) {
        QStringList out;
        for (const auto& l : s.lines)
            out << l.code + "|" + l.name + "|" + l.bed.toPlainText() + "|" + l.bes.toPlainText();
        return out;
    }
    qint64 parties = 0;
};
CLINIC_ON_ENGINES(LedgerReportTest);

// The printed list closes with the last search's sums, and with none when no search was run.
TEST_P(LedgerReportTest, APrintedListCarriesTheSearchsSumsOnly) {
    row("5", "1,200.5", "0", "1405/03/01");
    row("5", "0", "300", "1405/03/02");
    const Rows rows = db.rows("SELECT bed, bes FROM hesab ORDER BY tarikh");
    const report::ReportData none = accounts::ledgerreport::listData(rows, {}, {}, {}, std::nullopt);
    EXPECT_FALSE(none.values().value("has_totals").toBool());
    EXPECT_FALSE(none.values().contains("sum_bed"));
    accounts::ledgerreport::Totals searched;
    searched.bed = Money::parse("1200.5");
    searched.bes = Money::parse("300");
    const report::ReportData d = accounts::ledgerreport::listData(rows, {}, {}, {}, searched);
    EXPECT_TRUE(d.values().value("has_totals").toBool());
    EXPECT_EQ(d.values().value("sum_bed").toString(), Money::parse("1200.5").toDisplayText());
    EXPECT_EQ(d.values().value("mandeh").toString(), Money::parse("900.5").toDisplayText());
}

// Each account's balance lands on one side of the trial balance; the sides' sums are the
// ledger's debtor and creditor balances, and the turnover sums are those of every row.
TEST_P(LedgerReportTest, TrialBalanceShowsEachBalanceOnOneSide) {
    party("101", "Karimi Lab");
    party("102", "Nouri Supplies");
    party("103", "Settled");
    row("101", "500", "0", "1405/01/10");
    row("101", "0", "120.25", "1405/01/11");
    row("102", "0", "900", "1405/01/10");
    row("102", "100", "0", "1405/01/12");
    row("103", "40", "0", "1405/01/12");
    row("103", "0", "40", "1405/01/13");
    const auto t = accounts::ledgerreport::summary(db, Summary::TrialBalance, {}, false);
    ASSERT_EQ(t.lines.size(), 3u);
    struct Expect { const char* code; const char* name; const char* mBed; const char* mBes; };
    const Expect expected[] = {{"101", "Karimi Lab", "379.75", "0"}, {"102", "Nouri Supplies", "0", "800"},
                               {"103", "Settled", "0", "0"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].code);
        EXPECT_EQ(t.lines[i].code, expected[i].code);
        EXPECT_EQ(t.lines[i].name, expected[i].name);
        EXPECT_EQ(t.lines[i].mBed, Money::parse(expected[i].mBed));
        EXPECT_EQ(t.lines[i].mBes, Money::parse(expected[i].mBes));
    }
    EXPECT_EQ(t.bed, Money::parse("640"));
    EXPECT_EQ(t.bes, Money::parse("1060.25"));
    EXPECT_EQ(t.mBed, Money::parse("379.75"));
    EXPECT_EQ(t.mBes, Money::parse("800"));
    EXPECT_EQ(t.mBes - t.mBed, t.bes - t.bed);
}

// A row counts in the summaries when its trimmed detail code is neither empty nor "0"; a
// code that is not a number is an account like any other and never makes the query fail.
TEST_P(LedgerReportTest, DetailCodeRuleOfTheSummaries) {
    struct Case { QString code; bool counts; };
    const Case cases[] = {{"", false}, {"0", false}, {" 0 ", false}, {"   ", false}, {"00", true},
                          {"12", true}, {" 12", true}, {"A-7", true}, {"-3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(accounts::ledgerreport::countsInSummaries(c.code), c.counts);
        db.exec("DELETE FROM hesab");
        row(c.code, "10", "0", "1405/01/10", 1, 1);
        for (Summary kind : {Summary::Account, Summary::Heading, Summary::SubHeading, Summary::Date,
                             Summary::TrialBalance}) {
            const auto s = accounts::ledgerreport::summary(db, kind, {}, false);
            EXPECT_EQ(s.bed, c.counts ? Money::parse("10") : Money()) << int(kind);
        }
    }
    db.exec("UPDATE hesab SET code_tafzil=NULL");
    EXPECT_TRUE(accounts::ledgerreport::summary(db, Summary::Account, {}, false).lines.empty());
}

// What each summary groups by and leaves out: rows without a heading drop out of the
// heading and date summaries, not the account one; hidden rows only without the tick; the
// search's conditions, the multi-select's sub-headings included, hold for every summary.
TEST_P(LedgerReportTest, SummariesGroupAndFilterTheSearchedRows) {
    party("101", "Karimi Lab");
    db.exec("INSERT INTO babat (code_babat, name_babat) VALUES (1, 'Rent'), (2, 'Lab')");
    db.exec("INSERT INTO babat_item (code_babat_item, code_babat, name_babat_item) VALUES (11, 1, 'Shop'), "
            "(21, 2, 'Crowns'), (22, 2, 'Bridges')");
    row("101", "100", "0", "1405/01/10", 1, 11);
    row("101", "0", "30", "1405/01/10", 2, 21);
    row("101", "7", "0", "1405/01/11", 2, 22);
    row("101", "5", "0", "1405/01/11");                     // no heading
    row("101", "1000", "0", "1405/01/12", 2, 21, true);     // hidden from breakdowns
    accounts::ledgerreport::Filter none;
    EXPECT_EQ(lines(accounts::ledgerreport::summary(db, Summary::Account, none, false)), QStringList{"101|Karimi Lab|112|30"});
    EXPECT_EQ(lines(accounts::ledgerreport::summary(db, Summary::Heading, none, false)),
              (QStringList{"1|Rent|100|0", "2|Lab|7|30"}));
    EXPECT_EQ(lines(accounts::ledgerreport::summary(db, Summary::SubHeading, none, true)),
              (QStringList{"11|Shop|100|0", "21|Crowns|1000|30", "22|Bridges|7|0"}));
    EXPECT_EQ(lines(accounts::ledgerreport::summary(db, Summary::Date, none, false)),
              (QStringList{"1405/01/10||100|30", "1405/01/11||7|0"}));

    accounts::ledgerreport::Filter oneDay;   // a from-date alone is that single day
    oneDay.base.fromDate = "1405/01/11";
    EXPECT_EQ(lines(accounts::ledgerreport::summary(db, Summary::Account, oneDay, false)), QStringList{"101|Karimi Lab|12|0"});
    EXPECT_EQ(accounts::ledgerreport::search(db, oneDay).size(), 2u);

    accounts::ledgerreport::Filter items;
    items.babatItems = {21, 22};
    EXPECT_EQ(lines(accounts::ledgerreport::summary(db, Summary::Heading, items, true)), QStringList{"2|Lab|1007|30"});
    EXPECT_EQ(accounts::ledgerreport::search(db, items).size(), 3u);
    const auto totals = accounts::ledgerreport::totals(db, items);
    EXPECT_EQ(totals.bed, Money::parse("1007"));
    EXPECT_EQ(totals.mandeh(), Money::parse("977"));

    accounts::ledgerreport::Filter text;   // bound, so quotes are plain text
    text.base.sharh = "O'Neil";
    EXPECT_TRUE(accounts::ledgerreport::search(db, text).empty());
}

}  // namespace
