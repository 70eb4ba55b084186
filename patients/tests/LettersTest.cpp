/*
 * Exercises the letter register from three sides: the LetterBook rules run directly, the sorting
 * and printing of a list, and the TF_Nameha window driven through its own widgets. The tests share
 * one fixture whose database, user state, frozen clock and scripted answers they change before a
 * call. Questions, messages and opened paths are collected in lists, so a test checks both the
 * stored rows and what the user was asked or told. Those lists grow until a test clears them, so
 * an expectation on a whole list covers everything since the last clear.
 */
#include "core/db/Stamp.h"
#include "core/display/DateBox.h"
#include "core/display/BoxColours.h"
#include "core/module/Registry.h"
#include "core/state/Paths.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"
#include "core/time/Clock.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/documents/DocxFiles.h"
#include "patients/letters/LetterBook.h"
#include "patients/letters/LetterList.h"
#include "patients/letters_ui/TF_Nameha.h"
#include "patients/tests/PatientFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::letters;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A file that cannot be opened reads as an empty array, so a missing file shows up as a failed
// comparison with the expected bytes.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class LettersTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        // Each right is held as a number: 1 grants it. Tests withdraw one either by removing the
        // key or by storing 0, and both must count as refused.
        for (const char* r : {"ab_insert_nameh", "ab_edit_nameh", "ab_del_nameh"}) state.rights.insert(r, 1);
        // The window shows users by name, so the codes stamped on letters need rows here. Code 3
        // is the user the tests start with; some switch to 4 to tell the editing user from the
        // inserting one.
        db.exec("INSERT INTO users (code_user, name_user) VALUES (3, 'reception')");
        db.exec("INSERT INTO users (code_user, name_user) VALUES (4, 'manager')");
        // Takes the place of the real opener: the path is recorded and true reported, so no viewer
        // is started on the machine running the tests.
        documents::setOpener([this](const QString& path) {
            opened << path;
            return true;
        });
        // A frozen clock lets stamps be compared for equality and fixes the working date: 1 August
        // 2023 is 1402/05/10 in the Persian calendar, the date expected on new letters.
        Clock::setNow(QDateTime(QDate(2023, 8, 1), QTime(10, 30)));
    }
    void TearDown() override {
        // The opener captured this fixture, so it has to be replaced before the fixture is
        // destroyed; a later call would otherwise write into a dead object.
        documents::setOpener({});
        Clock::reset();
        PatientTest::TearDown();
    }
    // A book whose questions get the queued answers (then `answer`) and whose messages are kept.
    std::unique_ptr<LetterBook> book() {
        // Each call builds a new book from the database and state as they are at that moment, so a
        // test can change the user or a right between two calls. The recording lists belong to the
        // fixture and therefore outlive the book.
        auto b = std::make_unique<LetterBook>(db, state);
        b->inform = [this](const QString& t) { said << t; };
        b->ask = [this](const QString& t) {
            asked << t;
            // Queued answers are used up one per question, in order. Once the queue is empty the
            // standing answer applies, which is yes unless a test changes it.
            return answers.isEmpty() ? answer : answers.takeFirst();
        };
        return b;
    }
    // Adds a letter and returns its key. Without an id it goes through LetterBook::store, which
    // fills in the key; with an id it is inserted directly, so that a test can choose the key
    // itself.
    qint64 letter(const QString& date, const QString& description, const QString& party, qint64 id = 0) {
        if (id) {
            // The typed number is fixed at 900, far from the keys used, so a proposal based on
            // typed numbers would show. Note the value order: the party goes to mozoa_nameh and
            // the description to sharh.
            db.exec("INSERT INTO nameha (id_nameh, shoamreh_nameh, tarikh, mozoa_nameh, sharh, code_noa_name) "
                    "VALUES (?, ?, ?, ?, ?, 1)",
                    {id, "900", date, party, description});
            return id;
        }
        Letter l;
        l.number = "n";
        l.date = date;
        l.description = description;
        l.party = party;
        book()->store(l);
        return l.id;
    }
    QString file(const QString& name, const QByteArray& bytes) {
        // Files land in the temporary folder and a repeated name overwrites the earlier content.
        // The QFile closes as the function returns, so the bytes are on disk before the caller
        // uses the path.
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    qint64 count(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params).toLongLong(); }

    // Removed with its content when the fixture is destroyed, so tests need not delete the files
    // they make.
    QTemporaryDir dir;
    QStringList opened, said, asked;
    QList<bool> answers;
    bool answer = true;
};
CLINIC_ON_ENGINES(LettersTest);

