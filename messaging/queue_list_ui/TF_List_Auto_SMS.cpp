/*
 * Runs the queue window: the outgoing and received lists above, the search, bulk and special-list
 * tabs below. Searches become ListQuery values handed to two paged models, which read the database
 * as the grids scroll. Most commands go through guarded(), which shows a refusal to the user and
 * puts the focus in the box at fault. Questions, pickers, file choice, generator routines and
 * printing are called through function members set first in the constructor. After a command
 * changes the queue, the list is read again and the title takes its new count.
 */
#include "messaging/queue_list_ui/TF_List_Auto_SMS.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/app/OpenDesk.h"
#include "core/display/FocusEntry.h"
#include "core/display/ShownListRow.h"
#include "core/grid/ShownList.h"
#include "core/errors/ShowRefusals.h"
#include "core/log/Trace.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "messaging/queue_list/FileQueue.h"
#include "messaging/queue_list/QueueListTexts.h"
#include "messaging/queue_list/ReceivedActions.h"
#include "messaging/queue_list/ReceivedPrint.h"
#include "messaging/queue_list_ui/ListPagesModel.h"
#include "messaging/sms_window_ui/NamedWidgets.h"
#include "core/db/CodeNames.h"
#include "core/settings/SettingsReaders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace clinic::messaging {

namespace t = messaging::queuelist::texts;
using messaging::queuelist::Generator;

namespace {
using messaging::smswindow::ui::button;
using messaging::smswindow::ui::named;
QLineEdit* box(const char* name, QWidget* parent, const QString& hint = {}) {
    auto* e = named(new QLineEdit(parent), name);
    if (!hint.isEmpty()) e->setToolTip(hint);
    return e;
}
display::DateBox* dateBox(const char* name, const QString& caption, QWidget* parent, const QString& hint = {}) {
    auto* e = named(new display::DateBox(caption, parent), name);
    if (!hint.isEmpty()) e->setToolTip(hint);
    return e;
}
QLineEdit* codeBox(const char* name, QWidget* parent) {
    QLineEdit* e = box(name, parent);
    display::takeDigitsOnly(e, 0, QStringLiteral("-"));   // a temporary patient's code is negative
    return e;
}
// Read-only, with whole rows and one selection at a time, so the grid's current row is the single
// message that deleting or the sender lookup acts on.
QTableView* grid(const char* name, QAbstractItemModel* model, QWidget* parent) {
    auto* g = named(new QTableView(parent), name);
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    return g;
}
}  // namespace

