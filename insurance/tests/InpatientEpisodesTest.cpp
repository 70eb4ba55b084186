// Episodes: a new episode's defaults, the save, the newest-100 list, the delete of an episode
// with all its lines in one transaction, "remove all" of the service panel and the refusals
// without the rights.
#include "InpatientFixture.h"
#include "insurance/inpatient/StandardServices.h"
#include "reception/admission/DeskContext.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::inpatient;

namespace {

// Drives the episode commands against a real test database and checks both sides of each outcome:
// what the prompts recorded and what the tables hold afterwards. Tests usually build their data
// through the fixture's episode() and addService(), run a command with the rows as just read, then
// count rows and compare the patient's balance. The helpers share the fixture's db, state, answer,
// asked and told, so a test sets answer before a command that asks. Two episodes of the same
// patient exist after withLines(), which is how a command that reaches too far is noticed.
class InpatientEpisodesTest : public test::InpatientTest {
protected:
    // An episode with lines of the three services, and a line of another episode beside it.
    Episode withLines(reception::admission::DeskContext& ctx) {
        // episode() also sets answer to true, so a test that wants a "no" must set it after this
        // call.
        const Episode e = episode();
        // Services 11 and 12 come twice so that repeated services are covered too. The payable is
        // 100 + 300 + 250 + 100 + 300 = 1,050. EXPECT is used because gtest's ASSERT macros cannot
        // stand in a function that returns a value.
        for (qint64 s : {11, 12, 13, 11, 12}) EXPECT_NE(addService(ctx, e, s), 0);
        const Episode other = episode();
        EXPECT_NE(addService(ctx, other, 13), 0);
        // Creating the episodes has already asked its questions; clearing here lets tests compare
        // asked and told with exact lists.
        asked.clear();
        told.clear();
        return e;
    }
    qint64 lines(qint64 episode) { return count("SELECT COUNT(*) FROM morajeat WHERE code_bastari=?", {episode}); }
    // Counts over both episodes: one row stands beside each line, so withLines() leaves 6, and 1
    // remains when the first episode's lines go.
    qint64 unitRows() { return count("SELECT COUNT(*) FROM bastari_darman_vahed"); }
    // The balance belongs to the patient, not to an episode, so it holds the lines of both: 1,050
    // + 250 = 1,300 after withLines().
    Money balance() { return money("SELECT s_r_bed FROM bimaran WHERE code_bimar=?", {Patient}); }
};
CLINIC_ON_ENGINES(InpatientEpisodesTest);

TEST_P(InpatientEpisodesTest, NewEpisodeStartsWithTheDefaultsAndIsStoredOnSave) {
    answer = false;
    EXPECT_FALSE(newEpisode(state, prompts));
    answer = true;
    // With the answer now yes, only the missing right can stop the new episode.
    state.rights["ab_insert_bastari"] = 0;
    EXPECT_FALSE(newEpisode(state, prompts));
    EXPECT_EQ(told, QStringList{msg::NoAddRight});
    // Two questions were recorded, so newEpisode() asks before it looks at the right; the commands
    // in the last test check the right first.
    EXPECT_EQ(asked, (QStringList{msg::AskAdd, msg::AskAdd}));
    state.rights["ab_insert_bastari"] = 1;

    Episode e = episode();
    ASSERT_GT(e.code(), 0);
    // Read back from the database, so the defaults are checked as stored and not as they stand in
    // memory.
    Episode stored = loadEpisode(db, e.code());
    EXPECT_EQ(stored.integer("code_bimeh"), 10);
    EXPECT_EQ(stored.integer("code_yaraneh"), 1);
    EXPECT_EQ(stored.integer("code_mokammel"), 1);
    EXPECT_EQ(stored.integer("code_bakhsh_bastari"), 1);
    EXPECT_EQ(stored.text("tarikh"), "1403/05/10");
    EXPECT_EQ(stored.integer("code_user_insert"), 7);
    EXPECT_EQ(stored.integer("code_bimar"), Patient);

    // An edit writes the typed columns; an empty number is stored empty, letters are refused.
    stored.set("tarikh_tarkhis", "1403/05/20");
    // These columns are set as text, as a form would hand them over; saveEpisode() does the
    // conversion.
    stored.set("saat_tarkhis", "10:30");
    stored.set("tedad_roz", "10");
    stored.set("code_otagh", "");
    saveEpisode(db, stored);
    const Episode again = loadEpisode(db, e.code());
    EXPECT_EQ(again.text("tarikh_tarkhis"), "1403/05/20");
    EXPECT_EQ(again.text("saat_tarkhis"), "10:30");
    EXPECT_EQ(again.integer("tedad_roz"), 10);
    // The raw value is checked because an empty room must be NULL, which a numeric comparison
    // could confuse with 0.
    EXPECT_TRUE(again.values.value("code_otagh").isNull());
    stored.set("tedad_roz", "ten");
    EXPECT_THROW(saveEpisode(db, stored), InputError);
    // The refused save must leave the earlier 10 in place.
    EXPECT_EQ(loadEpisode(db, e.code()).integer("tedad_roz"), 10);
    stored.set("tedad_roz", "10");

    // The discharge date and time are the calendar's and the clock's: typed digits are taken
    // as that day and minute; a day or a minute that does not exist is refused, nothing written.
    struct Case { const char* column; const char* typed; const char* stored; };
    // A null in the last column marks input that must be refused. Month 13, hour 25 and minute 300
    // do not exist, while "9:5" is a real minute and is padded to "09:05". The last two file
    // numbers use Persian and Arabic digits, which are different characters and must both end as
    // 4521.
    const Case cases[] = {
        {"tarikh_tarkhis", "14050927", "1405/09/27"}, {"saat_tarkhis", "9:5", "09:05"},
        {"tarikh_tarkhis", "1405/13/45", nullptr},    {"saat_tarkhis", "10:300", nullptr},
        {"saat_tarkhis", "25:00", nullptr},
        // The file number is kept in Latin digits whichever digits it was typed in.
        {"sh_parvandeh", "4521", "4521"}, {"sh_parvandeh", "۴۵۲۱", "4521"}, {"sh_parvandeh", "٤٥٢١", "4521"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        // Loaded afresh for each case, so a refused value does not carry into the next save and
        // the copy is not stale after the save before it.
        Episode edited = loadEpisode(db, e.code());
        edited.set(c.column, c.typed);
        if (c.stored) {
            saveEpisode(db, edited);
            EXPECT_EQ(loadEpisode(db, e.code()).text(c.column), c.stored);
        } else {
            // The value to survive is the one an earlier case stored: when "10:300" is refused,
            // "09:05" must still be there.
            const QString before = loadEpisode(db, e.code()).text(c.column);
            EXPECT_THROW(saveEpisode(db, edited), InputError);
            EXPECT_EQ(loadEpisode(db, e.code()).text(c.column), before);
        }
    }
}

TEST_P(InpatientEpisodesTest, ListShowsTheNewestHundred) {
    // Five rows more than the limit, so the cut is exercised. The days cycle through 01 to 28: row
    // 27 gets 1403/01/28 and row 28 gets 1403/01/01 again. Date order therefore differs from code
    // order, and a list sorted by date would fail the checks below.
    for (int i = 0; i < kListLimit + 5; ++i)
        db.exec("INSERT INTO bastari (code_bimar, tarikh, code_pezeshk_moshaver, code_bimeh) VALUES (?,?,?,2)",
                {Patient, QStringLiteral("1403/01/%1").arg(i % 28 + 1, 2, 10, QChar('0')), Consulting});
    db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, Active) VALUES (2, 'Insurer Two', 1)");
    const Rows list = recentEpisodes(db);
    ASSERT_EQ(list.size(), size_t(kListLimit));
    const qint64 newest = count("SELECT MAX(code_bastari) FROM bastari");
    EXPECT_EQ(list.front().integer("code_bastari"), newest);
    // Counts on the codes running without gaps: with a limit of 100 and newest N, the list ends at
    // N - 99 and the five oldest rows fall out.
    EXPECT_EQ(list.back().integer("code_bastari"), newest - kListLimit + 1);
    EXPECT_EQ(list.front().text("name_bimar"), "Sara Karimi");
    EXPECT_EQ(list.front().text("name_pezeshk_moshaver"), "Dr Consulting");
    EXPECT_EQ(list.front().text("name_bimeh"), "Insurer Two");
}

// The delete removes the episode, every line of it (with the unit amounts beside them) and
// moves the patient's balance copy back; the other episode's line stays.
TEST_P(InpatientEpisodesTest, DeleteRemovesTheEpisodeWhole) {
    reception::admission::DeskContext ctx(db, state);
    const Episode e = withLines(ctx);
    ASSERT_EQ(lines(e.code()), 5);
    // Service 13 has a free price of 250 and no insurer share, so its whole price is payable.
    const Money otherLine = w(250);
    answer = false;
    EXPECT_FALSE(deleteEpisode(ctx, loadEpisode(db, e.code()), shown(e.code()), prompts));
    EXPECT_EQ(lines(e.code()), 5);
    answer = true;
    EXPECT_TRUE(deleteEpisode(ctx, loadEpisode(db, e.code()), shown(e.code()), prompts));
    EXPECT_EQ(asked, (QStringList{msg::AskDelete, msg::AskDelete}));
    EXPECT_EQ(lines(e.code()), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bastari WHERE code_bastari=?", {e.code()}), 0);
    // Of the 6 unit rows only the one beside the other episode's line may remain.
    EXPECT_EQ(unitRows(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
    // 1,300 less the 1,050 of the deleted lines.
    EXPECT_EQ(balance(), otherLine);
}

// A line that cannot go (made permanent meanwhile) keeps the whole episode: nothing of it is
// removed, not even the lines before it.
TEST_P(InpatientEpisodesTest, DeleteIsOneTransaction) {
    reception::admission::DeskContext ctx(db, state);
    const Episode e = withLines(ctx);
    // Set directly in the table, as if another desk had done it. The episode and its lines are
    // read after this update, so the delete gets current data and fails on the permanent mark, not
    // on a stale read.
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1 WHERE code_morajeh=(SELECT MAX(code_morajeh) FROM morajeat"
            " WHERE code_bastari=?)",
            {e.code()});
    const Money before = balance();
    EXPECT_ANY_THROW(deleteEpisode(ctx, loadEpisode(db, e.code()), shown(e.code()), prompts));
    EXPECT_EQ(lines(e.code()), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bastari WHERE code_bastari=?", {e.code()}), 1);
    // The unit rows and the balance are checked along with the lines, since a partial rollback
    // could show in any of them.
    EXPECT_EQ(unitRows(), 6);
    EXPECT_EQ(balance(), before);
}

TEST_P(InpatientEpisodesTest, RemoveAllAsksAndKeepsTheEpisode) {
    reception::admission::DeskContext ctx(db, state);
    const Episode e = withLines(ctx);
    answer = false;
    EXPECT_FALSE(removeAllServices(ctx, e.code(), shown(e.code()), prompts));
    EXPECT_EQ(asked, QStringList{msg::AskRemoveAll});
    EXPECT_EQ(lines(e.code()), 5);
    answer = true;
    EXPECT_TRUE(removeAllServices(ctx, e.code(), shown(e.code()), prompts));
    EXPECT_EQ(lines(e.code()), 0);
    EXPECT_EQ(unitRows(), 1);
    // This is the difference from deleteEpisode(): the lines go, the episode row stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bastari WHERE code_bastari=?", {e.code()}), 1);
    EXPECT_EQ(balance(), w(250));
}

// Two workstations on one episode and its lines: each change over the other's later change is
// refused as stale and leaves the episode and its lines as the other left them; a delete never
// takes away a line the other added.
TEST_P(InpatientEpisodesTest, ChangeOverAnotherWorkstationsChangeIsRefused) {
    auto second = openSecond();
    // Both contexts share one state, so user and rights are equal and only the order of the
    // changes decides the outcome.
    reception::admission::DeskContext mine(db, state), theirs(*second, state);
    // What a desk has on its screen: the episode and its lines with their versions, read once
    // before either side changes anything.
    struct Read {
        Episode episode;
        ShownLines lines;
        qint64 line = 0;
    };
    // Takes the episode by value, because saveEpisode() writes into its argument and the Read must
    // stay as it was for the other side.
    const auto saveAs = [](Database& d, Episode e, const char* file) {
        e.set("sh_parvandeh", file);
        saveEpisode(d, e);
    };
    // saveServiceLine() reports a refusal by returning false, where the other commands throw.
    // Turning false into StaleRowError lets one check serve all cases, with the shown messages as
    // its text. The version passed is the one in the Read, not the current one.
    const auto countAs = [&](reception::admission::DeskContext& ctx, const Read& r, qint64 n) {
        if (!saveServiceLine(ctx, r.line, r.lines.at(r.line), n, Money(), prompts)) throw StaleRowError(told.join('|'));
    };
    struct Case {
        const char* name;
        std::function<void(const Read&)> other, mine;
    };
    // In each pair the first action succeeds and the second works from the same, now outdated,
    // Read. In the last case the other desk saves a count of 3, so saving 4 must be refused and 3
    // must stay.
    const std::vector<Case> cases = {
        {"episode save over a save", [&](const Read& r) { saveAs(*second, r.episode, "theirs"); },
         [&](const Read& r) { saveAs(db, r.episode, "mine"); }},
        {"episode save over a delete", [&](const Read& r) { deleteEpisode(theirs, r.episode, r.lines, prompts); },
         [&](const Read& r) { saveAs(db, r.episode, "mine"); }},
        {"delete over an episode save", [&](const Read& r) { saveAs(*second, r.episode, "theirs"); },
         [&](const Read& r) { deleteEpisode(mine, r.episode, r.lines, prompts); }},
        {"delete over a line added", [&](const Read& r) { ASSERT_NE(addService(theirs, r.episode, 13), 0); },
         [&](const Read& r) { deleteEpisode(mine, r.episode, r.lines, prompts); }},
        {"delete over a line saved", [&](const Read& r) { countAs(theirs, r, 3); },
         [&](const Read& r) { deleteEpisode(mine, r.episode, r.lines, prompts); }},
        {"remove all over a line added", [&](const Read& r) { ASSERT_NE(addService(theirs, r.episode, 13), 0); },
         [&](const Read& r) { removeAllServices(mine, r.episode.code(), r.lines, prompts); }},
        {"line save over a line save", [&](const Read& r) { countAs(theirs, r, 3); },
         [&](const Read& r) { countAs(mine, r, 4); }},
    };
    // Gives the file number followed by each line as code and count, such as "x3" after the code,
    // so an added, removed or recounted line changes the list.
    const auto snapshot = [&](qint64 episode) {
        QStringList s{db.scalar("SELECT sh_parvandeh FROM bastari WHERE code_bastari=?", {episode}).toString()};
        for (const Row& l : serviceLines(db, episode)) s << l.text("code_morajeh") + "x" + l.text("tedad_darman");
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new episode per case, since the previous case changed or deleted its own. It also
        // leaves answer at true, so a declined question cannot be taken for a refusal.
        const Episode e = episode();
        ASSERT_NE(addService(mine, e, 11), 0);
        const Read read{loadEpisode(db, e.code()), shown(e.code()), shown(e.code()).begin()->first};
        c.other(read);
        // Taken after the other desk's change and before ours: that state is the one to be
        // preserved.
        const QStringList after = snapshot(e.code());
        told.clear();
        EXPECT_THROW(c.mine(read), StaleRowError);
        EXPECT_EQ(snapshot(e.code()), after);
    }
}

// Each command without its right shows its message and changes nothing.
TEST_P(InpatientEpisodesTest, CommandsWithoutTheirRightChangeNothing) {
    reception::admission::DeskContext ctx(db, state);
    const Episode e = withLines(ctx);
    // Gives the template commands a row to work on; without it they would have no target.
    standard(1, 11);
    const qint64 line = count("SELECT MIN(code_morajeh) FROM morajeat WHERE code_bastari=?", {e.code()});
    const qint64 template1 = count("SELECT MIN(id) FROM darmanhay_bastari");
    struct Case {
        const char* right;
        std::function<bool()> run;
        QString message;
    };
    // Each command is reduced to a bool that is true if it did something. The last entry has no
    // command to run, so it shows editRefusal()'s text itself and yields false through the comma;
    // were the refusal empty, nothing would be told and the message check would fail.
    const std::vector<Case> cases = {
        {"ab_insert_bastari", [&] { return addService(ctx, e, 11) != 0; }, msg::NoRight},
        {"ab_insert_bastari", [&] { return addStandardServices(ctx, e, Type, "Surgery", prompts) != 0; }, msg::NoRight},
        {"ab_edit_bastari", [&] { return saveServiceLine(ctx, line, version(line), 4, Money(), prompts); }, msg::NoRight},
        {"ab_del_bastari", [&] { return removeAllServices(ctx, e.code(), shown(e.code()), prompts); }, msg::NoRight},
        {"ab_del_bastari", [&] { return deleteEpisode(ctx, loadEpisode(db, e.code()), shown(e.code()), prompts); }, msg::NoRight},
        {"ab_edit_bastari", [&] { return addStandardService(db, state, Type, [] {}, prompts) != 0; }, msg::NoRight},
        {"ab_edit_bastari", [&] { return updateStandardService(db, state, template1, 9, {}, prompts); }, msg::NoRight},
        {"ab_edit_bastari", [&] { return deleteStandardService(db, state, template1, prompts); }, msg::NoRight},
        {"ab_edit_bastari", [&] { return !editRefusal(state).isEmpty() && (prompts.tell(editRefusal(state)), false); },
         msg::NoEditRight},
    };
    // One string for all the tables concerned. At the start it reads 6:2:1:1:1, and the final
    // figure, the highest count, would become 4 if the refused line save got through.
    const QString snapshot =
        "SELECT (SELECT COUNT(*) FROM morajeat) || ':' || (SELECT COUNT(*) FROM bastari) || ':' ||"
        " (SELECT COUNT(*) FROM darmanhay_bastari) || ':' || (SELECT MAX(radif) FROM darmanhay_bastari) || ':' ||"
        " (SELECT MAX(tedad_darman) FROM morajeat)";
    const QString before = db.scalar(snapshot).toString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        state.rights[c.right] = 0;
        told.clear();
        asked.clear();
        EXPECT_FALSE(c.run());
        EXPECT_EQ(told, QStringList{c.message});
        // The right is checked before any question is put to the user.
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(db.scalar(snapshot).toString(), before);
        // Given back so that the next case lacks its own right and no other.
        state.rights[c.right] = 1;
    }
}

}  // namespace
