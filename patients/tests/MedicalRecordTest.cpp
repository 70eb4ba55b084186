#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/module/Registry.h"
#include "core/text/NumberInput.h"
#include "core/time/Clock.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/medical_record/MedicalRecord.h"
#include "patients/medical_record_ui/TF_Parvande_Bimar.h"
#include "patients/tests/PatientFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::medicalrecord;
namespace mr = clinic::patients::medicalrecord;
using clinic::patients::clinical::ScriptedPrompts;

namespace {

class MedicalRecordTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}});
    }
    void TearDown() override {
        Clock::reset();
        PatientTest::TearDown();
    }
    // A stored sheet of the patient on the day, as the window's Save stores it.
    qint64 sheet(qint64 code, const QString& tarikh, const QString& file = {}) {
        Sheet s = newSheet(state);
        s.code_bimar = code;
        s.values["tarikh"] = tarikh;
        s.values["shomare_parvandeh"] = file;
        saveSheet(db, state, s);
        return s.id;
    }
    // A sheet without a patient, as older rows may hold.
    qint64 orphan(const QString& tarikh) {
        return db.insertReturningId("INSERT INTO Parvandeh_Pezeshki (code_bimar, tarikh) VALUES (0, ?)", {tarikh}, "id");
    }
    Row stored(qint64 id) { return db.first("SELECT * FROM Parvandeh_Pezeshki WHERE id = ?", {id}); }
    static std::vector<qint64> ids(const Rows& rows) {
        std::vector<qint64> out;
        for (const Row& r : rows) out.push_back(r.integer("id"));
        return out;
    }
};
CLINIC_ON_ENGINES(MedicalRecordTest);

// The column list is the one source of the table: every column exists with room for its
// longest text, the ticks are 96, and a row written with nothing but a patient holds false in
// every tick, never NULL.
TEST_P(MedicalRecordTest, TableHoldsEveryColumnAndTicksStartFalse) {
    const QStringList flags = columnNames(Kind::Flag);
    EXPECT_EQ(flags.size(), 96);
    const QStringList names = allColumnNames();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << "a column declared twice";
    for (const SheetColumn& c : sheetColumns()) EXPECT_NO_THROW(groupOf(c)) << c.column;

    const QStringList present = db.columns("Parvandeh_Pezeshki");
    for (const QString& c : names + QStringList{"id", "code_bimar", "code_user_insert", "insert_time",
                                                 "code_user_edit", "edit_time"})
        EXPECT_TRUE(present.contains(c.toLower())) << c.toStdString();

    const qint64 bare = db.insertReturningId("INSERT INTO Parvandeh_Pezeshki (code_bimar) VALUES (1)", {}, "id");
    const Row row = stored(bare);
    for (const QString& f : flags) {
        EXPECT_FALSE(row.value(f).isNull()) << f.toStdString();
        EXPECT_EQ(row.integer(f), 0) << f.toStdString();
    }
}

// A new sheet: the working date, every tick false (stored as 0, not NULL), the adding user
// and moment; then every column of every kind comes back as it was saved, texts at their
// full length.
TEST_P(MedicalRecordTest, NewSheetAndEveryColumnRoundTrip) {
    const QDateTime now(QDate(2023, 8, 1), QTime(9, 30, 0));
    Clock::setNow(now);
    Sheet s = newSheet(state);
    EXPECT_EQ(s.values.value("tarikh").toString(), "1402/05/10");
    for (const QString& f : columnNames(Kind::Flag)) EXPECT_EQ(s.values.value(f).toInt(), 0) << f.toStdString();
    s.code_bimar = 2;
    saveSheet(db, state, s);
    ASSERT_GT(s.id, 0);
    Row row = stored(s.id);
    for (const QString& f : columnNames(Kind::Flag)) {
        EXPECT_FALSE(row.value(f).isNull()) << f.toStdString();
        EXPECT_EQ(row.integer(f), 0);
    }
    EXPECT_EQ(row.text("tarikh"), "1402/05/10");
    EXPECT_EQ(row.integer("code_user_insert"), 3);
    EXPECT_EQ(row.value("insert_time").toDateTime().toString(Qt::ISODate), now.toString(Qt::ISODate));
    EXPECT_TRUE(row.value("code_user_edit").isNull());

    Sheet full = newSheet(state);
    full.code_bimar = 1;
    int n = 0;
    for (const SheetColumn& c : sheetColumns()) {
        ++n;
        if (c.kind == Kind::Flag) full.values[c.column] = n % 2;
        if (c.kind == Kind::Integer) full.values[c.column] = 100 + n;
        if (c.kind == Kind::Text) full.values[c.column] = QString(c.length, QChar(0x0633));
    }
    saveSheet(db, state, full);
    row = stored(full.id);
    n = 0;
    for (const SheetColumn& c : sheetColumns()) {
        ++n;
        const QVariant want = c.kind == Kind::Flag ? QVariant(n % 2)
                              : c.kind == Kind::Integer ? QVariant(100 + n)
                                                        : QVariant(QString(c.length, QChar(0x0633)));
        EXPECT_EQ(row.value(c.column).toString(), want.toString()) << c.column;
    }
}