// The order matters: function members first, then the models, the grids that show them and the
// tabs, and last the opening list, which needs all of these. state.db must already be set, since
// it is dereferenced here.
TF_List_Auto_SMS::TF_List_Auto_SMS(AppState& state, QWidget* parent) : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_List_Auto_SMS");
    setWindowTitle(t::Caption);
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 650);
    // guarded() hands this member on to show refusals, so it is set before the first guarded call
    // at the end of the constructor.
    tell = [this](const QString& text) { prompting::tell(this, text); };
    ask = [this](const QString& q) {
        return prompting::ask(this, q);
    };
    pickPatient = [this] {
        // Cleared first, so leaving the desk without a choice returns 0 and not a patient chosen
        // earlier. The doctor picker below does the same.
        m_state.Code_Bimar_Entekhabi = 0;
        desks::openDesk(m_state, this, "TF_Bimaran", {});
        return m_state.Code_Bimar_Entekhabi;
    };
    pickDoctor = [this] {
        m_state.Code_Pezeshk_Entekhabi = 0;
        desks::openDesk(m_state, this, "TF_Tarif_Pezeshk", {});
        return m_state.Code_Pezeshk_Entekhabi;
    };
    showPatient = [this](qint64 code) { modules::openNamedWindow("TF_Bimaran", m_state, this, {code}); };
    // A cancelled dialog gives an empty name, which queueFromFile takes as giving up.
    chooseNumbersFile = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), "Text files (*.txt)"); };
    openSmsWindow = [this] { modules::openNamedWindow("TF_MainTSMS", m_state, this); };
    // `found` reports whether a routine of that name exists, which the result alone could not
    // tell: senderName needs to know a missing routine from one that answers 0.
    runRoutine = [this](const QString& name, const QVariantList& args, bool* found) {
        return modules::callHook(name, m_state, args, found);
    };
    printReceived = [](const Rows& rows, const QString& onvan) {
        report::showReport(messaging::queuelist::ReceivedTemplate, messaging::queuelist::receivedPrintData(rows, onvan));
    };

    using Col = messaging::queuelist::ListPagesModel::Column;
    // Each field must be a column pageRows returns, as cells are read by that name. A title click
    // sorts only if the field is also in the queue's sort map.
    m_queue = new messaging::queuelist::ListPagesModel(
        m_db,
        {{"id", "كد"}, {"SendAnswer", "كد ارسال"}, {"SMS_Mobile", "شماره"}, {"SMS_MSG", "متن"}, {"code_babat", "كد بابت"},
         {"name_babat", "بابت"}, {"code_bimar", "كد بيمار"}, {"name_bimar", "نام بيمار"}, {"code_pezeshk", "كد پزشك"},
         {"name_pezeshk", "پزشك"}, {"code_shift", "شيفت"}, {"saat", "ساعت"}, {"tarikh", "تاريخ"}, {"code_user", "كد كاربر"},
         {"sdate", "sdate"}, {"stime", "stime"}, {"etime", "etime"}, {"edate", "edate"}},
        this);
    // The two flags marked true show "+" when set, through the model's displayValue.
    m_received = new messaging::queuelist::ListPagesModel(
        m_db,
        {{"id", "id"}, {"SMS_Mobile", "موبايل"}, {"SMS_MSG", "متن"}, {"tarikh", "tarikh"}, {"Saat", "Saat"},
         Col{"taeid_ersal_be_web", "تایید ارسال", true}, Col{"ersal_be_web", "ارسال شده", true}},
        this);

    auto* layout = new QVBoxLayout(this);
    PageControl_List = named(new QTabWidget(this), "PageControl_List");
    DBGrid_Auto_SMS = grid("DBGrid_Auto_SMS", m_queue, this);
    DBGrid_Auto_SMS->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    // Sorting reads the list again from the database, so a failure there has to pass through
    // guarded() like that of any command.
    connect(DBGrid_Auto_SMS->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { guarded([&] { m_queue->titleClicked(c); }); });
    PageControl_List->addTab(DBGrid_Auto_SMS, "[ ليست ارسال ]");
    auto* receivedPage = new QWidget(this);
    auto* rl = new QVBoxLayout(receivedPage);
    DBGrid_Recive_SMS = grid("DBGrid_Recive_SMS", m_received, receivedPage);
    rl->addWidget(DBGrid_Recive_SMS);
    auto* rb = new QHBoxLayout;
    BB_Name_Ferestandeh = button("BB_Name_Ferestandeh", "نام فرستنده پيام ؟", receivedPage);
    BB_Print_Recive = button("BB_Print_Recive", "چاپ", receivedPage, "چاپ ليست ");
    rb->addWidget(BB_Name_Ferestandeh);
    rb->addWidget(BB_Print_Recive);
    rb->addStretch();
    rl->addLayout(rb);
    PageControl_List->addTab(receivedPage, "[ ليست دريافت ]");
    layout->addWidget(PageControl_List, 3);
    connect(PageControl_List, &QTabWidget::currentChanged, this, [this](int i) {
        // The received list is read only when its tab is first opened. If a search has already
        // filled it, it has a query and the search result stays.
        if (i == 1 && !m_received->hasQuery()) guarded([&] { openReceived(); });
    });
    connect(DBGrid_Recive_SMS, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // Only the approval column reacts to a double-click; elsewhere in the row it does nothing.
        if (m_received->field(i.column()) == "taeid_ersal_be_web") toggleApproval(i.row());
    });
    connect(BB_Name_Ferestandeh, &QPushButton::clicked, this, &TF_List_Auto_SMS::senderName);
    connect(BB_Print_Recive, &QPushButton::clicked, this, [this] {
        guarded([&] {
            const QString onvan = settingText(m_db, "setting", "onvan");
            printReceived(m_received->allRows(), onvan);
        });
    });

    PageControl_Bottom = named(new QTabWidget(this), "PageControl_Bottom");
    PageControl_Bottom->addTab(buildReportTab(), "[ گزارش ]");
    PageControl_Bottom->addTab(buildBulkTab(), "[ ارسال کلی ]");
    PageControl_Bottom->addTab(buildSpecialTab(), "[ لیست های خاص ]");
    layout->addWidget(PageControl_Bottom, 2);

    // Installed after the tabs are built, because these boxes are created there. eventFilter tells
    // them apart by pointer.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{E_Code_Bimar, E_Code_Pezeshk, E_Tarikh_From, E_Tarikh_To,
                                                          E_Last_tarikh_From, E_Last_tarikh_To, E_mablagh})
        e->installEventFilter(this);
    guarded([&] { showToday(); });
}

