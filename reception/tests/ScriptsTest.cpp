#include "ReportMonthFixture.h"
#include "core/errors/InputError.h"
#include "core/state/Paths.h"
#include "reception/admission/DeskMenu.h"
#include "core/db/Schema.h"
#include "reception/scripts/TariffScripts.h"
#include "reception/scripts/VisitUpdateScript.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include "core/SourceDir.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::scripts;

namespace {

// The scripts are compared byte for byte with files kept beside the tests; with
// CLINIC_WRITE_GOLDEN set a missing file is written instead (to be read and committed).
void expectGolden(const ScriptText& s, const char* name) {
    const QString path = QStringLiteral(CLINIC_SOURCE_DIR "/reception/tests/golden/") + name;
    QFile f(path);
    if (!f.exists() && qEnvironmentVariableIsSet("CLINIC_WRITE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(s.bytes());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(s.bytes()).toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << name;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ScriptsTest : public test::ReportMonthTest {
public:
    QTemporaryDir copyDir;
    std::unique_ptr<reception::admission::DeskContext> deskCtx;
    int landedOnLast = 0;

    void SetUp() override {
        test::ReportMonthTest::SetUp();
        qputenv("CLINIC_SCRIPT_COPY_FOLDER", copyDir.path().toUtf8());
        deskCtx = std::make_unique<reception::admission::DeskContext>(db, state);
        // Rows that try the writers: a quote in a name, fractional prices and K units, set
        // flags, an empty bar code, and link codes of two and three characters.
        tariff(31, "O'Brien test", "123", "1500.25", 0.5, 1, "");
        tariff(32, "short link", "12", "70000", 1.25, 0, "6260001");
        tariff(33, "خدمت", "456", "0.0001", 0, 1, "0");
    }
    void TearDown() override {
        qunsetenv("CLINIC_SCRIPT_COPY_FOLDER");
        test::ReportMonthTest::TearDown();
    }
    void tariff(qint64 code, const QString& name, const char* link, const char* price, double k, int flag,
                const char* barcode) {
        const QVariant p = Money::parse(price).toVariant();
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_ertebat, code_bimeh, code_bakhsh,"
                " code_tabagheh_darman, r_azad, r_bimar, r_bimeh, r_mabeh, r_pezeshk, r_takhfif, r_yaraneh,"
                " r_mokammel, r_bed, R_D, R_A, zarib_k, zarib_k_masraf, zarib_k_labratvar, meghdar, radif,"
                " code_noa_khedmat, barcode, motakhases, not_finished, nazarsanji, code_alarm, code_daro, code_user)"
                " VALUES (?,?,?,2,1,4,?,?,?,?,?,?,?,?,?,?,?,?,?,?,3,?,21,?,?,?,?,2,1,9)",
                {code, name, link, p, p, p, p, p, p, p, p, p, p, p, k, k, k, code, barcode, flag, flag, flag});
    }
    TariffScriptInputs inputs(const char* start = "5000") {
        return {"7", "3", start, QStringLiteral("بیمه ۷"), QStringLiteral("Dept/One"), QStringLiteral("عمومی")};
    }
    reception::admission::DeskView view() {
        reception::admission::DeskView v{*deskCtx};
        v.listFilter = reception::search::lastSearch(state)->conditions;
        v.listOrder = reception::visit::ListOrder::NewestFirst;
        v.landOnLast = [this] { ++landedOnLast; };
        return v;
    }
};
CLINIC_ON_ENGINES(ScriptsTest);

// The three tariff scripts of a list in its own order (not the codes' order) read the same on
// both engines: new codes follow the list, the boxes' payers replace the rows' own, texts are
// quoted safely, flags are 1 and 0, the decimal point is "." and two-character link codes
// are left out of the update.
TEST_P(ScriptsTest, TariffScriptsMatchTheirGoldenFiles) {
    const Rows rows = listedServices(db, {33, 31, 32, 999});
    ASSERT_EQ(rows.size(), 3u);

    const auto fresh = insertWithNewCodes(rows, inputs());
    ASSERT_TRUE(fresh);
    expectGolden(fresh->text, "tariff_insert_new_codes.sql");
    EXPECT_EQ(fresh->exportName, "Script_Insert_7_3_5001_5003_3_Dept_One.sql");
    EXPECT_EQ(fresh->copyName, fresh->exportName);
    // The boxes typed in Persian digits write the same script.
    TariffScriptInputs persian = inputs();
    persian.insurer = QStringLiteral("۷");
    persian.department = QStringLiteral("۳");
    persian.startCode = QStringLiteral("۵۰۰۰");
    const auto same = insertWithNewCodes(rows, persian);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->text.bytes(), fresh->text.bytes());
    EXPECT_EQ(same->exportName, fresh->exportName);

    const auto own = insertWithOwnCodes(rows, inputs());
    ASSERT_TRUE(own);
    expectGolden(own->text, "tariff_insert_own_codes.sql");
    EXPECT_EQ(own->exportName, QStringLiteral("Script_Insert_بیمه ۷_Dept_One.sql"));

    const auto update = updatePrices(rows, inputs(""));
    ASSERT_TRUE(update);
    expectGolden(update->text, "tariff_update_prices.sql");
    EXPECT_EQ(update->exportName, QStringLiteral("Script_Update_بیمه ۷_Dept_One_عمومی.sql"));
}

// Blank or non-numeric boxes refuse the script before anything is written; an empty list, or
// one without a usable link code for the update, writes nothing.
TEST_P(ScriptsTest, TariffScriptsRefuseMissingInputsAndWriteNothingForNoRows) {
    const Rows rows = listedServices(db, {31});
    struct Case { TariffScriptInputs in; bool update; };
    const Case bad[] = {
        {{"", "3", "5000"}, false}, {{"7", " ", "5000"}, false}, {{"7", "3", "x"}, false},
        {{"", "3", ""}, true}, {{"7", "3 or 1=1", ""}, true},
    };
    for (const Case& c : bad) {
        try {
            c.update ? (void)updatePrices(rows, c.in) : (void)insertWithNewCodes(rows, c.in);
            ADD_FAILURE() << c.in.insurer.toStdString() << "/" << c.in.department.toStdString();
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), missingDefaultsMessage());
        }
    }
    EXPECT_FALSE(insertWithNewCodes({}, inputs()));
    EXPECT_FALSE(insertWithOwnCodes({}, inputs()));
    // Only short link codes listed: the file is written all the same, without a statement.
    const auto shortOnly = updatePrices(listedServices(db, {32}), inputs());
    ASSERT_TRUE(shortOnly);
    EXPECT_TRUE(shortOnly->text.empty());
    EXPECT_EQ(shortOnly->text.lines().first(), "-- use [Pezvan]");
    EXPECT_FALSE(shortOnly->text.lines().join('\n').contains("UPDATE"));
    EXPECT_FALSE(updatePrices({}, inputs()));
}

