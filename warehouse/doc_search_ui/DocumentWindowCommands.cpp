#include "warehouse/doc_search_ui/DocumentWindowCommands.h"
#include "core/grid/ColumnLayout.h"
#include "warehouse/doc_print/DocumentPrints.h"
#include "warehouse/doc_print/SignaturePicture.h"
#include "warehouse/doc_search_ui/DocumentListTab.h"
#include "warehouse/documents_ui/TF_Anbar.h"

#include <functional>
#include <memory>

#include <QBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::warehouse {

namespace {
QString itemsLayoutName(int direction) { return QStringLiteral("Anbar_Itm_%1").arg(direction); }
QString headersLayoutName(int direction) { return QStringLiteral("Anbar_Hdr_%1").arg(direction); }

// Runs a print of the saved current document; without one there is nothing to print.
void printCurrent(TF_Anbar& w, const std::function<void(Database&, qint64, int)>& print) {
    const qint64 id = w.currentDocumentId();
    if (id > 0) print(w.db(), id, w.direction());
}

// The centre's signature beside the print buttons, as the A4 print is about to carry it:
// the user sees which signature goes on the page; none stored, none shown.
void showSignature(TF_Anbar& w, QLabel* picture) {
    const QImage image = QImage::fromData(Load_Emza_Dijital(w.db()), "JPEG");
    if (image.isNull()) {
        picture->clear();
        picture->hide();
        return;
    }
    picture->setPixmap(QPixmap::fromImage(image.scaled(120, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    picture->show();
}

void addPrintCommands(TF_Anbar& w) {
    auto* a4 = new QPushButton(QStringLiteral("چاپ"), &w);
    a4->setObjectName("BB_Print");
    a4->setAutoDefault(false);
    auto* receipt = new QPushButton(QStringLiteral("چاپ قبض  (Alt+P)"), &w);
    receipt->setObjectName("BB_Print_Ghabz");
    receipt->setAutoDefault(false);
    auto* signature = new QLabel(&w);
    signature->setObjectName("Image_Emza_Dijital");
    signature->hide();
    w.printButtons()->addWidget(a4);
    w.printButtons()->addWidget(receipt);
    w.printButtons()->addWidget(signature);
    QObject::connect(a4, &QPushButton::clicked, &w, [&w, signature] {
        showSignature(w, signature);
        printCurrent(w, printDocumentA4);
    });
    QObject::connect(receipt, &QPushButton::clicked, &w, [&w] { printCurrent(w, printDocumentReceipt); });

    QMenu* prints = w.commandsMenu()->addMenu(QStringLiteral("چاپ"));
    prints->setObjectName("N_Print");
    for (int n = 1; n <= FactorTemplateCount; ++n) {
        QMenu* item = prints->addMenu(QString::number(n));
        const struct {
            const char* caption;
            TemplateCommand command;
        } entries[] = {{"Show", TemplateCommand::Show}, {"Design", TemplateCommand::Design},
                       {"Target", TemplateCommand::Target}};
        for (const auto& e : entries) {
            QAction* a = item->addAction(QString::fromLatin1(e.caption));
            a->setObjectName(QStringLiteral("N_Factor_%1_%2").arg(n).arg(QString::fromLatin1(e.caption)));
            if (e.command == TemplateCommand::Show) a->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_F1 + n - 1)));
            const TemplateCommand command = e.command;
            QObject::connect(a, &QAction::triggered, &w, [&w, n, command] {
                if (command == TemplateCommand::Target) {
                    runFactorTemplate(w.db(), 0, w.direction(), n, command);
                    return;
                }
                printCurrent(w, [n, command](Database& db, qint64 id, int direction) {
                    runFactorTemplate(db, id, direction, n, command);
                });
            });
        }
    }
    QAction* eight = w.commandsMenu()->addAction(QStringLiteral("چاپ 8   سانتی"));
    eight->setObjectName("N_Print_8_Sant");
    eight->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    QObject::connect(eight, &QAction::triggered, &w, [&w] { printCurrent(w, print8cmReceipt); });
    // The window's menu is a pop-up: its keys work only when the window holds them too.
    for (QAction* a : prints->findChildren<QAction*>()) w.addAction(a);
    w.addAction(eight);
}

void addLayoutCommands(TF_Anbar& w, DocumentListTab* list) {
    QHeaderView* lines = w.linesGrid() ? w.linesGrid()->horizontalHeader() : nullptr;
    QHeaderView* headers = list->DBG_Anbar_Hdr->horizontalHeader();
    if (lines) grid::loadColumnLayout(*lines, itemsLayoutName(w.direction()));
    grid::loadColumnLayout(*headers, headersLayoutName(w.direction()));

    auto save = [&w](QHeaderView* header, const QString& name) {
        if (!header) return;
        w.tell(grid::saveColumnLayout(w.state(), *header, name).message);
    };
    QAction* saveLines = w.commandsMenu()->addAction(QStringLiteral("ذخيره  ترتيب نمايش فيلدهاي قلم انبار"));
    saveLines->setObjectName("N_Save_Itm_Layout");
    QObject::connect(saveLines, &QAction::triggered, &w,
                     [&w, lines, save] { save(lines, itemsLayoutName(w.direction())); });
    QAction* saveHeaders = w.commandsMenu()->addAction(QStringLiteral("ذخيره ترتيب نمايش فيلد هاي هدر انبار"));
    saveHeaders->setObjectName("N_Save_Hdr_Layout");
    QObject::connect(saveHeaders, &QAction::triggered, &w,
                     [&w, headers, save] { save(headers, headersLayoutName(w.direction())); });
}
}  // namespace