// A sheet is stored only with its patient: without one nothing is written and the message
// names the patient box.
TEST_P(MedicalRecordTest, SheetWithoutPatientIsRefused) {
    Sheet s = newSheet(state);
    try {
        saveSheet(db, state, s);
        FAIL() << "stored without a patient";
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), mr::text::noPatient());
        EXPECT_EQ(e.field(), "code_bimar");
    }
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Parvandeh_Pezeshki").toInt(), 0);
}

// Editing writes what changed with the edit stamps and leaves the adding stamps; an edit over
// a sheet that another workstation saved meanwhile is refused, and so is its delete.
TEST_P(MedicalRecordTest, EditStampsAndStaleEdits) {
    Clock::setNow(QDateTime(QDate(2023, 8, 1), QTime(8, 0, 0)));
    const qint64 id = sheet(1, "1402/05/10");
    Sheet mine = sheetFrom(latestSheets(db).front());
    Sheet theirs = mine;

    state.Program_Code_User = 7;
    const QDateTime later(QDate(2023, 8, 2), QTime(10, 15, 0));
    Clock::setNow(later);
    mine.values["dobini"] = 1;
    mine.values["omomi_tozieh"] = "سردرد";
    saveSheet(db, state, mine);
    const Row row = stored(id);
    EXPECT_EQ(row.integer("dobini"), 1);
    EXPECT_EQ(row.text("omomi_tozieh"), "سردرد");
    EXPECT_EQ(row.integer("code_user_edit"), 7);
    EXPECT_EQ(row.value("edit_time").toDateTime().toString(Qt::ISODate), later.toString(Qt::ISODate));
    EXPECT_EQ(row.integer("code_user_insert"), 3);

    theirs.values["nabz"] = 80;
    EXPECT_THROW(saveSheet(db, state, theirs), StaleRowError);
    EXPECT_TRUE(stored(id).value("nabz").isNull());
    EXPECT_THROW(deleteSheet(db, theirs), StaleRowError);

    EXPECT_TRUE(deleteSheet(db, mine));
    EXPECT_FALSE(stored(id).has("id"));
    EXPECT_FALSE(deleteSheet(db, mine)) << "already gone";
}