QWidget* TF_List_Auto_SMS::buildReportTab() {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    E_Code_Pezeshk = codeBox("E_Code_Pezeshk", page);
    E_Code_Bimar = codeBox("E_Code_Bimar", page);
    E_Mobil = box("E_Mobil", page, "موبايل  فرستنده يا گيرنده");
    E_SMS_MSG = box("E_SMS_MSG", page, "متن ارسالي يا دريافتي");
    E_Tarikh_From = dateBox("E_Tarikh_From", QStringLiteral("تاريخ"), page);
    E_Tarikh_To = dateBox("E_Tarikh_To", QStringLiteral("تا"), page);
    DBLCB_Babat = named(new QComboBox(page), "DBLCB_Babat");
    // The blank first entry carries code 0, which queueSearch reads as any heading.
    DBLCB_Babat->addItem(QString(), 0);
    for (const CodeName& r : codeNames(m_db, "babat_sms", "code_babat", "name_babat")) DBLCB_Babat->addItem(r.name, r.code);
    ChB_Ersal_Shodeh = named(new QCheckBox("ارسال شده ", page), "ChB_Ersal_Shodeh");
    ChB_Ersal_Nashodeh = named(new QCheckBox("ارسال نشده", page), "ChB_Ersal_Nashodeh");
    BB_Search = button("BB_Search", "جستجو", page, "جستجوي شرايط");
    BB_Cancel_Search = button("BB_Cancel_Search", "لغو شرايط  جستجو", page);
    BB_Del = button("BB_Del", "حذف مورد", page);
    BB_Del_All = button("BB_Del_All", "حذف كلي", page);
    int r = 0;
    // Captures the row number by reference, so each ++r below moves the following pairs one line
    // down.
    auto pair = [&](const QString& label, QWidget* w, int col) {
        g->addWidget(new QLabel(label, page), r, col);
        g->addWidget(w, r, col + 1);
    };
    pair("پزشك:", E_Code_Pezeshk, 0);
    pair("بيمار:", E_Code_Bimar, 2);
    pair("بابت:", DBLCB_Babat, 4);
    ++r;
    pair("موبايل:", E_Mobil, 0);
    pair("متن:", E_SMS_MSG, 2);
    g->addWidget(ChB_Ersal_Shodeh, r, 4);
    g->addWidget(ChB_Ersal_Nashodeh, r, 5);
    ++r;
    pair("تاريخ :", E_Tarikh_From, 0);
    pair("تا :", E_Tarikh_To, 2);
    ++r;
    g->addWidget(BB_Search, r, 0);
    g->addWidget(BB_Cancel_Search, r, 1);
    g->addWidget(BB_Del, r, 2);
    g->addWidget(BB_Del_All, r, 3);
    connect(BB_Search, &QPushButton::clicked, this, &TF_List_Auto_SMS::search);
    connect(BB_Cancel_Search, &QPushButton::clicked, this, &TF_List_Auto_SMS::cancelSearch);
    connect(BB_Del, &QPushButton::clicked, this, &TF_List_Auto_SMS::deleteCurrent);
    connect(BB_Del_All, &QPushButton::clicked, this, &TF_List_Auto_SMS::deleteAll);
    return page;
}

