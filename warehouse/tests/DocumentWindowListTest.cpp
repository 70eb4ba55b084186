#include "core/tests/RecordingReportHost.h"
#include "accounts/parties_ui/PartyWindows.h"
#include "core/module/NamedHooks.h"
#include "core/display/DateBox.h"
#include "warehouse/doc_search_ui/DocumentListTab.h"
#include "warehouse/documents_ui/TF_Anbar.h"
#include "warehouse/tests/DocumentFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableWidget>

using namespace clinic;
using namespace clinic::warehouse;
using warehouse::DocumentListTab;
using warehouse::TF_Anbar;

namespace {

class DocumentWindowListTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        warehouse::DocumentStore s(db, state);
        for (const char* day : {"1405/02/01", "1405/02/10"}) {
            const qint64 id = s.addHeader(2, "0013", 1).id;
            s.appendLine(id, line(101, 0, 2, 2000));
            warehouse::HeaderValues v;
            v.tarikh = day;
            v.codeAnbar = 1;
            v.codeTafzil = "0013";
            v.sharh = "sale";
            s.saveHeader(id, v);
            sales << id;
        }
        state.warehouse.Code_Noa_Anbar_Jari = 2;
        state.warehouse.ID_Anbar_Hdr_Jari = 0;
    }
    QAction* action(TF_Anbar& w, const char* name) {
        QAction* a = w.commandsMenu()->findChild<QAction*>(name);
        if (!a)
            for (QMenu* m : w.commandsMenu()->findChildren<QMenu*>())
                if ((a = m->findChild<QAction*>(name))) break;
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QList<qint64> sales;
    QStringList told;
    test::RecordingReportHost host;
};

TEST_P(DocumentWindowListTest, TheListTabFindsMovesToAndPrintsTheKindsDocuments) {
    TF_Anbar w(state);
    w.tell = [this](const QString& t) { told << t; };
    auto* list = w.listTab()->findChild<DocumentListTab*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->DBG_Anbar_Hdr->rowCount(), 2);
    EXPECT_EQ(list->totals().kol, Money::whole(8000));

    list->E_Az_Tarikh->setText("1405/02/10");
    list->BB_Search->click();
    ASSERT_EQ(list->DBG_Anbar_Hdr->rowCount(), 1);
    list->DBG_Anbar_Hdr->setCurrentCell(0, 2);
    emit list->DBG_Anbar_Hdr->currentCellChanged(0, 2, -1, -1);
    EXPECT_EQ(w.currentDocumentId(), sales[1]);

    // The sale prints its quantities out, on A4 with a preview and on 8 cm at once.
    w.findChild<QPushButton*>("BB_Print")->click();
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains("class=\"qout\""));
    EXPECT_FALSE(host.previews[0].html.contains("class=\"qin\""));
    action(w, "N_Print_8_Sant")->trigger();
    w.findChild<QPushButton*>("BB_Print_Ghabz")->click();
    EXPECT_EQ(host.prints.size(), 2);
    EXPECT_EQ(action(w, "N_Factor_3_Show")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F3));

    // Column layouts are saved by administrators only.
    action(w, "N_Save_Hdr_Layout")->trigger();
    EXPECT_EQ(told.last(), QStringLiteral(" عدم مجوز "));
    state.Program_admin = true;
    action(w, "N_Save_Itm_Layout")->trigger();
    EXPECT_EQ(told.last(), QStringLiteral(". ذخيره گرديد "));

    // A document added on the detail tab is listed when the list is shown again.
    w.showDetailTab();
    warehouse::DocumentStore(db, state).addHeader(2, "0013", 1);
    w.tabs()->setCurrentWidget(w.listTab());
    EXPECT_EQ(list->DBG_Anbar_Hdr->rowCount(), 2);   // dated the working date, which the box asks for
    EXPECT_EQ(list->DBG_Anbar_Hdr->currentRow(), 0);

    // Cancel of the search lists the whole kind again.
    list->BB_Cancel_Search->click();
    EXPECT_EQ(list->DBG_Anbar_Hdr->rowCount(), 3);
    EXPECT_TRUE(list->E_Az_Tarikh->text().isEmpty());
    // The detail tab's Cancel is the same operation: it clears the boxes too.
    list->E_Sharh->setText("sale");
    w.ask = [](const QString&) { return true; };
    w.editDocument();
    auto* cancel = w.findChild<QPushButton*>("BB_Cancel");
    ASSERT_TRUE(cancel->isEnabled());
    cancel->click();
    EXPECT_TRUE(list->E_Sharh->text().isEmpty());
    // "No" to the save question on leaving the document for the list is that Cancel too. The
    // list tab is still in front, so the document is shown first for the list to be left for.
    list->E_Sharh->setText("sale");
    w.showDetailTab();
    w.editDocument();
    w.ask = [](const QString& q) { return q != QStringLiteral(" آيا مورد ذخيره شود ؟ "); };
    w.tabs()->setCurrentWidget(w.listTab());
    EXPECT_TRUE(list->E_Sharh->text().isEmpty());
}

