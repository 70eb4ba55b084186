/*
 * Adds the goods boxes, the party row and the line commands to a TF_Anbar window and turns keys,
 * clicks and menu actions into LineEntry calls. The goods boxes work in two steps: code or name
 * leaves the chosen goods in state.warehouse, and the count box builds the line from there. The
 * goods register passes its choice through the same shared state, so the code field is zeroed
 * before it is opened for a pick. LineEntry calls go through run(), which shows refusals to the
 * user.
 */
#include "warehouse/line_entry_ui/LineEntryPanel.h"
#include "core/auth/NoRight.h"
#include "accounts/parties/PartyPicker.h"
#include "core/display/BoxColours.h"
#include "core/errors/ShowRefusals.h"
#include "core/settings/SettingsReaders.h"
#include "core/text/NumberInput.h"
#include "warehouse/documents_ui/DocumentWindowExtensions.h"
#include "warehouse/documents_ui/TF_Anbar.h"
#include "warehouse/line_entry/CountBox.h"
#include "warehouse/line_entry/LineEntry.h"
#include "warehouse/line_entry_ui/GoodsNameButton.h"
#include "warehouse/quick_entry/PickListHandOver.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace clinic::warehouse {

namespace {
const QString GoodsRegister = QStringLiteral("TF_Kala");
const QString StockCardWindow = QStringLiteral("TF_Kardex_Kala");
const QString QuickEntryWindow = QStringLiteral("TF_Sabte_Sarei_Anbar");
// Kept as text because startNewDocument takes it in the same place as a picked party's
// code_tafzil.
const QString WalkInParty = QStringLiteral("111");
// The store given to every document started from the top row, by party search or by walkIn.
constexpr qint64 CounterStore = 1;

QLineEdit* entryBox(QWidget* parent, const QString& name, const QString& hint) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setToolTip(hint);
    e->setPlaceholderText(hint);
    // eventFilter returns to this colour when the box loses focus, so the two must match.
    display::paintBox(e, display::SkyBlue);
    return e;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    // Enter in a box must never press a button of the window.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

const QString LineEntryPanel::NotEditableText = QStringLiteral(" سند در حالت ويرايش نيست ");
const QString LineEntryPanel::NoRightText = clinic::noRightText();

// The window is the QObject parent: it owns the panel, and registerLineEntryPanel finds it among
// the window's children.
LineEntryPanel::LineEntryPanel(TF_Anbar& window) : QObject(&window), m_window(window) {
    setObjectName("LineEntryPanel");
    // The window's own way of opening others, so one stand-in serves both in tests.
    openWindow = [this](const QString& name) { m_window.openWindow(name); };
    buildEntryRow();
    buildTopRow();
    buildCommands();
}

void LineEntryPanel::buildEntryRow() {
    QBoxLayout* row = m_window.entryRow();
    QWidget* host = &m_window;
    m_code = entryBox(host, "E_Code_Kala", QStringLiteral("جستجوی کد کالا"));
    m_name = entryBox(host, "E_Name_Kala", QStringLiteral("جستجوی نام کالا"));
    m_barcode = entryBox(host, "E_Barcode", QStringLiteral("جستجوی بارکد"));
    m_count = entryBox(host, "E_Tedad", QStringLiteral("تعداد"));
    // All four boxes rely on eventFilter for Enter and colours. Their order on screen is the one
    // moveOn follows.
    for (QLineEdit* e : {m_code, m_name, m_barcode, m_count}) {
        e->installEventFilter(this);
        row->addWidget(e);
    }
    // The goods picker: the ellipsis in the current line's goods-name cell.
    m_window.linesGrid()->setItemDelegateForColumn(
        ColNameKala, new GoodsNameButton([this] { return editable(); }, [this] { pickGoodsForCurrentLine(); }, this));
    auto* add = button(host, "BB_Add_Itm", QStringLiteral("اضافه قلم انبار"));
    auto* del = button(host, "BB_Del_Itm", QStringLiteral("حذف يك قلم انبار "));
    m_quick = button(host, "BB_Entekhab_Sari", QStringLiteral("انتخاب سریع"));
    for (QPushButton* b : {add, del, m_quick}) row->addWidget(b);
    m_progress = new QLabel(host);
    m_progress->setObjectName("L_Name_Kala_Run");
    // The run of all or the ticked goods repaints it without laying the window out again: it
    // keeps room for a goods name from the start, or the name shows as a sliver.
    m_progress->setMinimumWidth(m_progress->fontMetrics().averageCharWidth() * 32);
    row->addWidget(m_progress);
    connect(add, &QPushButton::clicked, this, &LineEntryPanel::addEmptyLine);
    connect(del, &QPushButton::clicked, this, &LineEntryPanel::deleteCurrentLine);
    connect(m_quick, &QPushButton::clicked, this, &LineEntryPanel::quickEntry);
}

void LineEntryPanel::buildTopRow() {
    QBoxLayout* row = m_window.topRow();
    QWidget* host = &m_window;
    m_partyLabel = new QLabel(host);
    m_partyLabel->setObjectName("L_Moshtari");
    m_party = entryBox(host, "E_Moshtari_Jostejo", QStringLiteral("جستجوی نام یا بارکد ؟ و اضافه کردن "));
    m_card = entryBox(host, "E_Card", QString());
    // Hidden until showCardBox, and hidden again once it loses focus or is clicked.
    m_card->hide();
    for (QLineEdit* e : {m_party, m_card}) e->installEventFilter(this);
    auto* card = button(host, "BB_Card", QStringLiteral("Card"),
                        QStringLiteral("خواندن از کارت - صفحه کلید فارسی نباشد - پس از خواندن روی شماره کلیک شود"));
    auto* walkInButton = button(host, "BB_Moshtari_Bedon_Code", QStringLiteral("+"),
                                QStringLiteral("اضافه سریع برای مشتری بدون کد"));
    auto* goods = button(host, "BB_Kala", QStringLiteral("کالا"));
    auto* kardex = button(host, "BB_Kardex", QStringLiteral("كاردكس"));
    // Alt+K works wherever the focus is in the window.
    auto* kardexKey = new QAction(kardex);
    kardexKey->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    kardexKey->setShortcutContext(Qt::WindowShortcut);
    connect(kardexKey, &QAction::triggered, this, &LineEntryPanel::stockCard);
    // A shortcut fires only for an action added to a widget. Being the button's child gives the
    // action an owner but not a place to listen, so it is added to the window.
    m_window.addAction(kardexKey);
    row->addWidget(m_partyLabel);
    row->addWidget(m_party);
    row->addWidget(m_card);
    for (QPushButton* b : {card, walkInButton, goods, kardex}) row->addWidget(b);
    connect(card, &QPushButton::clicked, this, &LineEntryPanel::showCardBox);
    connect(walkInButton, &QPushButton::clicked, this, &LineEntryPanel::walkIn);
    connect(goods, &QPushButton::clicked, this, &LineEntryPanel::goodsRegister);
    connect(kardex, &QPushButton::clicked, this, &LineEntryPanel::stockCard);
}

void LineEntryPanel::buildCommands() {
    QMenu* menu = m_window.commandsMenu();
    QAction* copy = menu->addAction(QStringLiteral("كپي اقلام انبار"), this, &LineEntryPanel::copyLines);
    copy->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    copy->setObjectName("N_Copy_Aghlam");
    QAction* paste = menu->addAction(QStringLiteral("پيست اقلام انبار"), this, &LineEntryPanel::pasteLines);
    paste->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));
    paste->setObjectName("N_Paste_Aghlam");
    menu->addAction(QStringLiteral("ثبت كليه كالاها در اقلام انبار جهت موجودي اول دوره"), this,
                    &LineEntryPanel::addAllGoods)->setObjectName("N_Add_All_Kala");
    menu->addAction(QStringLiteral("ثبت کالا های انتخاب شده از لیست کالا ها"), this,
                    &LineEntryPanel::addTickedGoods)->setObjectName("N_Add_Selected_Kala");
    // The shortcuts work while the menu is closed.
    for (QAction* a : {copy, paste}) {
        a->setShortcutContext(Qt::WindowShortcut);
        m_window.addAction(a);
    }
}