QWidget* TF_List_Auto_SMS::buildBulkTab() {
    auto* page = new QWidget(this);
    auto* l = new QVBoxLayout(page);
    Memo_Matn_Koli_Sms = named(new QPlainTextEdit(t::MemoFirstLines, page), "Memo_Matn_Koli_Sms");
    Memo_File = named(new QPlainTextEdit(page), "Memo_File");
    Memo_File->setReadOnly(true);
    // Stays hidden until queueFromFile shows the numbers it has read.
    Memo_File->setVisible(false);
    l->addWidget(Memo_Matn_Koli_Sms);
    l->addWidget(Memo_File);
    auto* row = new QHBoxLayout;
    BitB_Send_Sms = button("BitB_Send_Sms", "ارسال", page);
    B_Make_List = button("B_Make_List", "تهيه ليست ارسال از فايل  شماره موبايل", page);
    row->addWidget(BitB_Send_Sms);
    row->addWidget(B_Make_List);
    row->addStretch();
    l->addLayout(row);
    connect(B_Make_List, &QPushButton::clicked, this, &TF_List_Auto_SMS::queueFromFile);
    connect(BitB_Send_Sms, &QPushButton::clicked, this, [this] {
        if (!m_state.right("ab_send_sms")) return tell(t::NoRightOne);
        openSmsWindow();
        // What the window sent (or its sending deleted) shows as it stands now, without a
        // search again.
        m_queue->reload();
        setWindowTitle(t::listCaption(m_queue->total()));
    });
    return page;
}

QWidget* TF_List_Auto_SMS::buildSpecialTab() {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    E_Last_tarikh_From = dateBox("E_Last_tarikh_From", QStringLiteral("اخرين تاريخ مراجعه از"), page, "اخرين تاريخ مراجعه از");
    E_Last_tarikh_To = dateBox("E_Last_tarikh_To", QStringLiteral("اخرين تاريخ مراجعه تا"), page, "اخرين تاريخ مراجعه تا");
    E_mablagh = box("E_mablagh", page, "حداقل بدهي");
    g->addWidget(E_Last_tarikh_From, 0, 0);
    g->addWidget(new QLabel("تا:", page), 0, 1);
    g->addWidget(E_Last_tarikh_To, 0, 2);
    g->addWidget(E_mablagh, 0, 3);
    BB_Bedehi = button("BB_Bedehi", "بدهي چند ماهه", page);
    BB_Darman_Not_Finished = button("BB_Darman_Not_Finished", "درمانهاي ناتمام", page, "بيماران داراي درمانهاي ناتمام");
    BB_Yadavari = button("BB_Yadavari", "يادآوري چند ماهه", page);
    BB_Tavalod = button("BB_Tavalod", "تاريخ تولد امروز", page);
    BB_Vaght_Emroz = button("BB_Vaght_Emroz", "وقتهاي امروز", page);
    BB_Vaght_Farda = button("BB_Vaght_Farda", "وقتهاي فردا", page);
    // The order here is the order on screen: the loop puts each button in the next column of the
    // second line and ties it to its generator.
    const std::pair<QPushButton*, Generator> buttons[] = {
        {BB_Bedehi, Generator::Debtors},     {BB_Darman_Not_Finished, Generator::Unfinished},
        {BB_Yadavari, Generator::Reminder},  {BB_Tavalod, Generator::Birthdays},
        {BB_Vaght_Emroz, Generator::Today},  {BB_Vaght_Farda, Generator::Tomorrow},
    };
    int c = 0;
    for (const auto& [b, gen] : buttons) {
        g->addWidget(b, 1, c++);
        // A plain copy for the click handler, as a C++17 lambda cannot capture a structured
        // binding.
        const Generator which = gen;
        connect(b, &QPushButton::clicked, this, [this, which] { runGenerator(which); });
    }
    return page;
}

