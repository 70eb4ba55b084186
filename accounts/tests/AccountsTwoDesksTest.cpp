// Two workstations keeping the accounts' lists at once: a heading, a sub-heading, a bank
// of the cheque register and the accounting link's web-service settings.
#include "accounts/headings/Headings.h"
#include "accounts/web_posting/WebSettings.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/testing/TestDatabase.h"
#include "core/testing/TwoDesks.h"

#include <memory>

using namespace clinic;
using namespace clinic::accounts;

namespace {

// Each entry of desks() holds a name, a step that stores a known row, a step that reads it and
// returns a change and a delete bound to that reading, and a step that reads back what is stored.
class AccountsTwoDesksTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The heading calls take this state with every write, so it is set before a test runs; the
        // bank and web-settings calls take none.
        state.Program_admin = true;
        state.Program_Code_User = 1;
    }
    std::vector<test::DeskCase> desks();
};
CLINIC_ON_ENGINES(AccountsTwoDesksTest);

// A key that is not found records a test failure and gives back an empty Row instead of throwing,
// so the caller still runs on with that empty row.
Row rowOf(const Rows& rows, const QString& column, qint64 key) {
    for (const Row& r : rows)
        if (r.integer(column) == key) return r;
    ADD_FAILURE() << "no row " << key;
    return {};
}

// The lambdas run after this function has returned. Those that capture this read state at that
// later moment, and the inner ones hold the Database by reference, so fixture and connection must
// outlive the list.
std::vector<test::DeskCase> AccountsTwoDesksTest::desks() {
    return {
        {"heading",
         [this](Database& d) {
             // Deleting code 7 first lets the step run again on a database that already holds the
             // row.
             d.exec("DELETE FROM babat WHERE code_babat=7");
             accounts::headings::addHeading(d, state, 7, "rent");
         },
         [this](Database& d) {
             // The row version is read once and copied into both lambdas. After the other desk's
             // change this copy still carries the old number; read inside the lambdas, it would be
             // the current one and no conflict would show.
             const qint64 version = rowOf(accounts::headings::headingRows(d), "code_babat", 7).integer("row_version");
             return test::DeskCopy{[this, &d, version](const QString& v) { accounts::headings::editHeading(d, state, 7, version, 7, v); },
                                   [this, &d, version] { EXPECT_TRUE(accounts::headings::deleteHeading(d, state, 7, version)); }};
         },
         [](Database& d) { return test::storedOrGone(d, "SELECT name_babat FROM babat WHERE code_babat=7"); }},
        {"sub-heading",
         [this](Database& d) {
             // The sub-headings are cleared along with heading 8, because the next step takes the
             // first sub-heading under 8 and counts on it being "bill".
             d.exec("DELETE FROM babat_item WHERE code_babat=8");
             d.exec("DELETE FROM babat WHERE code_babat=8");
             accounts::headings::addHeading(d, state, 8, "power");
             accounts::headings::addSubHeading(d, state, 8, "bill");
         },
         [this](Database& d) {
             // addSubHeading is given no key for the new row, so the key has to be looked up
             // through its parent heading.
             const Row r = accounts::headings::subHeadingRows(d, 8).at(0);
             const qint64 code = r.integer("code_babat_item"), version = r.integer("row_version");
             return test::DeskCopy{
                 [this, &d, code, version](const QString& v) { accounts::headings::editSubHeading(d, state, code, version, v); },
                 [this, &d, code, version] { EXPECT_TRUE(accounts::headings::deleteSubHeading(d, state, code, version)); }};
         },
         [](Database& d) { return test::storedOrGone(d, "SELECT name_babat_item FROM babat_item WHERE code_babat=8"); }},
        {"cheque bank",
         [](Database& d) {
             d.exec("DELETE FROM bank WHERE code_bank=4");
             d.exec("INSERT INTO bank (code_bank, name_bank) VALUES (4, 'Melli')");
         },
         [](Database& d) {
             const auto& bank = lookups::lookupTable("bank");
             const qint64 version = lookups::findRow(d, bank, 4).integer("row_version");
             // bank is captured as a reference, so the object lookupTable returns must still exist
             // when these lambdas run later.
             return test::DeskCopy{[&d, &bank, version](const QString& v) {
                                       lookups::updateRow(d, bank, 4, {{"name_bank", v}}, version);
                                   },
                                   [&d, &bank, version] {
                                       EXPECT_EQ(lookups::deleteRow(d, bank, 4, version), lookups::DeleteOutcome::Deleted);
                                   }};
         },
         [](Database& d) { return test::storedOrGone(d, "SELECT name_bank FROM bank WHERE code_bank=4"); }},
        {"accounting link's web settings",
         [](Database& d) {
             // The settings are one set without a key, so this step does not delete and insert: it
             // saves a copy of the reading in which station alone differs.
             auto read = accounts::webposting::readWebSettings(d);
             accounts::webposting::WebSettings typed = read.settings;
             typed.station = "st0";
             accounts::webposting::saveWebAddresses(d, read, typed);
         },
         [](Database& d) {
             // The shared pointer lets every call of the lambda, and every copy of it, work on the
             // same reading.
             auto read = std::make_shared<accounts::webposting::WebSettingsRead>(accounts::webposting::readWebSettings(d));
             // The second member stays empty because this case has no delete to try.
             return test::DeskCopy{[&d, read](const QString& v) {
                                       accounts::webposting::WebSettings typed = read->settings;
                                       // The last step of this case reads web_url_send_session, so
                                       // that column is where the value given to station is looked
                                       // for.
                                       typed.station = v;
                                       accounts::webposting::saveWebAddresses(d, *read, typed);
                                   },
                                   {}};
         },
         [](Database& d) { return test::storedOrGone(d, "SELECT web_url_send_session FROM settingc"); }},
    };
}

TEST_P(AccountsTwoDesksTest, TheSecondChangeOverAChangedRowIsRefused) {
    auto second = openSecond();
    for (const test::DeskCase& d : desks()) test::expectSecondChangeRefused(db, *second, d);
}

TEST_P(AccountsTwoDesksTest, ALinkWindowClosedUnchangedKeepsTheOtherWorkstationsSettings) {
    auto second = openSecond();
    // Both windows read before either one saves, so they start from the same stored settings and
    // mine is behind once theirs is saved.
    accounts::webposting::WebSettingsRead mine = accounts::webposting::readWebSettings(db), theirs = accounts::webposting::readWebSettings(*second);
    accounts::webposting::WebSettings typed = theirs.settings;
    typed.sendUrl = "http://accounts.example/send";
    accounts::webposting::saveWebAddresses(*second, theirs, typed);
    // The first window closes with its boxes as it read them: nothing of it is written.
    accounts::webposting::saveWebAddresses(db, mine, mine.settings);
    // Read through db, the connection that did not write the address, so the value has come from
    // the database.
    EXPECT_EQ(accounts::webposting::readWebSettings(db).settings.sendUrl, "http://accounts.example/send");
    // Saved twice from one window, the second save is its own and goes through.
    typed = theirs.settings;
    // theirs is used again without a new reading, so the save must accept a reading whose own
    // earlier save changed the stored settings.
    typed.codeAtf = "12";
    accounts::webposting::saveWebAddresses(*second, theirs, typed);
    EXPECT_EQ(accounts::webposting::readWebSettings(db).settings.codeAtf, "12");
}

}  // namespace