void extendDocumentWindow(TF_Anbar& w) {
    auto* list = new DocumentListTab(w.db(), w.state(), w.kind(), w.listTab());
    list->tell = [&w](const QString& t) { w.tell(t); };
    auto* layout = w.listTab()->layout() ? w.listTab()->layout() : new QVBoxLayout(w.listTab());
    layout->addWidget(list);
    QObject::connect(list, &DocumentListTab::documentChosen, &w, [&w](qint64 id) { w.moveToDocument(id); });
    // The window walks the documents the list shows: every write of the window (new, save,
    // delete, cancel) reads the list again under its search, and the list's current row
    // follows the window's document. A search or a title click has just read or ordered the
    // list, which the window then takes as it stands.
    auto justRead = std::make_shared<bool>(false);
    w.setDocumentList([list, justRead] {
        if (!*justRead) list->reread();
        return list->shownIds();
    });
    auto takeList = [justRead](const std::function<void()>& take) {
        *justRead = true;
        take();
        *justRead = false;
    };
    QObject::connect(list, &DocumentListTab::searched, &w,
                     [&w, takeList](qint64 first) { takeList([&w, first] { w.replaceDocuments(first); }); });
    QObject::connect(list, &DocumentListTab::reordered, &w,
                     [&w, takeList] { takeList([&w] { w.reloadDocuments(); }); });
    QObject::connect(&w, &TF_Anbar::documentChanged, list, [list](qint64 id) { list->selectDocument(id); });
    // Every Cancel is the same operation: the detail tab's "لغو تغييرات", the "no" to the save
    // question on leaving the document or the window, and the list's "لغو شرايط جستجو" (which
    // has cleared its boxes already) all clear the search boxes.
    auto fromList = std::make_shared<bool>(false);
    QObject::connect(list, &DocumentListTab::searchCancelled, &w, [&w, fromList] {
        *fromList = true;
        w.cancelChanges();
        *fromList = false;
    });
    QObject::connect(&w, &TF_Anbar::changesCancelled, list, [list, fromList] {
        if (!*fromList) list->clearSearch();
    });
    // Documents added or changed on the detail tab appear when the list is shown again, with
    // the window's document as the list's current row.
    if (QTabWidget* tabs = w.tabs())
        QObject::connect(tabs, &QTabWidget::currentChanged, list, [&w, tabs](int) {
            // Not when the save question kept the document in front.
            if (tabs->currentWidget() == w.listTab() && !w.linesEditable()) w.reloadDocuments();
        });
    // From here on the navigator walks the list's documents, in its order.
    takeList([&w] { w.reloadDocuments(); });
    addPrintCommands(w);
    addLayoutCommands(w, list);
}

}  // namespace clinic::warehouse