// The proposed number follows the largest key, not the numbers typed before; a new letter
// starts on the working date, sent, stamped by its user.
TEST_P(LettersTest, NewLetterProposesLargestKeyPlusOne) {
    // With no letters stored the largest key counts as 0, and the proposal is 1.
    EXPECT_EQ(book()->proposedNumber(), "1");
    letter("1402/05/01", "a", "x", 12);
    letter("1402/05/02", "b", "y", 57);   // typed number "900"
    auto l = book()->beginAdd();
    ASSERT_TRUE(l);
    EXPECT_EQ(asked, QStringList{text::addQuestion()});
    // The largest key is 57, so the proposal is 57 + 1 = 58. Taking the typed number 900 instead
    // would give 901.
    EXPECT_EQ(l->number, "58");
    EXPECT_EQ(l->date, "1402/05/10");
    EXPECT_EQ(l->kind, Sent);
    EXPECT_EQ(l->userInsert, 3);
    // The key is still 0 because beginAdd only prepares the letter; it gets a key when it is
    // stored.
    EXPECT_EQ(l->id, 0);

    // Declining the question gives no letter and no message, which is why the list of messages
    // checked below holds only the refusal for the missing right.
    answer = false;
    EXPECT_FALSE(book()->beginAdd());
    answer = true;
    state.rights.remove("ab_insert_nameh");
    EXPECT_FALSE(book()->beginAdd());
    EXPECT_EQ(said, QStringList{text::noRight()});
}

// Filled boxes narrow the search together, while text boxes match any part of the field. The three
// letters are stored in ascending date order, so key order and date order agree in the expected
// lists.
TEST_P(LettersTest, SearchBindsEachFilledBox) {
    const qint64 a = letter("1402/05/01", u("قرارداد بيمه"), u("بيمه ايران"));
    const qint64 b = letter("1402/05/10", u("درخواست تجهيزات"), u("شركت الف"));
    const qint64 c = letter("1402/05/20", u("پاسخ قرارداد"), u("بيمه ايران"));
    struct Case {
        LetterSearch search;
        std::vector<qint64> found;
    };
    // The seventh case combines all four boxes: the first and third letters both match the two
    // texts, but only the third, dated 1402/05/20, lies between 05/15 and 05/30.
    const Case cases[] = {
        {{"", "1402/05/10", "", ""}, {b}},                    // only the to-date: that day
        {{"1402/05/01", "", "", ""}, {a}},                    // only the from-date: that day
        {{" 1402/05/01 ", "1402/05/10", "", ""}, {a, b}},     // both, trimmed: between
        {{"", "", u("قرارداد"), ""}, {a, c}},                 // anywhere in the description
        {{"", "", u("تجهیزات"), ""}, {b}},                    // typed with the Persian yeh
        {{"", "", "", u("ايران")}, {a, c}},
        {{"1402/05/15", "1402/05/30", u("قرارداد"), u("بيمه")}, {c}},
        {{" ", "", "", ""}, {a, b, c}},                       // empty boxes add nothing
        {{"", "", "x' OR '1'='1", ""}, {}},                   // bound, never pasted
    };
    for (const Case& k : cases) {
        std::vector<qint64> ids;
        // The ids are compared as a sequence, so the order of the results is checked along with
        // their content.
        for (const Letter& l : book()->search(k.search)) ids.push_back(l.id);
        EXPECT_EQ(ids, k.found) << k.search.fromDate.toStdString() << "|" << k.search.toDate.toStdString() << "|"
                                << k.search.description.toStdString() << "|" << k.search.party.toStdString();
    }
    // The opening list: newest first.
    std::vector<qint64> latest;
    for (const Letter& l : book()->latest()) latest.push_back(l.id);
    EXPECT_EQ(latest, (std::vector<qint64>{c, b, a}));
}