// The search: one date is that day, two dates a range (the same day twice is that day), the
// code box a patient, 0 the sheets without one; a code box holding no number is refused
// with a message, not sent to the database.
TEST_P(MedicalRecordTest, SearchByDatesAndPatient) {
    const qint64 a = sheet(1, "1402/05/01"), b = sheet(2, "1402/05/10"), c = sheet(1, "1402/05/10"),
                 d = sheet(1, "1402/06/01"), e = orphan("1402/05/10");
    struct Case {
        SearchBoxes boxes;
        std::vector<qint64> want;
    };
    const Case cases[] = {
        {{"", "", ""}, {a, b, c, d, e}},
        {{" 1402/05/10 ", "", ""}, {b, c, e}},
        {{"", "1402/05/01", ""}, {a}},
        {{"1402/05/10", "1402/05/10", ""}, {b, c, e}},
        {{"1402/05/01", "1402/05/31", "1"}, {a, c}},
        {{"", "", " 2 "}, {b}},
        {{"", "", "0"}, {e}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ids(searchSheets(db, k.boxes)), k.want) << k.boxes.from.toStdString() << "|"
                                                            << k.boxes.to.toStdString() << "|"
                                                            << k.boxes.code.toStdString();
    const Rows rows = searchSheets(db, {"", "", "2"});
    EXPECT_EQ(rows.front().text("name_bimar"), "Sara Ahmadi");

    for (const QString& bad : {QString("1' OR '1'='1"), QString("ab")}) {
        try {
            searchSheets(db, {"", "", bad});
            ADD_FAILURE() << "searched with " << bad.toStdString();
        } catch (const InputError& err) {
            EXPECT_EQ(err.message(), clinic::text::notANumberText(mr::text::codeBoxCaption()));
        }
    }
}

// The window opens on the latest 30 sheets, newest first.
TEST_P(MedicalRecordTest, LatestThirtyNewestFirst) {
    std::vector<qint64> all;
    for (int i = 0; i < 32; ++i) all.push_back(sheet(1 + i % 2, "1402/05/10"));
    const std::vector<qint64> got = ids(latestSheets(db));
    ASSERT_EQ(got.size(), 30u);
    EXPECT_EQ(got.front(), all.back());
    EXPECT_EQ(got.back(), all[2]);
}

// ---------------------------------------------------------------- the window

class MedicalRecordWindowTest : public MedicalRecordTest {
protected:
    void SetUp() override {
        MedicalRecordTest::SetUp();
        TF_Parvande_Bimar::setRegistry([this](AppState& s, QWidget*, qint64 code) {
            registryCalls.push_back(code);
            s.Code_Bimar_Entekhabi = code ? code : handBack;
            return s.Code_Bimar_Entekhabi;
        });
    }
    void TearDown() override {
        TF_Parvande_Bimar::setRegistry({});
        MedicalRecordTest::TearDown();
    }
    template <typename T = QWidget>
    static T* find(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static void click(QWidget& w, const QString& name) {
        if (auto* b = find<QPushButton>(w, name)) b->click();
    }
    static QStringList labels(QWidget& w) {
        QStringList out;
        for (QLabel* l : w.findChildren<QLabel*>()) out << l->text();
        return out;
    }
    static QStringList gridCodes(QWidget& w) {
        QStringList out;
        auto* g = w.findChild<QTableWidget*>("DBGrid1");
        for (int r = 0; r < g->rowCount(); ++r) out << g->item(r, 1)->text();
        return out;
    }
    qint64 handBack = 0;   // what the picker hands back when opened as a list
    std::vector<qint64> registryCalls;
};
CLINIC_ON_ENGINES(MedicalRecordWindowTest);

// Every column has its box under its own name on its tab, with its caption; the headings,
// the nine questions, the list's columns and the buttons' hints are the sheet's own.
TEST_P(MedicalRecordWindowTest, EveryBoxCaptionAndHeadingOnItsTab) {
    EXPECT_TRUE(modules::hasWindow("TF_Parvande_Bimar"));
    TF_Parvande_Bimar w(state);
    EXPECT_EQ(w.windowTitle(), "پرونده بيمار");
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed-size window";
    auto* tabs = find<QTabWidget>(w, "PageControl1");
    ASSERT_NE(tabs, nullptr);
    QStringList captions;
    for (int t = 0; t < tabs->count(); ++t) captions << tabs->tabText(t);
    EXPECT_EQ(captions, (QStringList{"[سابقه]", "[عمومي،چشم وپوست]", "[گوش و حلق]", "[آزمايشات]",
                                     "[مشاوره و ارجاع]", "[ليست]"}));
    EXPECT_EQ(tabs->currentIndex(), 0);

    for (const SheetColumn& c : sheetColumns()) {
        QWidget* box = find(w, c.column);
        if (!box) continue;
        QWidget* page = tabs->widget(groupOf(c).tab);
        EXPECT_TRUE(page->isAncestorOf(box)) << c.column;
        const QString caption = QString::fromUtf8(c.caption);
        if (c.kind == Kind::Flag) {
            ASSERT_NE(qobject_cast<QCheckBox*>(box), nullptr) << c.column;
            if (QLatin1String(c.group) != QLatin1String(HistoryGroup)) {
                EXPECT_EQ(static_cast<QCheckBox*>(box)->text(), caption) << c.column;
            }
        } else {
            ASSERT_NE(qobject_cast<QLineEdit*>(box), nullptr) << c.column;
            if (c.kind == Kind::Text) {
                EXPECT_EQ(static_cast<QLineEdit*>(box)->maxLength(), c.length) << c.column;
            }
        }
        if (!caption.isEmpty() && (c.kind != Kind::Flag || QLatin1String(c.group) == QLatin1String(HistoryGroup))) {
            QStringList onPage;
            for (QLabel* l : page->findChildren<QLabel*>()) onPage << l->text();
            EXPECT_TRUE(onPage.contains(caption)) << c.column;
        }
    }
    const QStringList shown = labels(w);
    for (const char* h : {"Symptom", "Sign", "رديف", "سوال", "جواب بلي", "توضيحات", "نوع معاينات",
                          "سابقه شخصي ، خانوادگي و پزشكي :", "معاينات", "عمومي", "چشم", "پوست", "مو", "ناخن", "گوش",
                          "حلق", "بيني", "دهان", "سر و كردن", "آزمايشها", "(Lab Tests)",
                          "آزمايش هاي تخصصي واكسيناسيون", "يافته هاي", "ثبت مشاوره ه و نتايج ارجاع ها", "تا :",
                          "سريال", "كد بيمار"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(h))) << h;
    const auto questions = historyQuestions();
    ASSERT_EQ(questions.size(), 9u);
    EXPECT_EQ(QString::fromLatin1(questions[6].tick->column), "masraf_sigar");
    EXPECT_EQ(questions[6].details.size(), 2u);

    auto* grid = find<QTableWidget>(w, "DBGrid1");
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c) titles << grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titles, (QStringList{"سريال", "كد بيمار", "نام و نام خانوادگي", "شماره پرونده"}));

    const std::pair<const char*, const char*> hints[] = {
        {"BB_Add_Bimar", "اضافه (F5)"}, {"BB_Edit", "ويرايش (F7)"}, {"BB_Save", "ذخيره (F8)"},
        {"BB_Del", "حذف (F6)"}, {"BB_Cancel", "لغو تغييرات (F9)"}, {"BB_Find_Bimar", "جستجوي بيمار"},
        {"BB_Moshakhasat_Bimar", "مشخصات بيمار وقت داده شده(Alt+B)"}, {"BB_Search", "جستجوي شرايط"}};
    for (const auto& [name, hint] : hints)
        if (auto* b = find<QPushButton>(w, name)) {
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(hint)) << name;
        }
    EXPECT_EQ(find<QPushButton>(w, "BitBtn1")->text(), "بيمار :");
    EXPECT_EQ(find<QPushButton>(w, "BB_Find_Bimar")->text(), "...");
}