// The window's command: the notices, then the boxes checked before the question; a "no"
// writes nothing; a "yes" writes both copies and opens the copy's folder (INSERT) or names
// each file (UPDATE).
TEST_P(ScriptsTest, TariffCommandAsksBeforeWritingBothCopies) {
    const QString notice = QStringLiteral("  كليه فيلدها جهت فايل اسكريبت صحيح بايد مقدار داشته باشند ");
    QStringList asked;
    bool answer = false;
    auto ask = [&](const QString& q) { asked << q; return answer; };

    EXPECT_TRUE(writeTariffScript(db, TariffScriptKind::NewCodes, {31}, inputs(""), ask).isEmpty());
    EXPECT_EQ(host.messages, (QStringList{notice, missingDefaultsMessage()}));
    EXPECT_TRUE(asked.isEmpty());

    host.messages.clear();
    EXPECT_TRUE(writeTariffScript(db, TariffScriptKind::NewCodes, {31, 33}, inputs(), ask).isEmpty());
    EXPECT_EQ(asked, QStringList{QStringLiteral("  آيا فايل اسكريپت ايجاد درمانها  تهيه شود ؟  ")});
    EXPECT_TRUE(QDir(paths::exportFolder()).entryList({"*.sql"}).isEmpty());

    answer = true;
    const QStringList written = writeTariffScript(db, TariffScriptKind::NewCodes, {31, 33}, inputs(), ask);
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0], QDir(paths::exportFolder()).filePath("Script_Insert_7_3_5001_5002_2_Dept_One.sql"));
    EXPECT_EQ(written[1], QDir(copyDir.path()).filePath("Script_Insert_7_3_5001_5002_2_Dept_One.sql"));
    EXPECT_EQ(fileBytes(written[0]), fileBytes(written[1]));
    EXPECT_EQ(host.folders, QStringList{copyDir.path()});

    host.messages.clear();
    const QStringList updated = writeTariffScript(db, TariffScriptKind::UpdatePrices, {31, 32}, inputs(), ask);
    ASSERT_EQ(updated.size(), 2);
    EXPECT_EQ(host.messages.mid(2), (QStringList{QDir::toNativeSeparators(updated[0]),
                                                 QDir::toNativeSeparators(updated[1])}));
}