// An edit stamps its user and is refused over a letter another workstation changed meanwhile.
TEST_P(LettersTest, EditStampsAndRefusesAStaleLetter) {
    const qint64 id = letter("1402/05/01", "a", "x");
    // Two copies of the same stored letter stand for two workstations that loaded it at the same
    // time.
    Letter mine = *book()->letter(id), theirs = mine;
    state.Program_Code_User = 4;
    ASSERT_TRUE(book()->beginEdit(theirs));
    EXPECT_EQ(asked, QStringList{text::editQuestion()});
    theirs.party = "changed";
    book()->store(theirs);
    const Letter stored = *book()->letter(id);
    EXPECT_EQ(stored.party, "changed");
    EXPECT_EQ(stored.userEdit, 4);
    // Exact equality works only because the clock stands still between the store and this check.
    EXPECT_EQ(stored.edited, Clock::now());

    // Starting the edit still succeeds although the row has changed since this copy was loaded;
    // the conflict is detected when the letter is stored.
    ASSERT_TRUE(book()->beginEdit(mine));
    mine.party = "mine";
    EXPECT_THROW(book()->store(mine), StaleRowError);
    // The refused store must leave the other workstation's text in the row, not a mixture of both.
    EXPECT_EQ(book()->letter(id)->party, "changed");

    state.rights.remove("ab_edit_nameh");
    // Cleared so that the next check can show that the right is tested before the question: a user
    // without it is refused without being asked.
    asked.clear();
    EXPECT_FALSE(book()->beginEdit(mine));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(said.last(), text::noRight());
}

// A second attachment replaces the first in the same row and stamps the edit.
TEST_P(LettersTest, AttachingTwiceKeepsOneRowWithTheSecondFile) {
    const qint64 id = letter("1402/05/01", "a", "x");
    ASSERT_TRUE(book()->attach(id, [&] { return file("first.txt", "one"); }));
    // The key of the archive row is kept to prove that the second attachment updates this row
    // rather than deleting it and inserting another.
    const qint64 row = count("SELECT id_archive FROM file_archive WHERE code_archive = ?", {id});
    // Both the time and the user change between the attachments; otherwise the edit stamps could
    // not be told from the insert stamps.
    Clock::setNow(QDateTime(QDate(2023, 8, 2), QTime(9, 0)));
    state.Program_Code_User = 4;
    ASSERT_TRUE(book()->attach(id, [&] { return file("second.pdf", "%PDF-two"); }));

    const Rows rows = db.rows("SELECT * FROM file_archive WHERE code_archive = ?", {id});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].integer("id_archive"), row);
    EXPECT_EQ(rows[0].text("name_archive"), "second.pdf");
    EXPECT_EQ(rows[0].value("file_archive").toByteArray(), QByteArray("%PDF-two"));
    // Replacing the file keeps the user who first attached one, 3, and records user 4 only as the
    // editor.
    EXPECT_EQ(rows[0].integer("code_user_insert"), 3);
    EXPECT_EQ(rows[0].integer("code_user_edit"), 4);
    EXPECT_EQ(dateTimeOf(rows[0].value("edit_time")), Clock::now());
    EXPECT_TRUE(said.isEmpty());
}

// Attach checks the right first, then that the letter is stored, and only then lets the user
// choose a file, whose size is checked last. The dialogShown column pins that order: the first
// three refusals come before any dialog.
TEST_P(LettersTest, AttachRefusals) {
    const qint64 id = letter("1402/05/01", "a", "x");
    const QString big = file("big.pdf", "");
    // One byte over the limit is the smallest size that must be refused. Resizing gives the file
    // that length without building the content in memory.
    QFile(big).resize(kMaxFileBytes + 1);
    const QString small = file("small.txt", "ok");
    struct Case {
        const char* what;
        // Key 0 stands for a letter that was never stored and id + 100 for one that has no row;
        // both get the same message.
        qint64 letter;
        bool rights;
        // An empty path is what a cancelled dialog returns. It ends the attachment without a
        // message.
        QString chosen;
        QString message;   // empty: none
        bool dialogShown;
    };
    const Case cases[] = {
        {"no right", id, false, small, text::noRight(), false},
        {"letter not stored", 0, true, small, text::notSavedYet(), false},
        {"letter gone", id + 100, true, small, text::notSavedYet(), false},
        {"dialog cancelled", id, true, QString(), QString(), true},
        {"over 20 MB", id, true, big, text::tooLarge(), true},
    };
    for (const Case& k : cases) {
        said.clear();
        // Both rights are set anew for each case, because a case that withdraws them would
        // otherwise affect the ones after it.
        state.rights.insert("ab_insert_nameh", k.rights ? 1 : 0);
        state.rights.insert("ab_edit_nameh", k.rights ? 1 : 0);
        bool shown = false;
        // The chooser is a callback, so recording that it ran shows whether the user would have
        // seen the dialog.
        EXPECT_FALSE(book()->attach(k.letter, [&] {
            shown = true;
            return k.chosen;
        })) << k.what;
        EXPECT_EQ(said, k.message.isEmpty() ? QStringList() : QStringList{k.message}) << k.what;
        EXPECT_EQ(shown, k.dialogShown) << k.what;
    }
    // Counted over the whole table, so a row written under a wrong letter key would be noticed
    // too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM file_archive"), 0);
    // Either right is enough.
    state.rights.insert("ab_edit_nameh", 1);
    EXPECT_TRUE(book()->attach(id, [&] { return small; }));
}