CLINIC_ON_ENGINES(DocumentWindowListTest);

// The list's current row is the document the window shows: a title sort keeps it current
// wherever it moves, and a search makes its first row the window's document.
TEST_P(DocumentWindowListTest, TheListsCurrentRowIsTheDocumentTheWindowShows) {
    TF_Anbar w(state);
    auto* list = w.listTab()->findChild<DocumentListTab*>();
    ASSERT_NE(list, nullptr);
    QTableWidget* grid = list->DBG_Anbar_Hdr;
    ASSERT_EQ(grid->rowCount(), 2);
    auto listedAt = [&](int row) { return row < 0 ? qint64(0) : list->rows()[size_t(row)].integer("ID_Anbar_Hdr"); };
    const int first = listedAt(0) == sales[0] ? 0 : 1;
    grid->setCurrentCell(first, 2);
    ASSERT_EQ(w.currentDocumentId(), sales[0]);
    for (const char* click : {"ascending", "descending"}) {
        emit grid->horizontalHeader()->sectionClicked(2);
        EXPECT_EQ(listedAt(grid->currentRow()), sales[0]) << click;
    }
    // A search replaces the window's list: its first document is the one shown and current.
    list->E_Az_Tarikh->setText("1405/02/10");
    list->BB_Search->click();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(w.currentDocumentId(), sales[1]);
}



// The documents a list holds, in its order, and its footer's count and grand total.
struct Listed {
    std::vector<qint64> ids;
    int count = 0;
    Money kol;
    qint64 current = 0;   // the document of the list's current row (0: none)
};
Listed listed(DocumentListTab& list) {
    Listed out;
    for (const Row& r : list.rows()) out.ids.push_back(r.integer("ID_Anbar_Hdr"));
    out.count = list.totals().count;
    out.kol = list.totals().kol;
    const int row = list.DBG_Anbar_Hdr->currentRow();
    if (row >= 0 && row < int(out.ids.size())) out.current = out.ids[size_t(row)];
    return out;
}

