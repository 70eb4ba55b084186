#include "core/db/RowVersion.h"
#include "core/module/NamedHooks.h"
#include "core/state/Paths.h"
#include "core/zip/ZipArchive.h"
#include "patients/documents/DocumentShelf.h"
#include "patients/documents/DocxFiles.h"
#include "patients/documents/FileNameCheck.h"
#include "patients/documents_ui/TF_List_File_Tozihat.h"
#include "patients/tests/PatientFixture.h"
#include "patients/registry_ui/RegistryMenu.h"
#include "patients/registry_ui/TF_Bimaran.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::documents;

namespace {

using clinic::patients::documents::Kind;   // the registry brings a Kind of its own

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// What a word processor leaves after the user typed: a package whose body says `words`.
void writeEdited(const QString& path, const QString& words) {
    zip::ZipWriter w(path);
    w.addBytes("[Content_Types].xml", "<Types/>");
    w.addBytes("word/document.xml", ("<w:document><w:body><w:p><w:r><w:t>" + words + "</w:t></w:r></w:p></w:body></w:document>").toUtf8());
    ASSERT_TRUE(w.commit());
}

class DocumentsTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        for (const char* r : {"ab_insert_darman", "ab_edit_darman", "ab_delete_darman"}) state.rights.insert(r, 1);
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}});
        setWorkingRoot(work.path());
        setOpener([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    void TearDown() override {
        setOpener({});
        setWorkingRoot({});
        DocumentsPanel::setDialogHooks({}, {});
        PatientTest::TearDown();
    }
    // A shelf whose questions are answered by `answer` and whose messages are kept.
    std::unique_ptr<DocumentShelf> shelf(const Kind& kind, Owner owner) {
        auto s = std::make_unique<DocumentShelf>(db, state, kind);
        s->setOwner(owner);
        s->inform = [this](const QString& t) { said << t; };
        s->ask = [this](const QString& t) {
            asked << t;
            return answer;
        };
        return s;
    }
    QByteArray stored(const Kind& kind, qint64 id) {
        return db.scalar("SELECT file_archive FROM " + kind.table + " WHERE id_archive = ?", {id}).toByteArray();
    }
    qint64 version(const Kind& kind, qint64 id) {
        return db.scalar("SELECT row_version FROM " + kind.table + " WHERE id_archive = ?", {id}).toLongLong();
    }
    QTemporaryDir work;
    QStringList opened, said, asked;
    bool answer = true;
};
CLINIC_ON_ENGINES(DocumentsTest);

// The whole cycle: a new template folder brings a blank Word document; Add stores it and opens
// its working copy; the word processor changes the copy; Save stores the new bytes.
TEST_P(DocumentsTest, BlankTemplateToWorkingCopyToSavedBytes) {
    auto s = shelf(patientDocuments(), {1, 0});
    const QString folder = s->templateFolder();
    EXPECT_EQ(folder, paths::programPath() + "_Bimaran_Tozihat/");
    ASSERT_EQ(s->templates(), QStringList{blankTemplateName()});
    EXPECT_TRUE(isDocxFile(folder + blankTemplateName()));

    const qint64 id = s->add(blankTemplateName());
    ASSERT_GT(id, 0);
    EXPECT_EQ(asked, QStringList{text::addQuestion() + "Blank.docx"});
    const Row row = db.first("SELECT code_bimar, name_archive, file_name, code_user_insert, insert_time, edit_time "
                             "FROM bimaran_tozihat WHERE id_archive = ?", {id});
    EXPECT_EQ(row.integer("code_bimar"), 1);
    EXPECT_EQ(row.text("name_archive"), "Ali Karimi");
    EXPECT_EQ(row.text("file_name"), "Blank.docx");
    EXPECT_EQ(row.integer("code_user_insert"), 3);
    EXPECT_FALSE(row.value("edit_time").isNull());
    EXPECT_EQ(stored(patientDocuments(), id), bytesOf(folder + "Blank.docx"));

    // The copy goes to this user's folder under the document's name, and to the desktop.
    const QString copy = work.path() + "/clinic-documents/_Bimaran_Tozihat/temp_" + QString::number(id) + "_1.docx";
    EXPECT_EQ(opened, QStringList{copy});
    EXPECT_EQ(s->pendingFile(), copy);
    EXPECT_FALSE(s->pendingChanged());

    writeEdited(copy, "history of the patient");
    const QByteArray edited = bytesOf(copy);
    EXPECT_TRUE(s->pendingChanged());
    ASSERT_TRUE(s->save());
    EXPECT_EQ(stored(patientDocuments(), id), edited);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(s->editing());
    const Row stamps = db.first("SELECT code_user_edit, edit_time FROM bimaran_tozihat WHERE id_archive = ?", {id});
    EXPECT_TRUE(stamps.value("code_user_edit").isNull()) << "the save stamps the time only";
    EXPECT_FALSE(stamps.value("edit_time").isNull());
    // Opening again writes the copy from the stored bytes.
    ASSERT_TRUE(s->open(id));
    EXPECT_EQ(bytesOf(copy), stored(patientDocuments(), id));
    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
}

// Save stores only a Word document: anything else is refused, nothing is written and the edit
// stays pending until the copy is a document again.
TEST_P(DocumentsTest, SaveRefusesWhatIsNoWordDocument) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> write;
    };
    const std::vector<Case> cases{
        {"plain text", [](const QString& p) { writeBytes(p, "just some typed words"); }},
        {"zip without the document part",
         [](const QString& p) {
             zip::ZipWriter w(p);
             w.addBytes("word/styles.xml", "<w:styles/>");
             w.commit();
         }},
        {"removed and typed as empty", [](const QString& p) { writeBytes(p, ""); }},
    };
    auto s = shelf(patientDocuments(), {1, 0});
    const qint64 id = s->add(blankTemplateName());
    const QByteArray before = stored(patientDocuments(), id);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        said.clear();
        c.write(s->pendingFile());
        EXPECT_FALSE(s->save());
        EXPECT_EQ(said, QStringList{text::notDocx()});
        EXPECT_TRUE(s->editing());
        EXPECT_TRUE(QFileInfo::exists(s->pendingFile()));
        EXPECT_EQ(stored(patientDocuments(), id), before);
    }
    writeEdited(s->pendingFile(), "fixed");
    const QByteArray fixed = bytesOf(s->pendingFile());
    EXPECT_TRUE(s->save());
    EXPECT_EQ(stored(patientDocuments(), id), fixed);
    EXPECT_FALSE(s->editing());
}