// Runs a command and shows a refusal through tell. An InputError also names a field, looked up as
// a widget's object name; the names queueSearch passes for the code boxes must therefore match the
// names given to them in buildReportTab.
void TF_List_Auto_SMS::guarded(const std::function<void()>& command) {
    errors::runShowingRefusals(command, {tell, {}, [this](const InputError& e) {
                                             if (auto* w = findChild<QWidget*>(e.field())) w->setFocus();
                                         }});
}

void TF_List_Auto_SMS::showList(const messaging::queuelist::ListQuery& q, bool today) {
    // Comes before the title, since setQuery counts the rows and total() would otherwise still be
    // the old list's.
    m_queue->setQuery(q);
    setWindowTitle(today ? t::todayCaption(m_queue->total()) : t::listCaption(m_queue->total()));
}

void TF_List_Auto_SMS::showToday() {
    PageControl_List->setCurrentIndex(0);
    // Makes a new query instead of reloading the old one, whose id limit would leave out messages
    // queued since it was made.
    showList(messaging::queuelist::todaysQueue(m_db, m_state), true);
}

void TF_List_Auto_SMS::openReceived() { m_received->setQuery(messaging::queuelist::receivedOpening(m_db)); }

// One set of boxes searches both lists. The received list uses only the mobile, text and dates;
// the codes, heading and sent boxes narrow the queue alone.
void TF_List_Auto_SMS::search() {
    // Bounds still being typed are read as the boxes will hold them.
    if (!display::datesAcceptable({E_Tarikh_From, E_Tarikh_To}, [this](const QString& m) { tell(m); })) return;
    guarded([&] {
        messaging::queuelist::Filter f;
        f.sent = ChB_Ersal_Shodeh->isChecked();
        f.unsent = ChB_Ersal_Nashodeh->isChecked();
        f.codeBimar = E_Code_Bimar->text();
        f.codePezeshk = E_Code_Pezeshk->text();
        f.heading = DBLCB_Babat->currentData().toInt();
        f.mobile = E_Mobil->text();
        f.text = E_SMS_MSG->text();
        f.from = E_Tarikh_From->date();
        f.to = E_Tarikh_To->date();
        // Throws on a code that is not a number before either list is touched, so a refused search
        // leaves both as they were.
        const messaging::queuelist::ListQuery q = messaging::queuelist::queueSearch(m_db, f);
        // A readable form of the search, not the statement that runs: it lacks the id limit, the
        // joins and the paging, and shows placeholders where values are bound.
        Add_Debug_Log(m_state, "select * from auto_sms where 1 > 0" + q.where.andClause() + " order by tarikh,saat ");
        showList(q, false);
        const messaging::queuelist::ListQuery r = messaging::queuelist::receivedSearch(m_db, f);
        Add_Debug_Log(m_state, "select * from Recive_SMS where 1 > 0" + r.where.andClause() + " order by tarikh,saat ");
        m_received->setQuery(r);
    });
}

// Touches the boxes only; both lists stay on screen as they are until the next search.
void TF_List_Auto_SMS::cancelSearch() {
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{E_Tarikh_From, E_Tarikh_To, E_Code_Bimar, E_Code_Pezeshk}) e->clear();
    DBLCB_Babat->setCurrentIndex(0);
    ChB_Ersal_Shodeh->setChecked(false);
    ChB_Ersal_Nashodeh->setChecked(false);
}