// F6 on the list tab deletes the window's document: the list is read again under its search,
// without the document, on its neighbour, its footer counting the rows it shows.
TEST_P(DocumentWindowListTest, ADocumentDeletedFromTheListLeavesTheListAndItsFooter) {
    warehouse::DocumentStore s(db, state);
    const qint64 third = s.addHeader(2, "0013", 1).id;
    s.appendLine(third, line(102, 0, 1, 800));
    warehouse::HeaderValues v;
    v.tarikh = "1405/02/20";
    v.codeAnbar = 1;
    v.codeTafzil = "0013";
    s.saveHeader(third, v);
    TF_Anbar w(state);
    w.ask = [](const QString&) { return true; };
    w.tell = [this](const QString& t) { told << t; };
    auto* list = w.listTab()->findChild<DocumentListTab*>();
    ASSERT_NE(list, nullptr);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.tabs()->setCurrentWidget(w.listTab());
    ASSERT_EQ(listed(*list).ids, (std::vector<qint64>{sales[0], sales[1], third}));
    ASSERT_EQ(listed(*list).kol, Money::whole(8800));

    // The whole kind listed: the middle one goes, the one before it takes its place.
    list->DBG_Anbar_Hdr->setCurrentCell(1, 0);
    ASSERT_EQ(w.currentDocumentId(), sales[1]);
    action(w, "N_Del")->trigger();
    ASSERT_EQ(told.value(told.size() - 1), QStringLiteral(" مورد حذف شد "));
    Listed after = listed(*list);
    EXPECT_EQ(after.ids, (std::vector<qint64>{sales[0], third}));
    EXPECT_EQ(after.count, 2);
    EXPECT_EQ(after.kol, Money::whole(4800));
    EXPECT_EQ(after.current, sales[0]);
    EXPECT_EQ(w.currentDocumentId(), sales[0]);
    EXPECT_EQ(list->DBG_Anbar_Hdr->rowCount(), 2);

    // Inside a search the list stays the search's; the first one deleted, the next takes its place.
    list->E_Sharh->setText("sale");
    list->BB_Search->click();
    ASSERT_EQ(listed(*list).ids, std::vector<qint64>{sales[0]});
    list->E_Sharh->clear();
    list->E_Az_Tarikh->setText("1405/02/01");
    list->E_Ta_Tarikh->setText("1405/02/20");
    list->BB_Search->click();
    ASSERT_EQ(listed(*list).ids, (std::vector<qint64>{sales[0], third}));
    list->E_Az_Tarikh->setText("1405/02/20");   // typed, not searched: the list keeps its conditions
    list->DBG_Anbar_Hdr->setCurrentCell(0, 0);
    QTest::keyClick(list->DBG_Anbar_Hdr, Qt::Key_F6);
    after = listed(*list);
    EXPECT_EQ(after.ids, std::vector<qint64>{third});
    EXPECT_EQ(after.count, 1);
    EXPECT_EQ(after.kol, Money::whole(800));
    EXPECT_EQ(after.current, third);
    EXPECT_EQ(w.currentDocumentId(), third);
}

// A search replaces the window's list: the first document found is the window's, and the
// navigator walks the found ones only, until the search is cancelled.
TEST_P(DocumentWindowListTest, ASearchIsTheListTheNavigatorWalks) {
    warehouse::DocumentStore s(db, state);
    const qint64 third = s.addHeader(2, "0013", 1).id;
    s.appendLine(third, line(102, 0, 1, 800));
    warehouse::HeaderValues v;
    v.tarikh = "1405/02/20";
    v.codeAnbar = 1;
    v.codeTafzil = "0013";
    s.saveHeader(third, v);
    TF_Anbar w(state);
    w.ask = [](const QString&) { return true; };
    auto* list = w.listTab()->findChild<DocumentListTab*>();
    ASSERT_NE(list, nullptr);
    auto nav = [&](const char* name) { w.findChild<QPushButton*>(name)->click(); };
    ASSERT_EQ(w.currentDocumentId(), third);
    w.tabs()->setCurrentWidget(w.listTab());

    list->E_Az_Tarikh->setText("1405/02/10");
    list->E_Ta_Tarikh->setText("1405/02/20");
    list->BB_Search->click();
    EXPECT_EQ(w.currentDocumentId(), sales[1]) << "the first found";
    EXPECT_EQ(listed(*list).current, sales[1]);
    EXPECT_EQ(w.documentIds(), (std::vector<qint64>{sales[1], third}));
    nav("Nav_Next");
    EXPECT_EQ(w.currentDocumentId(), third);
    EXPECT_EQ(listed(*list).current, third) << "the list follows the navigator";
    nav("Nav_Next");
    EXPECT_EQ(w.currentDocumentId(), third);
    nav("Nav_First");
    EXPECT_EQ(w.currentDocumentId(), sales[1]);
    nav("Nav_Prior");
    EXPECT_EQ(w.currentDocumentId(), sales[1]) << "sales[0] is not among the found";

    // A search that finds nothing leaves the window without a document.
    list->E_Az_Tarikh->setText("1405/03/01");
    list->E_Ta_Tarikh->clear();
    list->BB_Search->click();
    EXPECT_EQ(w.currentDocumentId(), 0);
    EXPECT_TRUE(w.documentIds().empty());

    // Cancelling the search gives the whole kind back.
    list->BB_Cancel_Search->click();
    EXPECT_EQ(w.documentIds(), (std::vector<qint64>{sales[0], sales[1], third}));
    EXPECT_EQ(w.currentDocumentId(), third);
}