// A letter and its file go together, in one transaction, or neither goes.
TEST_P(LettersTest, DeletingALetterTakesItsFile) {
    // A letter with a file needs two confirmations, and a no to either keeps both rows. In the
    // second case the letter question is answered yes and the file question no, and the letter
    // must still be there.
    struct Case {
        const char* what;
        QList<bool> answers;
        bool withFile;
        bool deleted;
        QStringList questions;
    };
    const Case cases[] = {
        {"yes to both", {true, true}, true, true, {text::deleteQuestion(), text::fileDeleteQuestion()}},
        {"no to the file", {true, false}, true, false, {text::deleteQuestion(), text::fileDeleteQuestion()}},
        {"no to the letter", {false}, true, false, {text::deleteQuestion()}},
        {"no file, no file question", {true}, false, true, {text::deleteQuestion()}},
    };
    for (const Case& k : cases) {
        // Every case works on a letter of its own, since the refused deletions leave theirs in the
        // table; the counts below are therefore limited to that key.
        const qint64 id = letter("1402/05/01", "a", "x");
        if (k.withFile) {
            ASSERT_TRUE(book()->attach(id, [&] { return file("f.txt", "f"); }));
        }
        asked.clear();
        said.clear();
        // Queued only now, after the attachment, so the answers meet exactly the questions that
        // remove() asks.
        answers = k.answers;
        EXPECT_EQ(book()->remove(id), k.deleted) << k.what;
        EXPECT_EQ(asked, k.questions) << k.what;
        EXPECT_EQ(said, k.deleted ? QStringList{text::letterDeleted()} : QStringList()) << k.what;
        EXPECT_EQ(count("SELECT COUNT(*) FROM nameha WHERE id_nameh = ?", {id}), k.deleted ? 0 : 1) << k.what;
        // The file row remains only when there was one and the deletion was refused; in the other
        // cases none may be found.
        EXPECT_EQ(count("SELECT COUNT(*) FROM file_archive WHERE code_archive = ?", {id}),
                  k.withFile && !k.deleted ? 1 : 0)
            << k.what;
    }
    // No file row is ever left without its letter.
    EXPECT_EQ(count("SELECT COUNT(*) FROM file_archive f WHERE NOT EXISTS "
                    "(SELECT 1 FROM nameha n WHERE n.id_nameh = f.code_archive)"),
              0);

    // A letter another workstation deleted meanwhile.
    answers.clear();
    // The queue is empty, so the standing yes confirms the question. A key without a row is
    // reported as a stale row and not passed off as a completed deletion.
    EXPECT_THROW(book()->remove(9999), StaleRowError);

    const qint64 id = letter("1402/05/01", "a", "x");
    state.rights.remove("ab_del_nameh");
    said.clear();
    answers.clear();
    EXPECT_FALSE(book()->remove(id));
    EXPECT_EQ(said, QStringList{text::noRight()});
}