// A copy the word processor still holds is stored and stays pending; each later Save stores it
// again; once released, Save ends the edit.
TEST_P(DocumentsTest, HeldCopyStaysPendingAcrossSaves) {
    auto s = shelf(patientDocuments(), {1, 0});
    const qint64 id = s->add(blankTemplateName());
    const QString copy = s->pendingFile();
    const QString lock = QFileInfo(copy).dir().filePath(".~lock." + QFileInfo(copy).fileName() + "#");
    writeBytes(lock, "held");
    for (const char* words : {"first draft", "second draft"}) {
        writeEdited(copy, words);
        ASSERT_TRUE(s->save());
        EXPECT_EQ(stored(patientDocuments(), id), bytesOf(copy));
        EXPECT_TRUE(s->editing());
        EXPECT_FALSE(s->pendingChanged());
    }
    QFile::remove(lock);
    ASSERT_TRUE(s->save());
    EXPECT_FALSE(s->editing());
    EXPECT_FALSE(QFileInfo::exists(copy));
}

// Leaving an edit asks only when the copy changed; "no" keeps the copy and the edit.
TEST_P(DocumentsTest, DiscardAsksOnlyForChangedCopies) {
    auto s = shelf(patientDocuments(), {1, 0});
    const qint64 id = s->add(blankTemplateName());
    asked.clear();
    EXPECT_TRUE(s->discard());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(s->editing());

    ASSERT_TRUE(s->open(id));
    const QString copy = s->pendingFile();
    writeEdited(copy, "unsaved words");
    answer = false;
    EXPECT_FALSE(s->discard());
    EXPECT_EQ(asked, QStringList{text::discardQuestion()});
    EXPECT_TRUE(s->editing());
    EXPECT_TRUE(QFileInfo::exists(copy));

    answer = true;
    EXPECT_TRUE(s->discard());
    EXPECT_FALSE(s->editing());
    EXPECT_FALSE(QFileInfo::exists(copy));
    // The document added and then left keeps the template's bytes.
    EXPECT_EQ(stored(patientDocuments(), id), bytesOf(s->templateFolder() + blankTemplateName()));
}