// Enter in a box of the window belongs to the box: the number box searches, and no button of
// the window (the party picker's "...", which the dialog made its default) is pressed with it.
TEST_P(DocumentWindowListTest, EnterInTheNumberBoxSearchesWithoutOpeningThePartyPicker) {
    int pickerOpened = 0;
    modules::setHook("TF_Moshtari_Kholase", [&pickerOpened](AppState&, const QVariantList&) {
        ++pickerOpened;
        return QVariant();
    });
    {
        TF_Anbar w(state);
        auto* list = w.listTab()->findChild<DocumentListTab*>();
        ASSERT_NE(list, nullptr);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.tabs()->setCurrentWidget(w.listTab());
        list->E_Num_Anbar_Hdr->setFocus();
        list->E_Num_Anbar_Hdr->setText("1");
        QTest::keyClick(list->E_Num_Anbar_Hdr, Qt::Key_Return);
        EXPECT_EQ(listed(*list).ids, std::vector<qint64>{sales[0]});
        EXPECT_EQ(pickerOpened, 0);
        EXPECT_TRUE(w.isVisible());
    }
    accounts::registerPartyWindows();
}

// The list tab's store box offers the stores the user may pick, as the document's own does.
TEST_P(DocumentWindowListTest, TheListsStoreBoxFollowsTheUsersStoreRestriction) {
    auto names = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    const struct {
        const char* restriction;
        QStringList stores;
    } cases[] = {
        {"", {"", "انبار مرکزی", "store two", "store three"}},
        {"1,3", {"", "انبار مرکزی", "store three"}},
        {"1 or 1=1", {""}},   // a damaged restriction lets no store through
    };
    for (const auto& c : cases) {
        state.rights.insert("restricted_code_anbarha", QString::fromLatin1(c.restriction));
        TF_Anbar w(state);
        auto* list = w.listTab()->findChild<DocumentListTab*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(names(list->CB_Anbar), c.stores) << c.restriction;
        EXPECT_EQ(names(list->CB_Anbar), names(w.findChild<QComboBox*>("DBLCB_Anbar"))) << c.restriction;
    }
}

// The A4 print shows the centre's signature in the window as it puts it on the page, and
// shows none when none is stored.
TEST_P(DocumentWindowListTest, TheA4PrintShowsTheSignatureInTheWindow) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    TF_Anbar w(state);
    auto* list = w.listTab()->findChild<DocumentListTab*>();
    list->DBG_Anbar_Hdr->setCurrentCell(0, 2);
    emit list->DBG_Anbar_Hdr->currentCellChanged(0, 2, -1, -1);
    auto* signature = w.findChild<QLabel*>("Image_Emza_Dijital");
    ASSERT_NE(signature, nullptr);
    for (const bool stored : {true, false}) {
        db.execute("update setting set Emza_Dijital = ?", {stored ? QByteArray("header") + jpeg : QVariant(QMetaType::fromType<QByteArray>())});
        w.findChild<QPushButton*>("BB_Print")->click();
        EXPECT_EQ(signature->isVisibleTo(&w), stored) << stored;
        EXPECT_EQ(signature->pixmap().isNull(), !stored) << stored;
    }
}

}  // namespace