// Add asks, starts from the working date with every box clear, takes the picked patient, and
// Save stores the ticks and numbers; Edit then Cancel puts the sheet back untouched; Edit then
// Save writes the change with the edit stamps.
TEST_P(MedicalRecordWindowTest, AddSaveEditCancel) {
    sheet(1, "1402/05/01");
    TF_Parvande_Bimar w(state);
    ScriptedPrompts prompts(true);
    state.Code_Bimar_Entekhabi = 9;
    handBack = 2;
    click(w, "BB_Add_Bimar");
    EXPECT_EQ(prompts.questions, QStringList{mr::text::addQuestion()});
    EXPECT_EQ(w.mode(), TF_Parvande_Bimar::Mode::Adding);
    EXPECT_EQ(registryCalls, std::vector<qint64>{0});
    EXPECT_EQ(find<QLineEdit>(w, "code_bimar")->text(), "2");
    EXPECT_EQ(find<QLabel>(w, "name_bimar")->text(), "Sara Ahmadi");
    EXPECT_EQ(find<QLineEdit>(w, "tarikh")->text(), "1402/05/10");
    EXPECT_EQ(find<QTabWidget>(w, "PageControl1")->currentIndex(), 0);
    for (QCheckBox* b : w.findChildren<QCheckBox*>()) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();

    find<QCheckBox>(w, "eskerin")->setChecked(true);
    find<QCheckBox>(w, "lead_line")->setChecked(true);
    find<QLineEdit>(w, "glu")->setText("95");
    find<QLineEdit>(w, "shomare_parvandeh")->setText("P-17");
    click(w, "BB_Save");
    EXPECT_EQ(prompts.questions.last(), mr::text::saveQuestion());
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
    ASSERT_EQ(w.mode(), TF_Parvande_Bimar::Mode::Browse);
    const qint64 id = w.currentSheet()->id;
    Row row = stored(id);
    EXPECT_EQ(row.integer("code_bimar"), 2);
    EXPECT_EQ(row.integer("eskerin"), 1);
    EXPECT_EQ(row.integer("lead_line"), 1);
    EXPECT_EQ(row.integer("moayeneh"), 0);
    EXPECT_EQ(row.integer("glu"), 95);
    EXPECT_TRUE(row.value("ldl").isNull());
    EXPECT_EQ(gridCodes(w), (QStringList{"1", "2"}));

    click(w, "BB_Edit");
    EXPECT_EQ(prompts.questions.last(), mr::text::editQuestion());
    find<QLineEdit>(w, "glu")->setText("120");
    click(w, "BB_Cancel");
    EXPECT_EQ(prompts.questions.last(), mr::text::cancelQuestion());
    EXPECT_EQ(find<QLineEdit>(w, "glu")->text(), "95");
    EXPECT_TRUE(stored(id).value("edit_time").isNull());

    state.Program_Code_User = 8;
    click(w, "BB_Edit");
    find<QLineEdit>(w, "glu")->setText("120");
    click(w, "BB_Save");
    row = stored(id);
    EXPECT_EQ(row.integer("glu"), 120);
    EXPECT_EQ(row.integer("code_user_edit"), 8);
    EXPECT_FALSE(row.value("edit_time").isNull());

    // Answering No leaves things as they are.
    prompts.answer(false);
    click(w, "BB_Add_Bimar");
    EXPECT_EQ(w.mode(), TF_Parvande_Bimar::Mode::Browse);
    click(w, "BB_Del");
    EXPECT_TRUE(stored(id).has("id"));
}