void TF_List_Auto_SMS::deleteCurrent() {
    if (!m_state.right("AB_Tanzimat")) return tell(t::NoRightOne);
    // Without a current row the index is -1, for which row() gives null, and nothing is asked or
    // deleted.
    const Row* r = m_queue->row(DBGrid_Auto_SMS->currentIndex().row());
    if (!r) return;
    // Copied out at once, because r points into rows the model replaces on reload. The version is
    // the one listed, so a message changed while the question is open is refused instead of
    // deleted.
    const qint64 id = r->integer("id"), version = r->integer("row_version");
    if (!ask(t::AskDeleteOne)) return;
    // Refused as stale (a sender took the message meanwhile), the list is read again too.
    guarded([&] { messaging::queuelist::deleteQueueRow(m_db, id, version); });
    // Gone, the message leaves its place to the one that followed it (the one before it at
    // the end); refused, it stays current.
    ShownList shown;
    // The key is the message just handled, whether or not it was deleted.
    shown.setKey(id);
    // Two lookups let the list find its place again: from an id to its row, reading further pages
    // if needed, and from a row back to its id. For a deleted message reach gets "no" from
    // listHolds and answers -1 without reading the rest.
    const ShownList::Rows rows{[this](qint64 key) { return m_queue->reach(key); },
                               [this](int row) -> std::optional<qint64> {
                                   const Row* r = m_queue->row(row);
                                   return r ? std::optional<qint64>(r->integer("id")) : std::nullopt;
                               }};
    ui::showListRow(DBGrid_Auto_SMS, shown.reload(rows, [this] { m_queue->reload(); }));
    setWindowTitle(t::listCaption(m_queue->total()));
}

void TF_List_Auto_SMS::deleteAll() {
    if (!m_state.right("AB_Tanzimat")) return tell(t::NoRightAll);
    // The question comes only when there is a list to delete.
    if (!m_queue->hasQuery() || !ask(t::AskDeleteAll)) return;
    guarded([&] {
        // Works from the list's conditions, not from the rows loaded, so matching rows the user
        // never scrolled to are deleted too.
        messaging::queuelist::deleteListed(m_db, m_queue->query());
        m_queue->reload();
        setWindowTitle(t::listCaption(m_queue->total()));
    });
}

// Checks the right and the text, then asks, then takes the file; stopping at any of these leaves
// the queue unchanged. The numbers are shown while they are being queued, and today's list is
// opened afterwards.
void TF_List_Auto_SMS::queueFromFile() {
    if (!m_state.Program_admin) return tell(t::NoRightFile);
    const QString text = Memo_Matn_Koli_Sms->toPlainText().trimmed();
    if (text.isEmpty()) return tell(t::EmptyText);
    if (!ask(t::askFileQueue(text))) return;
    const QString file = chooseNumbersFile();
    if (file.isEmpty()) return;
    guarded([&] {
        QStringList lines;
        QString error;
        // The reader reports a failure through `error`; it is shown and nothing is queued.
        if (!messaging::queuelist::readNumberLines(file, lines, error)) return tell(error);
        Memo_File->setPlainText(lines.join('\n'));
        Memo_File->setVisible(true);
        // Draws the numbers now, since queueing runs inside this click handler and no ordinary
        // paint event is handled until it returns.
        repaint();
        // Hides the memo even if queueing throws. The explicit call after queueing is still
        // needed, as this one runs only at the end of the block, after the messages below have
        // been shown.
        struct Hide {
            QWidget* w;
            ~Hide() { w->setVisible(false); }
        } hide{Memo_File};
        const messaging::queuelist::FileQueueResult queued = messaging::queuelist::queueFromLines(m_db, m_state, lines, text);
        Memo_File->setVisible(false);
        showToday();
        // Refused lines are told first, so the hint about the next step is the last thing the user
        // reads.
        if (!queued.refused.isEmpty()) tell(messaging::queuelist::refusedLinesText(queued.refused));
        tell(t::AfterFileQueue);
    });
}