// Each command's right: refused with " عدم مجوز " and nothing changed; Save needs edit or insert.
TEST_P(DocumentsTest, RightsOfTheCommands) {
    auto s = shelf(patientDocuments(), {1, 0});
    const qint64 id = s->add(blankTemplateName());
    writeEdited(s->pendingFile(), "words");
    const QByteArray before = stored(patientDocuments(), id);

    state.rights.remove("ab_edit_darman");
    said.clear();
    EXPECT_TRUE(s->save());   // the insert right is enough
    const QByteArray saved = stored(patientDocuments(), id);
    EXPECT_NE(saved, before);
    ASSERT_TRUE(s->open(id));
    writeEdited(s->pendingFile(), "more words");
    state.rights.remove("ab_insert_darman");
    EXPECT_FALSE(s->save());
    EXPECT_EQ(said, QStringList{text::noRight()});
    EXPECT_EQ(stored(patientDocuments(), id), saved);
    EXPECT_TRUE(s->editing());
    s->discard();

    said.clear();
    EXPECT_EQ(s->add(blankTemplateName()), 0);
    EXPECT_EQ(said, QStringList{text::noRight()});

    state.rights.remove("ab_delete_darman");
    said.clear();
    EXPECT_FALSE(s->remove(id, version(patientDocuments(), id)));
    EXPECT_EQ(said, QStringList{text::noRight()});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM bimaran_tozihat").toInt(), 1);

    // Delete asks and takes only the owner's document.
    state.rights.insert("ab_delete_darman", 1);
    auto other = shelf(patientDocuments(), {2, 0});
    EXPECT_FALSE(other->remove(id, version(patientDocuments(), id)));
    answer = false;
    EXPECT_FALSE(s->remove(id, version(patientDocuments(), id)));
    answer = true;
    EXPECT_TRUE(s->remove(id, version(patientDocuments(), id)));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM bimaran_tozihat").toInt(), 0);
}

// Two workstations on one document (patient's and visit's): a save or a delete over the
// other's later save is refused with the stale-row message and the other's bytes stay; a save
// over the other's delete stores nothing.
TEST_P(DocumentsTest, SaveAndDeleteOverAnotherWorkstationsLaterChangeAreRefused) {
    auto second = openSecond();
    for (const Kind* kind : {&patientDocuments(), &visitDocuments()}) {
        const std::string name = kind->table.toStdString();
        auto mine = shelf(*kind, {1, 70});
        DocumentShelf theirs(*second, state, *kind);
        theirs.setOwner({1, 70});
        theirs.ask = [](const QString&) { return true; };
        const qint64 id = mine->add(blankTemplateName());
        const qint64 listed = mine->rows().back().version;
        // Both work on the one working-copy path of this machine, one after the other.
        ASSERT_TRUE(theirs.open(id)) << name;
        writeEdited(theirs.pendingFile(), "theirs");
        const QByteArray theirBytes = bytesOf(theirs.pendingFile());
        ASSERT_TRUE(theirs.save()) << name;

        said.clear();
        writeEdited(mine->pendingFile(), "mine");
        EXPECT_FALSE(mine->save()) << name;
        EXPECT_EQ(stored(*kind, id), theirBytes) << name;
        EXPECT_FALSE(mine->editing()) << name;
        EXPECT_FALSE(mine->remove(id, listed)) << name;
        EXPECT_EQ(said, QStringList(2, rowversion::staleMessage())) << name;
        EXPECT_EQ(mine->rows().size(), 1u) << name;

        ASSERT_TRUE(mine->open(id)) << name;
        ASSERT_TRUE(theirs.remove(id, version(*kind, id))) << name;
        said.clear();
        writeEdited(mine->pendingFile(), "mine again");
        EXPECT_FALSE(mine->save()) << name;
        EXPECT_EQ(said, QStringList{rowversion::staleMessage()}) << name;
        EXPECT_TRUE(mine->rows().empty()) << name;
    }
}