// Show writes the copy where the user chose; only documents and pictures are opened.
TEST_P(LettersTest, ShowOpensOnlyAllowedTypes) {
    struct Case {
        QString name;
        bool chosen;   // false: the save dialog was cancelled
        bool opened;
    };
    const Case cases[] = {
        {"scan.PDF", true, true},   {"photo.jpg", true, true},   {"letter.docx", true, true},
        {"run.exe", true, false},   {"script.sh", true, false},  {"page.html", true, false},
        {"noext", true, false},     {"scan.pdf", false, false},
    };
    // Each case attaches a file under the tested name, lets show() write it to the chosen path,
    // and then compares the written copy, the opener's record and the messages.
    for (const Case& k : cases) {
        const qint64 id = letter("1402/05/01", "a", "x");
        ASSERT_TRUE(book()->attach(id, [&] { return file(k.name, "content of " + k.name.toUtf8()); }));
        opened.clear();
        said.clear();
        QString proposed;
        // The copy goes to a subfolder because the attached source already lies in the temporary
        // folder under the same name.
        const QString target = dir.filePath("out/" + k.name);
        QDir().mkpath(dir.filePath("out"));
        // The names scan.PDF and scan.pdf differ only in case. On a file system that ignores case,
        // the copy from the first case would make the cancelled last case look as if it had
        // written a file.
        QFile::remove(target);
        const QString written = book()->show(id, [&](const QString& name) {
            proposed = name;
            return k.chosen ? target : QString();
        });
        // The stored name is proposed in every case, also when the dialog is then cancelled.
        EXPECT_EQ(proposed, k.name);
        EXPECT_EQ(written, k.chosen ? target : QString()) << k.name.toStdString();
        EXPECT_EQ(QFileInfo::exists(target), k.chosen) << k.name.toStdString();
        if (k.chosen) {
            EXPECT_EQ(bytesOf(target), "content of " + k.name.toUtf8());
        }
        EXPECT_EQ(opened, k.opened ? QStringList{target} : QStringList()) << k.name.toStdString();
        // The user is told only when a copy was written but not opened, and the message ends with
        // the path so the copy can be found. A cancelled dialog is silent.
        const bool told = k.chosen && !k.opened;
        EXPECT_EQ(said, told ? QStringList{text::savedNotOpened() + target} : QStringList()) << k.name.toStdString();
    }
    const qint64 bare = letter("1402/05/01", "a", "x");
    said.clear();
    // Hides the fixture's list of questions for the rest of this test; here it only records
    // whether the save dialog would have appeared.
    bool asked = false;
    EXPECT_TRUE(book()->show(bare, [&](const QString&) { asked = true; return QString("x"); }).isEmpty());
    // With nothing stored there is nothing to name or save, so the message comes before any
    // dialog.
    EXPECT_FALSE(asked);
    EXPECT_EQ(said, QStringList{text::noFileToShow()});
}

// Removing the attachment leaves the letter in place. The question comes first, and only after a
// yes does the user learn that there was no file.
TEST_P(LettersTest, DeletingTheFileAlone) {
    const qint64 id = letter("1402/05/01", "a", "x");
    EXPECT_FALSE(book()->removeFile(id));
    EXPECT_EQ(asked, QStringList{text::fileDeleteQuestion()});
    EXPECT_EQ(said, QStringList{text::noFileToDelete()});
    ASSERT_TRUE(book()->attach(id, [&] { return file("f.txt", "f"); }));
    said.clear();
    answer = false;
    // A no returns false without a message, so the list checked at the end holds only the report
    // of the successful deletion.
    EXPECT_FALSE(book()->removeFile(id));
    EXPECT_EQ(count("SELECT COUNT(*) FROM file_archive"), 1);
    answer = true;
    EXPECT_TRUE(book()->removeFile(id));
    EXPECT_EQ(said, QStringList{text::fileDeleted()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM file_archive"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM nameha"), 1);
}

// Uses neither the database nor the fixture: both functions work on plain values.
TEST(LetterSortTest, TitleClicksAlternateAndOtherTitlesStartAscending) {
    QString order;
    QStringList seen;
    // A repeated field flips the direction, and a change of field starts again at ascending. The
    // last tarikh follows sharh, so it is ascending even though the earlier clicks on it had gone
    // through descending.
    for (const char* field : {"tarikh", "tarikh", "tarikh", "sharh", "tarikh"}) {
        order = nextSortOrder(order, field);
        seen << order;
    }
    EXPECT_EQ(seen, (QStringList{"tarikh ASC", "tarikh DESC", "tarikh ASC", "sharh ASC", "tarikh ASC"}));

    std::vector<Letter> v(3);
    // Keys, typed numbers and dates are set in different orders, so that a sort by the wrong field
    // can give a different sequence.
    v[0].id = 9, v[0].number = "10", v[0].date = "1402/05/02";
    v[1].id = 10, v[1].number = "9", v[1].date = "1402/05/01";
    v[2].id = 2, v[2].number = "100", v[2].date = "1402/05/03";
    auto ids = [&] {
        std::vector<qint64> out;
        for (const Letter& l : v) out.push_back(l.id);
        return out;
    };
    sortLetters(v, "id_nameh ASC");
    EXPECT_EQ(ids(), (std::vector<qint64>{2, 9, 10}));   // keys as numbers
    sortLetters(v, "tarikh DESC");
    EXPECT_EQ(ids(), (std::vector<qint64>{2, 9, 10}));
    // Numerically 9 < 10 < 100, which belong to keys 10, 9 and 2. Compared as text, "10" and "100"
    // would come before "9" and the keys would read 9, 2, 10.
    sortLetters(v, "shoamreh_nameh ASC");
    EXPECT_EQ(ids(), (std::vector<qint64>{10, 9, 2}));   // typed numbers in numeric order
}