// Serves the boxes of both rows. Returning true swallows the event, while leaving the switch with
// break lets the box handle it too.
bool LineEntryPanel::eventFilter(QObject* o, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box) return QObject::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        display::paintBox(box, Qt::white);
        break;
    case QEvent::FocusOut:
        display::paintBox(box, display::SkyBlue);
        // Text in the party box lasts only while it has focus. cardBoxClicked therefore fills the
        // box first and focuses it afterwards.
        if (box == m_party) m_party->clear();
        if (box == m_card) m_card->hide();
        break;
    case QEvent::MouseButtonPress:
        // A click in the card box means the reading is finished, so it is consumed instead of
        // placing the cursor.
        if (box == m_card) { cardBoxClicked(); return true; }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad; both have to count.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
        // Enter is the box's own: it never reaches the window's buttons.
        if (box == m_party) partySearchEntered();
        else if (box == m_card) break;
        else if (box->text().trimmed().isEmpty()) moveOn(box);
        else if (box == m_code) codeEntered();
        else if (box == m_name) nameEntered();
        else if (box == m_barcode) barcodeEntered();
        else if (box == m_count) countEntered();
        // Reached for every box but the card box, which has already left the switch by break.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}

void LineEntryPanel::moveOn(QLineEdit* from) {
    // Enter in an empty box steps from code to name, barcode, count and back to code.
    QLineEdit* next = from == m_code ? m_name : from == m_name ? m_barcode : from == m_barcode ? m_count : m_code;
    next->setFocus();
}