// What Save refuses keeps the sheet pending with a message: no patient picked, letters in a
// number box.
TEST_P(MedicalRecordWindowTest, SaveRefusalsKeepTheSheetPending) {
    TF_Parvande_Bimar w(state);
    ScriptedPrompts prompts(true);
    handBack = 0;
    click(w, "BB_Add_Bimar");
    EXPECT_EQ(find<QLineEdit>(w, "code_bimar")->text(), "0");
    click(w, "BB_Save");
    EXPECT_EQ(prompts.messages, QStringList{mr::text::noPatient()});
    EXPECT_EQ(w.mode(), TF_Parvande_Bimar::Mode::Adding);

    find<QLineEdit>(w, "code_bimar")->setText("1");
    find<QLineEdit>(w, "nabz")->setText("8O");
    click(w, "BB_Save");
    EXPECT_EQ(prompts.messages.last(), clinic::text::notANumberText("نبض:"));
    EXPECT_EQ(w.mode(), TF_Parvande_Bimar::Mode::Adding);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Parvandeh_Pezeshki").toInt(), 0);

    find<QLineEdit>(w, "nabz")->setText("80");
    click(w, "BB_Save");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Parvandeh_Pezeshki WHERE nabz = 80 AND code_bimar = 1").toInt(), 1);
}

// The search panel: entering an empty date box fills the working date (a filled one is kept);
// BitBtn1 with nothing picked writes 0 and the search then lists only sheets without a
// patient; letters in the code box give a message.
TEST_P(MedicalRecordWindowTest, SearchPanel) {
    sheet(1, "1402/05/10");
    sheet(2, "1402/05/09");
    orphan("1402/05/10");
    TF_Parvande_Bimar w(state);
    ScriptedPrompts prompts(true);
    EXPECT_EQ(gridCodes(w), (QStringList{"0", "2", "1"})) << "newest first";

    auto* from = find<QLineEdit>(w, "E_Tarikh_From");
    auto* to = find<QLineEdit>(w, "E_Tarikh_To");
    QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(from, &entered);
    EXPECT_EQ(from->text(), "1402/05/10");
    to->setText("1402/05/12");
    QCoreApplication::sendEvent(to, &entered);
    EXPECT_EQ(to->text(), "1402/05/12");
    to->clear();
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(to, &back);
    EXPECT_EQ(to->text(), "") << "focus coming back is no entry";
    QCoreApplication::sendEvent(to, &entered);
    click(w, "BB_Search");
    EXPECT_EQ(gridCodes(w), (QStringList{"1", "0"})) << "both dates the working day, oldest first";

    handBack = 0;
    click(w, "BitBtn1");
    EXPECT_EQ(find<QLineEdit>(w, "E_Code_Bimar")->text(), "0");
    from->clear();
    to->clear();
    click(w, "BB_Search");
    EXPECT_EQ(gridCodes(w), QStringList{"0"});

    handBack = 2;
    click(w, "BitBtn1");
    click(w, "BB_Search");
    EXPECT_EQ(gridCodes(w), QStringList{"2"});
    EXPECT_EQ(find<QLineEdit>(w, "code_bimar")->text(), "2");

    find<QLineEdit>(w, "E_Code_Bimar")->setText("2 or 1=1");
    click(w, "BB_Search");
    EXPECT_EQ(prompts.messages, QStringList{clinic::text::notANumberText(mr::text::codeBoxCaption())});
    EXPECT_EQ(gridCodes(w), QStringList{"2"});
}