TEST_P(LettersTest, PrintedListShowsHeadingsLettersAndCount) {
    // Has to exist before the preview call, which takes no host as an argument; the finished pages
    // are then read from its previews.
    test::RecordingReportHost host;
    letter("1402/05/01", u("قرارداد بيمه"), u("بيمه ايران"));
    letter("1402/05/10", u("درخواست"), u("شركت الف"));
    previewLetterList(book()->latest());
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_EQ(host.previews[0].page.orientation, QPageLayout::Portrait);
    // pdftotext gives Persian in its shaped presentation forms, between direction marks.
    QString text = test::pageText(host.previews[0]).normalized(QString::NormalizationForm_KC);
    // The direction marks stand between the letters' words in the extracted text and would break a
    // plain search for them, so they are removed after the normalisation.
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    // Without the external tool there is no text to check. Skipping also leaves out the checks on
    // the HTML and the footer below.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext missing";
    for (const QString& s : {u("نامه"), u("ليست"), u("شماره"), u("صاحب"), u("شرح"), u("تعداد"), u("صفحه"),
                             QString("1402/05/10"), u("الف"), u("ارسالي"), QString("10:30")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
    EXPECT_TRUE(host.previews[0].html.contains(u("<b>تعداد</b> : 2")));
    EXPECT_EQ(host.previews[0].pageFooter, u("صفحه : %1")) << "the page number alone";
    // The search is for this pair of letters anywhere on the page, so sample letters added to this
    // test must not contain it.
    EXPECT_FALSE(text.contains(u("از"))) << "no page count, no printing date in the footer";
}

// The window: its commands, the Enter chain that stores a letter, sorting by the titles and
// the column layout that only an administrator saves.
TEST_P(LettersTest, WindowAddsSortsAndKeepsItsLayout) {
    // Answers yes to the window's questions and keeps questions and messages, so no modal dialog
    // blocks the test.
    clinical::ScriptedPrompts prompts(true);
    letter("1402/05/03", "c", "z");
    letter("1402/05/01", "a", "x");
    TF_Nameha w(state);
    w.show();
    w.activateWindow();
    // Qt reports a focus widget only for an active window, so the focus checks below would fail on
    // a null pointer without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // An empty caption or hint means that it is not compared: the buttons at the end of the table
    // are identified by their hint alone.
    struct Control {
        const char* name;
        QString caption;
        QString hint;
    };
    const Control controls[] = {
        {"BB_Add", u("اضافه"), {}},
        {"BB_Del", u("حذف"), {}},
        {"BB_Edit", u("ويرايش"), {}},
        {"BB_Save", u("ذخيره"), {}},
        {"BB_Cancel", u("لغو"), {}},
        {"BB_Save_File", u(" انتخاب و ذخيره فايل "), u("ذخيره فايل در بانك اطلاعاتي")},
        {"BB_Namayesh_File", u("نمايش فايل"), {}},
        {"BB_Delete_File", u("حذف فايل"), {}},
        {"BB_Search", {}, u("جستجوي شرايط")},
        {"BB_Print_List_Bimaran", {}, u("چاپ ليست نامه ها")},
    };
    for (const Control& c : controls) {
        auto* b = w.findChild<QPushButton*>(c.name);
        ASSERT_TRUE(b) << c.name;
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(b->text(), c.caption) << c.name;
        }
        if (!c.hint.isEmpty()) {
            EXPECT_EQ(b->toolTip(), c.hint) << c.name;
        }
    }
    const std::pair<const char*, Qt::Key> keys[] = {
        {"N1", Qt::Key_F5}, {"N2", Qt::Key_F6}, {"N3", Qt::Key_F7}, {"N4", Qt::Key_F8}, {"N5", Qt::Key_F9}};
    for (const auto& [name, key] : keys) {
        auto* a = w.findChild<QAction*>(name);
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->shortcut(), QKeySequence(key)) << name;
    }
    EXPECT_EQ(w.windowTitle(), u("نامه ها مكاتبات و اسناد"));
    EXPECT_EQ(w.findChild<QGroupBox*>("DBRG_Noa_Nameh")->title(), u("   نوع نامه   "));
    EXPECT_EQ(w.findChild<QAction*>("N_Save_DBGrid_Nameha")->text(), u("ذخيره ترتيب نمايش فيلدها"));
    auto* grid = w.findChild<QTableWidget*>("DBGrid_Nameha");
    ASSERT_EQ(grid->rowCount(), 2);

    // Add: the number is proposed; Enter walks number, date, party, description and stores.
    w.findChild<QPushButton*>("BB_Add")->click();
    ASSERT_EQ(w.mode(), TF_Nameha::Mode::Adding);
    auto* number = w.findChild<QLineEdit*>("DBE_Shoamreh_Nameh");
    // The two letters stored above have keys 1 and 2, so the window proposes 3.
    EXPECT_EQ(number->text(), "3");
    EXPECT_EQ(QApplication::focusWidget(), number);
    // Each Enter is sent to whichever box has the focus, so a wrong step in the chain fails here
    // instead of being hidden by addressing the boxes by name.
    for (const char* next : {"DBE_Tarikh", "DBE_Mozoa_Nameh", "DBE_Sharh"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
    // Party and kind are set directly, which leaves the focus on the description, where the text
    // is typed next.
    w.findChild<QLineEdit*>("DBE_Mozoa_Nameh")->setText(u("شركت ب"));
    w.findChild<QRadioButton*>("RB_Daryafti")->setChecked(true);
    QTest::keyClicks(QApplication::focusWidget(), "new");
    // Cleared because starting the new letter may already have put questions on the list; only
    // those from storing matter here.
    prompts.questions.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(prompts.questions.isEmpty());   // stored without a question
    EXPECT_EQ(w.mode(), TF_Nameha::Mode::Browse);
    EXPECT_EQ(QApplication::focusWidget(), number);
    const Row stored = db.first("SELECT * FROM nameha WHERE sharh = 'new'");
    EXPECT_EQ(stored.text("shoamreh_nameh"), "3");
    EXPECT_EQ(stored.integer("code_noa_name"), Received);
    EXPECT_EQ(grid->rowCount(), 3);
    ASSERT_TRUE(w.current());
    EXPECT_EQ(w.current()->description, "new");
    EXPECT_TRUE(w.findChild<QLabel*>("DBT_Insert")->text().startsWith("reception"));

    // Three clicks on the date title: ascending, descending, ascending, the title bold.
    QStringList orders;
    // The added letter carries the working date 1402/05/10, so it comes last in ascending order
    // and first in descending. The titles are sorted through the same method each time, and the
    // dates are read back from the cells shown.
    for (int i = 0; i < 3; ++i) {
        w.sortByTitle(2);
        QStringList dates;
        for (int r = 0; r < grid->rowCount(); ++r) dates << grid->item(r, 2)->text();
        orders << dates.join(",");
    }
    EXPECT_EQ(orders, (QStringList{"1402/05/01,1402/05/03,1402/05/10", "1402/05/10,1402/05/03,1402/05/01",
                                   "1402/05/01,1402/05/03,1402/05/10"}));
    EXPECT_TRUE(grid->horizontalHeaderItem(2)->font().bold());
    // Sorting by another column moves the bold mark away from the date title.
    w.sortByTitle(0);
    EXPECT_FALSE(grid->horizontalHeaderItem(2)->font().bold());
    EXPECT_EQ(w.current()->description, "new");   // the current letter stays current

    // The column layout: refused to a user, written for an administrator.
    const QString layout = paths::programPath() + "DBGrid/Nameha/Nameha.txt";
    // Emptied so that the refusal must be the only message from the attempt.
    prompts.messages.clear();
    w.Save_Grid_Layout();
    EXPECT_EQ(prompts.messages, QStringList{text::noRight()});
    // Holds only if the program folder has no layout left from an earlier run.
    EXPECT_FALSE(QFileInfo::exists(layout));
    state.Program_admin = true;
    // Moves the section at visual position 4 to position 1. The columns have not been moved
    // before, so this is also the column with logical index 4, which is what the new window is
    // asked about.
    grid->horizontalHeader()->moveSection(4, 1);
    w.Save_Grid_Layout();
    EXPECT_EQ(prompts.messages.last(), text::layoutSaved());
    EXPECT_TRUE(QFileInfo::exists(layout));
    // A second window built while the first is still open has to take its column order from the
    // file just written.
    TF_Nameha again(state);
    EXPECT_EQ(again.findChild<QTableWidget*>("DBGrid_Nameha")->horizontalHeader()->visualIndex(4), 1);
}

// Edit through the window, and a search that replaces the list.
TEST_P(LettersTest, WindowEditsAndSearches) {
    clinical::ScriptedPrompts prompts(true);
    const qint64 a = letter("1402/05/01", "alpha", "x");
    letter("1402/05/02", "beta", "y");
    TF_Nameha w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The list opens with the newest letter first, so the older one has to be selected explicitly.
    w.selectLetter(a);
    w.findChild<QPushButton*>("BB_Edit")->click();
    ASSERT_EQ(w.mode(), TF_Nameha::Mode::Editing);
    // An edit starts in the party box, whereas a new letter starts in the number box.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "DBE_Mozoa_Nameh");
    w.findChild<QLineEdit*>("DBE_Mozoa_Nameh")->setText("edited");
    w.findChild<QPushButton*>("BB_Cancel")->click();
    // Cancelling puts the stored text back into the box, so the next edit starts from the row and
    // not from the abandoned input.
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_Mozoa_Nameh")->text(), "x");
    w.findChild<QPushButton*>("BB_Edit")->click();
    w.findChild<QLineEdit*>("DBE_Mozoa_Nameh")->setText("edited");
    w.findChild<QPushButton*>("BB_Save")->click();
    // Saving by the button asks for confirmation, unlike Enter in the description box of a new
    // letter.
    EXPECT_EQ(prompts.questions.last(), text::saveQuestion());
    EXPECT_EQ(book()->letter(a)->party, "edited");
    EXPECT_EQ(book()->letter(a)->userEdit, 3);
    EXPECT_TRUE(w.findChild<QLabel*>("DBT_Edit")->text().startsWith("reception"));

    // The box being typed in is white, the one left money green again.
    auto* party = w.findChild<QLineEdit*>("DBE_Mozoa_Nameh");
    auto* number = w.findChild<QLineEdit*>("DBE_Shoamreh_Nameh");
    // The number box must first gain the focus and then lose it, because the colour under test is
    // the one it gets back on being left.
    number->setFocus();
    party->setFocus();
    EXPECT_EQ(party->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(number->palette().color(QPalette::Base), display::MoneyGreen);

    // The navigator walks the list.
    const std::pair<const char*, qint64> steps[] = {{"nbLast", a}, {"nbPrior", w.letters()[0].id}, {"nbNext", a}};
    // With two letters listed, last is the older one, prior goes to the first row and next
    // returns. The walk ends on the letter whose file is handled below.
    for (const auto& [button, id] : steps) {
        w.findChild<QToolButton*>(button)->click();
        EXPECT_EQ(w.current()->id, id) << button;
    }
    // The file commands act on the current letter; a double click on the list shows its file.
    w.chooseFile = [&] { return file("scan.pdf", "%PDF"); };
    // The chooser set above replaces the file dialog and supplies a file from the temporary
    // folder.
    w.findChild<QPushButton*>("BB_Save_File")->click();
    EXPECT_EQ(book()->file(a)->name, "scan.pdf");
    QString proposed;
    w.chooseSavePath = [&](const QString& name) {
        proposed = name;
        return dir.filePath("copy.pdf");
    };
    auto* grid = w.findChild<QTableWidget*>("DBGrid_Nameha");
    // The signal is emitted directly, so the test does not depend on where the cell is drawn. The
    // row is the grid's current one, which must match the current letter.
    emit grid->cellDoubleClicked(grid->currentRow(), 1);
    EXPECT_EQ(proposed, "scan.pdf");
    // A PDF is among the types that may be opened, so the saved copy reaches the opener recorded
    // by the fixture.
    EXPECT_EQ(opened, QStringList{dir.filePath("copy.pdf")});
    w.findChild<QPushButton*>("BB_Delete_File")->click();
    EXPECT_FALSE(book()->file(a));

    // Opened from the menu through the registered class.
    ASSERT_TRUE(modules::hasWindow("TF_Nameha"));

    w.findChild<QLineEdit*>("E_Sharh_Jostejo")->setText("bet");
    // Part of a word is enough: "bet" matches "beta" but not "alpha", and the result replaces the
    // two letters listed before.
    w.findChild<QPushButton*>("BB_Search")->click();
    ASSERT_EQ(w.letters().size(), 1u);
    EXPECT_EQ(w.letters()[0].description, "beta");
}

}  // namespace