void LineEntryPanel::tell(const QString& text) { m_window.tell(text); }
bool LineEntryPanel::ask(const QString& question) { return m_window.ask(question); }
ConfirmIssue LineEntryPanel::confirmIssue() {
    return [this](const QString& question) { return ask(question); };
}
// Built anew for each command from the window's current database and state, so nothing is kept
// between commands.
LineEntry LineEntryPanel::entry() { return LineEntry(m_window.db(), m_window.state(), confirmIssue()); }
// Needs an open document as well. countEntered tests only linesEditable and takes its document
// from documentForNewLines.
bool LineEntryPanel::editable() { return m_window.linesEditable() && m_window.currentDocumentId() > 0; }

void LineEntryPanel::run(const std::function<void()>& command) {
    // Lets a command throw InputError from any depth, such as a fraction in the count box, and
    // leave the message to this one place.
    errors::runShowingRefusals(command, {[this](const QString& t) { tell(t); }, [this] { m_window.reloadLines(); }, {}});
}

// Leaves Code_Unit_Kala_Entekhabi alone; countEntered zeroes that field itself after an entry.
void LineEntryPanel::clearGoodsHandOver() {
    WarehouseHandOver& h = m_window.state().warehouse;
    h.Name_Kala_Entekhabi.clear();
    h.Code_Kala_Jari = 0;
    h.Fi_Kala_Entekhabi = Money();
    h.Fi_Forosh_Kala_Entekhabi = Money();
}

void LineEntryPanel::codeEntered() {
    run([&] {
        // Cleared before the code is parsed: if parsing throws or nothing is found, Code_Kala_Jari
        // stays 0 and the count box cannot add the goods chosen before.
        clearGoodsHandOver();
        const qint64 code = text::readInteger(m_code->text(), QStringLiteral("کد کالا"), 0, "code_kala");
        const GoodsByCode found = Find_Kala_By_Code(m_window.db(), code);
        if (found.outcome != GoodsLookup::Found) {
            if (!found.message().isEmpty()) tell(found.message());
            return;
        }
        WarehouseHandOver& h = m_window.state().warehouse;
        h.Fi_Kala_Entekhabi = found.goods.fi;
        h.Fi_Forosh_Kala_Entekhabi = found.goods.fiForosh;
        h.Code_Unit_Kala_Entekhabi = found.goods.codeUnit;
        h.Name_Kala_Entekhabi = found.goods.name;
        // countEntered takes its goods from this field, where 0 means none chosen.
        h.Code_Kala_Jari = code;
        m_name->setText(found.goods.name);
        m_count->setFocus();
    });
}

void LineEntryPanel::nameEntered() {
    WarehouseHandOver& h = m_window.state().warehouse;
    clearGoodsHandOver();
    // Zeroed so that a code left from an earlier pick is not taken for a new choice.
    h.Code_Kala_Entekhabi = 0;
    h.Name_Kala_Jostejo = m_name->text().trimmed();
    openWindow(GoodsRegister);
    // Read straight after the call, so openWindow must not return before the register is closed.
    const qint64 code = h.Code_Kala_Entekhabi;
    if (code == 0) return;   // closed without a choice
    // The prices were zeroed above and are not set here, so countEntered gets the ones left in the
    // shared state while the register was open.
    h.Code_Kala_Jari = code;
    m_name->setText(h.Name_Kala_Entekhabi);
    m_code->setText(QString::number(code));
    m_count->setFocus();
}

void LineEntryPanel::barcodeEntered() {
    tell(QStringLiteral(" search  barcode     ") + m_barcode->text().trimmed());
}