// A visit's documents belong to the visit: their copy carries visit and patient, and rows of
// another visit of the same patient are not listed.
TEST_P(DocumentsTest, VisitDocumentsAreKeptPerVisit) {
    auto first = shelf(visitDocuments(), {1, 70});
    auto second = shelf(visitDocuments(), {1, 71});
    const qint64 id = first->add(blankTemplateName());
    EXPECT_EQ(QFileInfo(first->pendingFile()).fileName(), "temp__" + QString::number(id) + "_70_1.docx");
    EXPECT_EQ(first->templateFolder(), paths::programPath() + "_Morajeat_Tozihat/");
    first->discard();
    EXPECT_EQ(first->rows().size(), 1u);
    EXPECT_TRUE(second->rows().empty());
    EXPECT_FALSE(second->open(id));
    const Row row = db.first("SELECT code_archive, code_bimar, name_archive FROM morajeat_tozihat WHERE id_archive = ?", {id});
    EXPECT_EQ(row.integer("code_archive"), 70);
    EXPECT_EQ(row.integer("code_bimar"), 1);
    EXPECT_EQ(row.text("name_archive"), "Ali Karimi");
}

// The template list holds the .docx files whose names before the ending contain the text, in
// any letter case.
TEST(DocumentFiles, TemplateListFiltersByNameAndKind) {
    QTemporaryDir dir;
    for (const char* n : {"Report_A.DOCX", "report_b.docx", "Letter.docx", "report.doc", "report.txt", ".~lock.report_b.docx#"})
        writeBytes(dir.filePath(n), "x");
    const struct {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"", {"Letter.docx", "Report_A.DOCX", "report_b.docx"}},
        {"REPORT", {"Report_A.DOCX", "report_b.docx"}},
        {"_b", {"report_b.docx"}},
        {"none", {}},
        // The mask is "*" + text + "*.DOCX": the text stands before the ending.
        {"docx", {}},
        {"r.", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(templateFiles(dir.path(), c.text), c.expected) << c.text;
    // An existing folder gets no blank document; a new one does.
    ensureTemplateFolder(dir.path());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(blankTemplateName())));
    ensureTemplateFolder(dir.filePath("new"));
    EXPECT_TRUE(isDocxFile(dir.filePath("new/" + blankTemplateName())));
}