void TF_List_Auto_SMS::runGenerator(Generator g) {
    // Checked for every generator, including those that take no dates.
    if (!display::datesAcceptable({E_Last_tarikh_From, E_Last_tarikh_To}, [this](const QString& m) { tell(m); })) return;
    messaging::queuelist::GeneratorInputs in{E_Last_tarikh_From->date(), E_Last_tarikh_To->date(), E_mablagh->text()};
    // Only decides what to say and which routine to run. Its notice is shown even when a refusal
    // follows, and the routine starts only after a yes.
    const messaging::queuelist::GeneratorStep s = messaging::queuelist::generatorStep(m_state, g, in);
    if (!s.notice.isEmpty()) tell(s.notice);
    if (!s.refusal.isEmpty()) return tell(s.refusal);
    if (!ask(s.question)) return;
    guarded([&] {
        bool found = false;
        const QVariant result = runRoutine(s.hook, s.args, &found);
        // A missing routine is named to the user, and the queue is still shown again below.
        if (!found) tell(modules::windowNotAvailableText(s.hook));
        // The lists of a chosen period say how many patients they found.
        const QString count = result.toMap().value("countText").toString();
        // A result that cannot be read as a map gives an empty count, and then no message appears.
        if (!count.isEmpty()) tell(count);
        showToday();
    });
}

void TF_List_Auto_SMS::senderName() {
    const Row* r = m_received->row(DBGrid_Recive_SMS->currentIndex().row());
    if (!r) return;
    guarded([&] {
        // The generators' own lookup when they are there (numbers compared by their digits).
        bool found = false;
        const QString mobile = r->text("SMS_Mobile").trimmed();
        const QVariant byHook = runRoutine("Code_Bimar_With_Mobile", {mobile}, &found);
        // The choice rests on `found`, not on the code: when the routine exists and answers 0,
        // that is final and the local search is not tried.
        const qint64 code = found ? byHook.toLongLong() : messaging::queuelist::patientWithMobile(m_db, mobile);
        // Stored before the test, so a failed lookup also replaces the patient selected earlier.
        m_state.Code_Bimar_Entekhabi = code;
        if (code <= 0) return tell(t::NotFound);
        showPatient(code);
    });
}

void TF_List_Auto_SMS::toggleApproval(int row) {
    const Row* r = m_received->row(row);
    if (!r) return;
    guarded([&] {
        // Passes the flag as this list shows it, which is how a change made elsewhere is noticed.
        // A right that is lacking and a message already forwarded get the same text. Gone stays
        // silent, because the reload below shows the row's present state.
        switch (messaging::queuelist::toggleApproval(m_db, m_state, r->integer("id"), r->flag("taeid_ersal_be_web"))) {
        case messaging::queuelist::Approval::NoRight:
        case messaging::queuelist::Approval::Forwarded: tell(t::NoRight); break;
        case messaging::queuelist::Approval::Changed:
        case messaging::queuelist::Approval::Gone: break;
        }
        m_received->reload();
    });
}

bool TF_List_Auto_SMS::eventFilter(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in an empty code box opens the picker; once something is typed, Enter keeps its
        // usual effect.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && e->text().trimmed().isEmpty() &&
            (e == E_Code_Bimar || e == E_Code_Pezeshk)) {
            const qint64 code = e == E_Code_Bimar ? pickPatient() : pickDoctor();
            if (code > 0) e->setText(QString::number(code));
            // Swallows the key even if nothing was picked, so the dialog does not also take Enter
            // as a press of its default button.
            return true;
        }
    }
    // Entering an empty box fills in a usual value: 100000 for the least debt, the program's date
    // for the four date boxes. The code boxes stay blank, since a blank code means no condition.
    if (e && display::userEntered(event) && e->text().isEmpty()) {
        if (e == E_mablagh) e->setText(t::DefaultLeastDebt);
        else if (e != E_Code_Bimar && e != E_Code_Pezeshk) e->setText(m_state.Program_Tarikh);
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::messaging