void LineEntryPanel::countEntered() {
    WarehouseHandOver& h = m_window.state().warehouse;
    run([&] {
        // Letters or a fraction throw out to run() before any document is asked for.
        const qint64 count = readCount(m_count->text()).value_or(0);
        if (count <= 0) return;
        if (!m_window.linesEditable()) { tell(NotEditableText); return; }
        PickedGoods g;
        g.codeKala = h.Code_Kala_Jari;
        if (g.codeKala == 0) return;   // no goods chosen in the boxes
        g.codeUnit = h.Code_Unit_Kala_Entekhabi;
        g.fi = h.Fi_Kala_Entekhabi;
        g.fiForosh = h.Fi_Forosh_Kala_Entekhabi;
        // Asked for only once the count and the goods are known to be usable.
        const qint64 doc = m_window.documentForNewLines();
        // Declined: nothing added, and the boxes start again as after a line.
        // The line just entered becomes current, so its stock and price show at once.
        if (const qint64 line = entry().addCounted(doc, m_window.direction(), g, count); line != 0) {
            // The grid has to contain the new line before toLine can make it current.
            m_window.reloadLines();
            m_window.toLine(line);
        }
        for (QLineEdit* e : {m_code, m_name, m_barcode, m_count}) e->clear();
        clearGoodsHandOver();
        h.Code_Unit_Kala_Entekhabi = 0;
        m_code->setFocus();
    });
    // Outside run(), so these are cleared after an early return or a shown refusal as well: the
    // goods must be chosen again before the next count.
    h.Name_Kala_Entekhabi.clear();
    h.Code_Kala_Jari = 0;
}

void LineEntryPanel::addEmptyLine() {
    // The question comes before the edit check, so a user who answers no gets no further message.
    if (!ask(QStringLiteral(" آیا قلم کالا اضافه شود ؟ "))) return;
    if (!editable()) { tell(NotEditableText); return; }
    run([&] {
        const qint64 line = entry().addEmptyLine(m_window.documentForNewLines());
        m_window.reloadLines();
        m_window.toLine(line);
    });
}

void LineEntryPanel::deleteCurrentLine() {
    if (!ask(QStringLiteral(" ايا قلم كالا حذف شود ؟ "))) return;
    // Having no current line, an id of 0 or less, gets the same message as a document that is not
    // in edit state.
    const qint64 line = m_window.currentLineId();
    if (!editable() || line <= 0) { tell(NotEditableText); return; }
    run([&] {
        entry().deleteLine(line);
        m_window.reloadLines();
    });
}

void LineEntryPanel::pickGoodsForCurrentLine() {
    // The id is taken before the register opens, so the pick goes to the line that was current
    // then.
    const qint64 line = m_window.currentLineId();
    if (!editable() || line <= 0) return;
    WarehouseHandOver& h = m_window.state().warehouse;
    h.Code_Kala_Entekhabi = 0;
    openWindow(GoodsRegister);
    const qint64 code = h.Code_Kala_Entekhabi;
    if (code == 0) return;
    run([&] {
        // Read from the table by code instead of from the shared prices and unit, because
        // pickIntoLine also needs group, class and kind.
        const PickedGoods goods = goodsRow(m_window.db(), code);
        if (goods.codeKala == 0) return;
        // When the issue is declined the line is unchanged, so the grid needs no reload.
        if (entry().pickIntoLine(line, m_window.kind(), goods)) m_window.reloadLines();
    });
}

void LineEntryPanel::quickEntry() {
    // With this setting on, the button does nothing and the window does not open.
    if (IS_Setting(m_window.db(), m_window.state(), "settingd", "no_entekhab_sarye_kala_toch")) return;
    openWindow(QuickEntryWindow);
    if (!editable()) return;   // the picks stay for a later try
    run([&] {
        // The picks are written only after the quick entry window has closed and the document has
        // proved editable.
        const HandOverResult r = Add_Aghlam_Entekhab_Sari(m_window.db(), m_window.state(), m_window.documentForNewLines(),
                                                          m_window.direction(), confirmIssue());
        m_window.reloadLines();
        // Told after the reload, so the grid already shows what was added.
        for (const QString& m : r.missing) tell(m);
    });
}

void LineEntryPanel::partySearchEntered() {
    // Copied before the picker opens, because the box clears itself when focus leaves it.
    const QString search = m_party->text().trimmed();
    if (search.isEmpty()) return;
    AppState& state = m_window.state();
    const accounts::parties::PartyChoice party = accounts::parties::pickParty(state, &m_window, search);
    if (!party.chosen()) return;
    m_window.showPartyBalance(party.code_tafzil);
    m_partyLabel->setText(party.code_tafzil + "  " + party.name_moshtari + "  ");
    // The window refuses (" عدم مجوز ") without the right to add documents.
    if (m_window.startNewDocument(party.code_tafzil, CounterStore)) m_code->setFocus();
}