// The navigator walks the list; Delete removes the current sheet; the patient buttons open the
// registry on the sheet's patient, or as a list for looking up.
TEST_P(MedicalRecordWindowTest, NavigatorDeleteAndPatientButtons) {
    const qint64 a = sheet(1, "1402/05/01"), b = sheet(2, "1402/05/02"), c = sheet(1, "1402/05/03");
    TF_Parvande_Bimar w(state);
    ScriptedPrompts prompts(true);
    const auto at = [&] { return w.currentSheet()->id; };
    EXPECT_EQ(at(), c);
    click(w, "Nav_Last");
    EXPECT_EQ(at(), a);
    click(w, "Nav_Prior");
    EXPECT_EQ(at(), b);
    EXPECT_EQ(find<QLineEdit>(w, "tarikh")->text(), "1402/05/02");
    click(w, "Nav_Next");
    click(w, "Nav_Next");
    EXPECT_EQ(at(), a);
    click(w, "Nav_First");
    EXPECT_EQ(at(), c);

    click(w, "Nav_Next");
    click(w, "BB_Moshakhasat_Bimar");
    EXPECT_EQ(registryCalls, std::vector<qint64>{2});
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 2);
    click(w, "BB_Find_Bimar");
    EXPECT_EQ(registryCalls, (std::vector<qint64>{2, 0}));

    click(w, "BB_Del");
    EXPECT_EQ(prompts.questions, QStringList{mr::text::deleteQuestion()});
    EXPECT_FALSE(stored(b).has("id"));
    EXPECT_EQ(w.sheetCount(), 2);
    EXPECT_EQ(at(), a);
}

// The keys of the buttons: F5 to F9 reach their button only when it acts (Save and Cancel
// while a sheet is pending), Alt+B the patient's record.
TEST_P(MedicalRecordWindowTest, KeysReachTheirButtons) {
    sheet(2, "1402/05/01");
    TF_Parvande_Bimar w(state);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ScriptedPrompts prompts(false);
    struct Case {
        Qt::Key key;
        QString asked;   // empty: the key does nothing here
    };
    const Case browsing[] = {{Qt::Key_F5, mr::text::addQuestion()}, {Qt::Key_F6, mr::text::deleteQuestion()},
                             {Qt::Key_F7, mr::text::editQuestion()}, {Qt::Key_F8, {}}, {Qt::Key_F9, {}}};
    for (const Case& k : browsing) {
        prompts.questions.clear();
        QTest::keyClick(&w, k.key);
        EXPECT_EQ(prompts.questions, k.asked.isEmpty() ? QStringList{} : QStringList{k.asked}) << int(k.key);
    }
    prompts.answer(true);
    QTest::keyClick(&w, Qt::Key_F7);
    ASSERT_EQ(w.mode(), TF_Parvande_Bimar::Mode::Editing);
    prompts.questions.clear();
    QTest::keyClick(&w, Qt::Key_F5);
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_EQ(prompts.questions, QStringList{mr::text::cancelQuestion()}) << "no add while editing";
    EXPECT_EQ(w.mode(), TF_Parvande_Bimar::Mode::Browse);

    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(registryCalls, std::vector<qint64>{2});
}

}  // namespace