// An INSERT script runs as an operator would run it (statement by statement, no binding) into
// a fresh database, and the rows arrive with their texts, amounts, K units and flags intact.
TEST_P(ScriptsTest, InsertScriptRunsIntoAFreshDatabase) {
    const Rows rows = listedServices(db, {31, 32, 33});
    const auto script = insertWithOwnCodes(rows, inputs());
    ASSERT_TRUE(script);

    QTemporaryDir folder;
    const ConnectionParams p = test::freshParams(GetParam(), folder.path());
    {
        Database target;
        target.open(p);
        schema::migrate(target);   // a new installation, without this one's rows
        QSqlQuery q(target.handle());
        QString pending;
        for (const QString& line : QString::fromUtf8(script->text.bytes()).split("\r\n")) {
            if (line.startsWith("--") || line.isEmpty()) continue;
            pending += line + '\n';
            if (!line.endsWith(';')) continue;
            ASSERT_TRUE(q.exec(pending)) << pending.toStdString() << q.lastError().text().toStdString();
            pending.clear();
        }
        EXPECT_TRUE(pending.isEmpty());
        const char* cols = "code_darman, name_darman, code_ertebat, barcode, r_azad, r_takhfif, zarib_k, motakhases,"
                           " nazarsanji, code_bimeh, code_bakhsh, meghdar, radif";
        const Rows got = target.rows(QStringLiteral("SELECT %1 FROM darmanha WHERE code_darman IN (31,32,33)"
                                                    " ORDER BY code_darman").arg(cols));
        const Rows want = db.rows(QStringLiteral("SELECT %1 FROM darmanha WHERE code_darman IN (31,32,33)"
                                                 " ORDER BY code_darman").arg(cols));
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            for (const char* c : {"code_darman", "name_darman", "code_ertebat", "barcode", "code_bimeh",
                                  "code_bakhsh", "meghdar", "radif", "motakhases", "nazarsanji"})
                EXPECT_EQ(got[i].text(c), want[i].text(c)) << c;
            EXPECT_EQ(Money::fromVariant(got[i]["r_azad"]), Money::fromVariant(want[i]["r_azad"]));
            EXPECT_EQ(Money::fromVariant(got[i]["r_takhfif"]), Money::fromVariant(want[i]["r_takhfif"]));
            EXPECT_DOUBLE_EQ(got[i]["zarib_k"].toDouble(), want[i]["zarib_k"].toDouble());
        }
    }
    test::dropFresh(p);
}

// The visit update script: the listed lines in the list's order (an empty value as NULL),
// then the deletions this user made (not another user's, nor other kinds of audit rows).
TEST_P(ScriptsTest, VisitScriptMatchesItsGoldenFile) {
    month();
    db.exec("UPDATE morajeat SET code_pay=NULL WHERE code_morajeh=10");
    db.exec("INSERT INTO List_Del_Edit (code_user, code_system, code_amaliat, id_delete) VALUES"
            " (3,1,1,501),(8,1,1,502),(3,2,1,503),(3,1,2,504),(3,1,1,0),(3,1,1,505)");
    reception::admission::DeskView v = view();
    const auto s = visitUpdateScript(db, v.listFilter, reception::visit::orderText(v.listOrder), 3, QTime(9, 5, 7));
    ASSERT_TRUE(s);
    expectGolden(s->text, "visit_update.sql");
    EXPECT_EQ(s->exportName, "Script_Update_Morajeat_957.sql");
    EXPECT_EQ(s->copyName, "Script_Update_Morajeat957.sql");
}

// The menu command needs `admin`; it writes the two files (export folder, copy folder) and
// names each; an empty list writes nothing; a copy folder that cannot be written fails loudly.
TEST_P(ScriptsTest, VisitScriptCommandChecksRightAndWritesBothCopies) {
    month();
    const reception::admission::DeskMenuItem* item = reception::admission::findDeskMenuItem("N2");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->menu, reception::admission::deskmenus::AmaliatKhas);
    EXPECT_EQ(item->caption, QStringLiteral("ایجاد فایل اسکریپت اپ دیت"));
    reception::admission::DeskView v = view();

    item->run(v);
    EXPECT_EQ(host.messages, QStringList{QStringLiteral(" عدم مجوز ")});
    EXPECT_TRUE(QDir(paths::exportFolder()).entryList({"*.sql"}).isEmpty());
    EXPECT_EQ(landedOnLast, 0);

    state.Program_admin = true;
    host.messages.clear();
    item->run(v);
    ASSERT_EQ(host.messages.size(), 2);
    const QByteArray first = fileBytes(QDir::fromNativeSeparators(host.messages[0]));
    EXPECT_TRUE(host.messages[0].contains("Script_Update_Morajeat_"));
    EXPECT_TRUE(QDir::fromNativeSeparators(host.messages[1]).startsWith(copyDir.path()));
    EXPECT_TRUE(first.startsWith("-- use [Pezvan]\r\nBEGIN;\r\nUPDATE morajeat SET"));
    EXPECT_EQ(first, fileBytes(QDir::fromNativeSeparators(host.messages[1])));
    EXPECT_EQ(landedOnLast, 1) << "the script walked the list: it is left on its last line";

    host.messages.clear();
    v.listFilter.add("m.code_morajeh < 0");
    item->run(v);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(landedOnLast, 1) << "an empty list: nothing walked";

    reception::admission::DeskView all = view();
    qputenv("CLINIC_SCRIPT_COPY_FOLDER", QDir(copyDir.path()).filePath("missing/deeper").toUtf8());
    EXPECT_THROW(item->run(all), std::runtime_error);
}

}  // namespace