void LineEntryPanel::showCardBox() {
    // Must start empty: cardBoxClicked cuts by fixed positions, and leftover text in front would
    // shift them.
    m_card->clear();
    m_card->show();
    m_card->raise();
    m_card->setFocus();
}

// From 20 characters it takes the third to the eighteenth; a shorter text gives what remains, and
// 2 characters or fewer leave the party box empty. The search itself waits for Enter in that box.
void LineEntryPanel::cardBoxClicked() {
    // The reader writes a frame around the member number: its 16 characters from the third.
    m_party->setText(m_card->text().mid(2, 16).trimmed());
    m_card->hide();
    m_party->setFocus();
}

void LineEntryPanel::walkIn() {
    // A walk-in needs no party search, so focus goes on to quick entry, but only if the document
    // was started.
    if (m_window.startNewDocument(WalkInParty, CounterStore)) m_quick->setFocus();
}

void LineEntryPanel::goodsRegister() {
    if (!m_window.state().right("AB_View_Anbar")) { tell(QStringLiteral("عدم مجوز ")); return; }
    openWindow(GoodsRegister);
}

void LineEntryPanel::stockCard() {
    if (!m_window.state().right("AB_View_Anbar")) { tell(NoRightText); return; }
    // The stock card window gets its goods through the shared state. A value that is not a number
    // becomes 0.
    m_window.state().warehouse.Code_Kala_Entekhabi = m_window.currentLineValue("Code_Kala").toLongLong();
    openWindow(StockCardWindow);
}

// Needs an open document but not edit state, since the document's own lines are only read.
void LineEntryPanel::copyLines() {
    const qint64 doc = m_window.currentDocumentId();
    if (doc <= 0) return;
    run([&] { entry().copyLines(doc); });
}

void LineEntryPanel::pasteLines() {
    if (!editable()) return;
    run([&] {
        entry().pasteLines(m_window.documentForNewLines(), m_window.direction());
        // Reloaded before toFirstLine, so the move works on the grid with the pasted lines in it.
        m_window.reloadLines();
        m_window.toFirstLine();
    });
}

std::function<void(const QString&)> LineEntryPanel::showAdding() {
    // Each goods name under the grid as its line is written, painted at once.
    return [this](const QString& name) {
        // Cut to the label's present width, which the minimum set in buildEntryRow keeps wide
        // enough for a name.
        m_progress->setText(m_progress->fontMetrics().elidedText(name, Qt::ElideRight, m_progress->width()));
        // The event loop does not get its turn between lines, so an ordinary scheduled update
        // would not show each name.
        m_progress->repaint();
        // An optional callback that gets the full name, not the shortened one.
        if (goodsShown) goodsShown(name);
    };
}

void LineEntryPanel::clearQuestion() {
    // The run holds the window until it ends: the window is painted again first, so the
    // question just answered does not stay drawn over it while the names go by.
    m_window.window()->repaint();
}

void LineEntryPanel::addAllGoods() {
    // Outside edit state this ends without a message, even after a yes.
    if (!ask(QStringLiteral(" ايا كليه كالا هاي فعال انبار به اقلام اضافه شود ؟ ")) || !editable()) return;
    clearQuestion();
    run([&] {
        const int n = entry().addAllGoods(m_window.documentForNewLines(), m_window.direction(), showAdding());
        // The number of lines replaces the last goods name; it is 0 when the issue was declined.
        m_progress->setText(QString::number(n));
        m_window.reloadLines();
        m_window.toFirstLine();
    });
}

// Runs like addAllGoods but over the ticked goods; with nothing ticked the label ends at 0.
void LineEntryPanel::addTickedGoods() {
    if (!ask(QStringLiteral(" ایا فقط کالاهای انتخاب شده ثبت شوند ؟ ")) || !editable()) return;
    clearQuestion();
    run([&] {
        const int n = entry().addTickedGoods(m_window.documentForNewLines(), m_window.direction(), showAdding());
        m_progress->setText(QString::number(n));
        m_window.reloadLines();
        m_window.toFirstLine();
    });
}

void registerLineEntryPanel() {
    // Registering again (a second register call) still gives each window one panel.
    addDocumentWindowExtension([](TF_Anbar& w) {
        // Only direct children are searched, which is where the constructor puts the panel. The
        // bare new is enough because the window owns it.
        if (!w.findChild<LineEntryPanel*>(QString(), Qt::FindDirectChildrenOnly)) new LineEntryPanel(w);
    });
}

}  // namespace clinic::warehouse