TEST(DocumentFiles, ValidFileNames) {
    const struct {
        QString name;
        bool valid;
    } cases[] = {
        {"report.v2.docx", true}, {QString::fromUtf8("گزارش"), true}, {"", false},  {"name.", false},
        {"name ", false},         {"what?.docx", false},             {"a/b", false}, {"a\\b", false},
        {"a:b", false},           {"a*b", false},                    {"a\"b", false}, {"a<b", false},
        {"a>b", false},           {"a|b", false},                    {QString("a") + QChar(9) + "b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Is_Valid_File_Name(c.name), c.valid) << c.name.toStdString();
}

// The visit window: with the automatic search on, the handed-over link code narrows the
// template list; an empty code leaves it whole; ticking the box and closing stores the setting.
TEST_P(DocumentsTest, VisitWindowSearchesByLinkCodeAndStoresTheSetting) {
    const QString folder = shelf(visitDocuments(), {1, 70})->templateFolder();
    for (const char* n : {"K101_sono.docx", "K102_echo.docx"}) writeBytes(folder + n, "x");
    const struct {
        int autoSearch;
        QString code;
        QStringList expected;
    } cases[] = {
        {1, "k101", {"K101_sono.docx"}},
        {1, "", {"Blank.docx", "K101_sono.docx", "K102_echo.docx"}},
        {0, "k101", {"Blank.docx", "K101_sono.docx", "K102_echo.docx"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " " + std::to_string(c.autoSearch));
        setting("setting", "auto_search_file_tozihat_paziresh", c.autoSearch);
        state.patients.File_Tozihat_Jostejo = c.code;
        TF_List_File_Tozihat w(state, 70, 1);
        w.show();
        QStringList shown;
        for (int i = 0; i < w.panel()->templateList()->count(); ++i) shown << w.panel()->templateList()->item(i)->text();
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(w.panel()->templateList()->currentRow(), 0);
        // Entering the search box empties it and shows every template again.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(w.panel()->searchBox(), &in);
        EXPECT_TRUE(w.panel()->searchBox()->text().isEmpty());
        EXPECT_EQ(w.panel()->templateList()->count(), 3);
        w.reject();
    }
    setting("setting", "auto_search_file_tozihat_paziresh", 0);
    {
        TF_List_File_Tozihat w(state, 70, 1);
        w.show();
        w.autoSearchBox()->setChecked(true);
        w.reject();
    }
    EXPECT_EQ(db.scalar("SELECT auto_search_file_tozihat_paziresh FROM setting").toInt(), 1);
    EXPECT_TRUE(modules::hasHook("TF_List_File_Tozihat"));
}

// Moving to another document while a changed copy is pending asks; "no" keeps the row and the
// edit, and the window does not close over it.
TEST_P(DocumentsTest, PanelKeepsAChangedEditWhenTheUserSaysNo) {
    DocumentsPanel::setDialogHooks([this](const QString& t) { said << t; },
                                   [this](const QString& t) {
                                       asked << t;
                                       return answer;
                                   });
    auto s = shelf(visitDocuments(), {1, 70});
    answer = true;
    s->add(blankTemplateName());
    s->discard();
    s->add(blankTemplateName());
    s->discard();
    TF_List_File_Tozihat w(state, 70, 1);
    w.show();
    QTableWidget* grid = w.panel()->documentsGrid();
    ASSERT_EQ(grid->rowCount(), 2);
    grid->setCurrentCell(0, 0);
    w.panel()->editCurrent();
    ASSERT_TRUE(w.panel()->shelf().editing());
    writeEdited(w.panel()->shelf().pendingFile(), "typed");
    answer = false;
    asked.clear();
    grid->setCurrentCell(1, 0);
    EXPECT_EQ(asked, QStringList{text::discardQuestion()});
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_TRUE(w.panel()->shelf().editing());
    w.reject();
    EXPECT_TRUE(w.isVisible());
    w.panel()->saveEdit();
    EXPECT_FALSE(w.panel()->shelf().editing());
    w.reject();
    EXPECT_FALSE(w.isVisible());
}

}  // namespace

namespace {

// The registry's page shows the window's current patient each time it shows; going to another
// patient with a changed copy pending asks, and "no" stores the copy rather than lose it.
// On the registry's documents page F5 to F9 are the page's commands: the registry's own
// record commands, which carry the same keys, do not take them there.
TEST_P(DocumentsTest, RegistryDocumentsPageAnswersItsOwnKeys) {
    DocumentsPanel::setDialogHooks([this](const QString& t) { said << t; },
                                   [this](const QString& t) {
                                       asked << t;
                                       return answer;
                                   });
    TF_Bimaran::setDialogHooks([this](const QString& t) { said << t; }, [](const QString&) { return false; });
    struct Unhook { ~Unhook() { TF_Bimaran::setDialogHooks({}, {}); } } unhook;
    state.Code_Bimar_Entekhabi = 1;
    TF_Bimaran w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* pages = w.findChild<QTabWidget*>("PageControl");
    int docs = -1;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == QString::fromUtf8("[ توضيحات ]")) docs = i;
    ASSERT_GE(docs, 0);
    pages->setCurrentIndex(docs);
    auto* panel = w.findChild<DocumentsPanel*>();
    ASSERT_NE(panel, nullptr);
    panel->templateList()->setCurrentRow(0);
    // A click on the tab leaves the caret in the search panel above the pages: F5 there is
    // the page's too while the page is current.
    auto* nameBox = w.findChild<QLineEdit*>("E_name");
    nameBox->setFocus();
    answer = false;
    QTest::keyClick(nameBox, Qt::Key_F5);
    ASSERT_EQ(asked.size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(asked[0].startsWith(QString::fromUtf8(" آيا فايل جديد اضافه شود ؟ "))) << asked[0].toStdString();
    answer = true;
    panel->templateList()->setFocus();
    QTest::keyClick(panel->templateList(), Qt::Key_F5);
    ASSERT_EQ(panel->documentsGrid()->rowCount(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(panel->shelf().editing());
    EXPECT_EQ(opened.size(), 1);
    QTest::keyClick(panel->templateList(), Qt::Key_F9);
    EXPECT_FALSE(panel->shelf().editing());
    panel->documentsGrid()->setFocus();
    QTest::keyClick(panel->documentsGrid(), Qt::Key_F7);
    EXPECT_TRUE(panel->shelf().editing());
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(pages->currentIndex(), docs) << "the registry did not start a patient of its own";
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM bimaran").toInt(), 2);
    QTest::keyClick(panel->documentsGrid(), Qt::Key_F9);

    // Back on the list the keys are the registry's again.
    pages->setCurrentIndex(0);
    for (QAction* a : w.actions()) {
        if (a->objectName() == "N_Add_Patient") { EXPECT_EQ(a->shortcut(), QKeySequence(Qt::Key_F5)); }
    }
    const qsizetype askedBefore = asked.size();
    nameBox->setFocus();
    QTest::keyClick(nameBox, Qt::Key_F5);
    EXPECT_EQ(asked.size(), askedBefore) << "the hidden page does not take the key";
}

TEST_P(DocumentsTest, RegistryPageFollowsTheCurrentPatient) {
    DocumentsPanel::setDialogHooks([this](const QString& t) { said << t; },
                                   [this](const QString& t) {
                                       asked << t;
                                       return answer;
                                   });
    qint64 current = 1;
    const patients::RegistryPage* page = nullptr;
    const auto pages = registryPages();
    for (const auto& p : pages)
        if (p.name == "TabSheet_Tozihat_Bimaran") page = &p;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->caption, QString::fromUtf8("[ توضيحات ]"));
    std::unique_ptr<QWidget> w(page->make(state, [&current] { return current; }));
    w->show();
    auto* panel = w->findChild<DocumentsPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(w->findChild<QLabel*>("DBT_famil")->text(), "Karimi");
    panel->templateList()->setCurrentRow(0);
    panel->addSelected();
    ASSERT_EQ(panel->documentsGrid()->rowCount(), 1);
    ASSERT_TRUE(panel->shelf().editing());
    const qint64 id = panel->shelf().pendingId();
    writeEdited(panel->shelf().pendingFile(), "kept words");
    const QByteArray edited = bytesOf(panel->shelf().pendingFile());

    w->hide();
    current = 2;
    answer = false;
    asked.clear();
    w->show();
    EXPECT_EQ(asked, QStringList{text::discardQuestion()});
    EXPECT_EQ(stored(patientDocuments(), id), edited);
    EXPECT_FALSE(panel->shelf().editing());
    EXPECT_EQ(panel->documentsGrid()->rowCount(), 0);
    EXPECT_EQ(w->findChild<QLabel*>("DBT_famil")->text(), "Ahmadi");
}

}  // namespace
