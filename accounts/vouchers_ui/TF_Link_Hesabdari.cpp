/*
 * Builds a right-to-left dialog over the vouchers kept in link_hesabdari. The button handlers run
 * through guarded, which turns refusals into messages; confirm, and a workbook action that names a
 * system, end in showSystem, which reloads the grid and the totals. The web actions first store
 * the boxes through saveSettings and then call the posting code with send as the transport. m_web
 * holds the settings as last read or saved and is the base the boxes are compared with, so
 * showWebSettings has to run before anything is saved. Closing the window saves as well.
 */
#include "accounts/vouchers_ui/TF_Link_Hesabdari.h"
#include "core/concurrent/OffWindow.h"
#include "core/db/CodeNames.h"
#include "core/errors/ShowRefusals.h"
#include "accounts/ledger_ui/FormParts.h"
#include "accounts/vouchers/VoucherConfirm.h"
#include "accounts/vouchers/VoucherLines.h"
#include "accounts/vouchers/VoucherTargets.h"
#include "accounts/web_posting/WebSettings.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/export/DataTable.h"
#include "core/export/XlsxExport.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::accounts {

using namespace accounts::vouchers;

namespace {

// The grid's titles: the voucher's own columns in words; f1..f18 keep their names, as their
// meaning is the target system's, and the amounts are named as in the totals under the grid.
// The workbook for the outside program keeps the table's column names.
QStringList gridTitles(const QStringList& fields) {
    static const QHash<QString, QString> titles{
        {"id", QStringLiteral("شناسه")},          {"code_system", QStringLiteral("كد سيستم")},
        {"name_system", QStringLiteral("سيستم")}, {"from_tarikh", QStringLiteral("از تاريخ")},
        {"to_tarikh", QStringLiteral("تا تاريخ")}, {"shomare_sanad", QStringLiteral("شماره سند")},
        {"shobeh", QStringLiteral("شعبه")},       {"radif", QStringLiteral("رديف")},
        {"f19", QStringLiteral("بدهكار F19")},     {"f20", QStringLiteral("بستانكار f20")}};
    QStringList out;
    // The keys are in lower case, so the name is lowered for the lookup; a field without an entry,
    // such as f14, keeps its name as the table gives it.
    for (const QString& f : fields) out << titles.value(f.toLower(), f);
    return out;
}

}  // namespace

TF_Link_Hesabdari::TF_Link_Hesabdari(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Link_Hesabdari");
    setWindowTitle(QStringLiteral("لینک حسابداری"));
    setLayoutDirection(Qt::RightToLeft);
    // The other methods call whatever these two members hold at that moment, so a replacement made
    // after construction takes effect at once.
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    send = [this](const net::HttpRequest& r) { return sendOffThread(r); };

    auto* top = new QWidget(this);
    auto* g = new QGridLayout(top);
    CB_System = new QComboBox(top);
    CB_System->setObjectName("CB_System");
    FT = accounts::ui::namedBox(top, "FT");
    FT->setPlaceholderText(QStringLiteral("از تاریخ"));
    FT->setToolTip(FT->placeholderText());
    TT = accounts::ui::namedBox(top, "TT");
    TT->setPlaceholderText(QStringLiteral("تا تاریخ"));
    TT->setToolTip(TT->placeholderText());
    auto* confirmButton = accounts::ui::namedButton(top, "BB_Taeid", QStringLiteral("تایید"));
    CB_Excel = new QCheckBox(QStringLiteral("Excel"), top);
    CB_Excel->setObjectName("CB_Excel");
    g->addWidget(CB_System, 0, 0);
    g->addWidget(FT, 0, 1);
    g->addWidget(TT, 0, 2);
    g->addWidget(confirmButton, 0, 3);
    g->addWidget(CB_Excel, 0, 4);
    E_web_url_send = accounts::ui::namedBox(top, "E_web_url_send");
    E_web_url_send_token = accounts::ui::namedBox(top, "E_web_url_send_token");
    E_web_url_send_token->setEchoMode(QLineEdit::Password);
    E_web_url_send_session = accounts::ui::namedBox(top, "E_web_url_send_session");
    E_web_url_send_code_atf = accounts::ui::namedBox(top, "E_web_url_send_code_atf");
    E_web_url_del = accounts::ui::namedBox(top, "E_web_url_del");
    E_web_url_send->setMaxLength(200);
    E_web_url_send_token->setMaxLength(200);
    E_web_url_send_session->setMaxLength(10);
    E_web_url_send_code_atf->setMaxLength(10);
    E_web_url_del->setMaxLength(200);
    accounts::ui::putBeside(g, "web_url_send", E_web_url_send, 1, 0);
    accounts::ui::putBeside(g, "token", E_web_url_send_token, 1, 2);
    accounts::ui::putBeside(g, "station_id", E_web_url_send_session, 1, 4);
    accounts::ui::putBeside(g, "code_atf", E_web_url_send_code_atf, 2, 0);
    accounts::ui::putBeside(g, "web_url_del", E_web_url_del, 2, 2);

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* bottom = new QWidget(this);
    auto* b = new QHBoxLayout(bottom);
    L_Sum_Bes = new QLabel(bottom);
    L_Sum_Bes->setObjectName("L_Sum_Bes");
    L_Sum_Bes->setToolTip(QStringLiteral("جمع بستانکار"));
    L_Sum_Bed = new QLabel(bottom);
    L_Sum_Bed->setObjectName("L_Sum_Bed");
    L_Sum_Bed->setToolTip(QStringLiteral("جمع بدهکار"));
    b->addWidget(new QLabel(QStringLiteral("بستانکار f20"), bottom));
    b->addWidget(L_Sum_Bes);
    b->addWidget(new QLabel(QStringLiteral("بدهکار  F19"), bottom));
    b->addWidget(L_Sum_Bed);
    b->addStretch();
    auto* sendButton = accounts::ui::namedButton(bottom, "BB_Send_Web", QStringLiteral("ارسال سند به وب سرویس"));
    auto* deleteButton = accounts::ui::namedButton(bottom, "BB_Delete_Web", QStringLiteral("حذف سند از وب سرویس"));
    b->addWidget(sendButton);
    b->addWidget(deleteButton);
    // The list is read once, here: a target has to be registered before the window is created to
    // get its button.
    for (const VoucherButton& vb : voucherButtons()) {
        auto* button = accounts::ui::namedButton(bottom, vb.name.toLatin1().constData(), vb.caption);
        b->addWidget(button);
        // The click comes long after vb has gone out of scope, so the handler keeps its own copy
        // of the action.
        const VoucherButtonAction action = vb.action;
        connect(button, &QPushButton::clicked, this, [this, action] {
            guarded([this, action] {
                const VoucherExport e = action(m_db, m_state);
                // An action may show a system, leave a file, do both or do neither: 0 leaves the
                // grid as it is and an empty path opens no folder.
                if (e.shownSystem > 0) showSystem(e.shownSystem);
                if (!e.file.isEmpty()) report::host().openFolder(QFileInfo(e.file).absolutePath());
            });
        });
    }

    auto* v = new QVBoxLayout(this);
    v->addWidget(top);
    v->addWidget(DBGrid1, 1);
    v->addWidget(bottom);

    connect(confirmButton, &QPushButton::clicked, this, [this] { guarded([this] { confirm(); }); });
    connect(sendButton, &QPushButton::clicked, this, [this] { guarded([this] { sendToWeb(); }); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { guarded([this] { deleteFromWeb(); }); });
    for (QLineEdit* d : {FT, TT}) {
        // Needed for eventFilter to see the focus events of the two date boxes.
        d->installEventFilter(this);
        // The separators come by themselves: "1405" becomes "1405/", "1405/02" "1405/02/". A
        // separator typed out of habit right after one that came by itself is dropped.
        connect(d, &QLineEdit::textEdited, this, [d] {
            // textEdited is emitted for the user's edits and not for setText, so the corrections
            // made here do not run the handler again. Typing 1405 gives "1405/"; a typed separator
            // makes it "1405//", and the last character is cut.
            if (d->text().endsWith(QLatin1String("//"))) {
                d->setText(d->text().chopped(1));
                return;
            }
            const int n = int(d->text().trimmed().size());
            if (n == 4 || n == 7) {
                d->setText(d->text() + '/');
                d->setCursorPosition(int(d->text().size()));
            }
        });
    }

    fillSystems();
    showWebSettings();
    // The grid opens on the stored choice read from the database, even when the list has no entry
    // for it.
    showSystem(chosenSystem(m_db));
}

void TF_Link_Hesabdari::fillSystems() {
    CB_System->clear();
    for (const CodeName& r : codeNames(m_db, "link_hesabdari", "code_system", "name_system", Conditions().add("radif=0")))
        CB_System->addItem(r.name, r.code);
    // findData gives -1 for a system that is not in the list; the box is then left without a
    // selection and system() returns 0.
    const int chosen = CB_System->findData(chosenSystem(m_db));
    CB_System->setCurrentIndex(chosen);
    // Connected after the filling, so that clearing, adding and restoring the selection do not
    // write a choice back through chooseSystem. Each call of fillSystems adds a connection, so it
    // is to be called once. A new choice is stored but does not reload the grid.
    connect(CB_System, &QComboBox::currentIndexChanged, this, [this] { chooseSystem(m_db, system()); });
}

// Returns 0 when nothing is selected, so callers need no separate check for an empty box.
int TF_Link_Hesabdari::system() const {
    return CB_System->currentIndex() < 0 ? 0 : CB_System->currentData().toInt();
}

// Runs f and shows its refusals through tell. The second callback serves the stale row: it reads
// the settings again, so that the boxes and the row version in m_web are current for the next try,
// and what was typed in the address boxes is replaced by the stored values.
void TF_Link_Hesabdari::guarded(const std::function<void()>& f) {
    errors::runShowingRefusals(f, {[this](const QString& m) { tell(m); }, [this] { showWebSettings(); }, {}});
}

void TF_Link_Hesabdari::confirm() {
    const int sys = system();
    const ConfirmOutcome out = confirmVoucher(m_db, m_state, sys, FT->text(), TT->text(), CB_Excel->isChecked());
    // A message ends the confirm before the grid is touched, so the rows shown earlier stay in
    // place.
    if (!out.message.isEmpty()) {
        tell(out.message);
        if (out.message == kIncompleteParameters) CB_System->setFocus();
        return;
    }
    // The voucher is shown before the workbook is dealt with, so a workbook that failed still
    // leaves the new rows on the screen.
    showSystem(out.shownSystem);
    if (out.workbookFailed) tell(QString::fromLatin1(xlsxFailedMessage));
    if (!out.workbook.isEmpty()) report::host().openFolder(QFileInfo(out.workbook).absolutePath());
}

// Reloads the grid and both totals for one system. It records the system in m_shown but does not
// move the selection in CB_System, and the web actions go by that selection, not by what the grid
// shows.
void TF_Link_Hesabdari::showSystem(int codeSystem) {
    m_shown = codeSystem;
    const DataTable rows = voucherRows(m_db, codeSystem);
    // clear() deletes the items and the headers but keeps the table's size. The column count has
    // to be set before the labels, since labels are applied only to columns that exist.
    DBGrid1->clear();
    DBGrid1->setColumnCount(rows.fieldCount());
    DBGrid1->setHorizontalHeaderLabels(gridTitles(rows.fields()));
    DBGrid1->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < rows.fieldCount(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(plainText(rows.row(r).value(c))));
    // The totals are asked for separately and are not added up from the cells, which hold only
    // display text.
    const VoucherTotals t = voucherTotals(m_db, codeSystem);
    L_Sum_Bes->setText(t.credit.toDisplayText());
    L_Sum_Bed->setText(t.debit.toDisplayText());
}

void TF_Link_Hesabdari::showWebSettings() {
    // m_web and the boxes are renewed together. If only one of them changed, saveSettings would
    // take the difference for something the user typed.
    m_web = accounts::webposting::readWebSettings(m_db);
    E_web_url_send->setText(m_web.settings.sendUrl);
    E_web_url_send_session->setText(m_web.settings.station);
    E_web_url_send_code_atf->setText(m_web.settings.codeAtf);
    E_web_url_del->setText(m_web.settings.deleteUrl);
    // The stored token is never shown: the box stays empty, typing replaces it.
    E_web_url_send_token->setPlaceholderText(m_web.tokenStored ? QStringLiteral("ثبت شده") : QString());
}

void TF_Link_Hesabdari::saveSettings() {
    accounts::webposting::WebSettings typed;
    typed.sendUrl = E_web_url_send->text();
    typed.station = E_web_url_send_session->text();
    typed.codeAtf = E_web_url_send_code_atf->text();
    typed.deleteUrl = E_web_url_del->text();
    // The addresses go first because they carry the version check: when the row is stale this
    // throws, the token is not stored either, and it stays in its box for another try.
    accounts::webposting::saveWebAddresses(m_db, m_web, typed);
    // A blank box means that the stored token is kept, so emptying the box does not remove it.
    if (!E_web_url_send_token->text().trimmed().isEmpty()) {
        accounts::webposting::saveWebToken(m_db, E_web_url_send_token->text());
        // Cleared so that the next save, for instance the one on closing, does not store the same
        // token again.
        E_web_url_send_token->clear();
        E_web_url_send_token->setPlaceholderText(QStringLiteral("ثبت شده"));
    }
}

void TF_Link_Hesabdari::sendToWeb() {
    // postVoucher reads the settings from the database and not from the boxes, so what was typed
    // must be stored first. A refusal thrown here also stops the sending.
    saveSettings();
    const int sys = system();
    if (sys != 1 && sys != 2) {
        tell(QStringLiteral("ارسال به وب سرویس برای سیستم های 1 و 2 است"));
        return;
    }
    for (const QString& m : accounts::webposting::postVoucher(m_db, m_state, sys, send).messages) tell(m);
}

void TF_Link_Hesabdari::deleteFromWeb() {
    saveSettings();
    const int sys = system();
    // The voucher to delete is chosen at the service by the stored code_atf. The number passed
    // here only decides whose lines lose their sent mark: 2 when system 2 is selected, otherwise
    // 1.
    for (const QString& m : accounts::webposting::deleteVoucher(m_db, m_state, sys == 2 ? 2 : 1, send).messages) tell(m);
}

net::HttpResponse TF_Link_Hesabdari::sendOffThread(const net::HttpRequest& request) {
    // The window waits for the answer without freezing; the client's time-outs end the wait.
    net::HttpResponse response;
    // Events can still arrive during the wait; a disabled window takes no second click and no
    // typing until the answer is there.
    setEnabled(false);
    // The request is captured by copy but response by reference to this stack frame, so waitFor
    // must not return before the task has ended.
    offwindow::waitFor([&response, request] { response = net::perform(request, {}); });
    setEnabled(true);
    return response;
}

void TF_Link_Hesabdari::done(int r) {
    // Refused as stale, the window stays open on the boxes as stored now, to be typed again.
    bool stale = false;
    // Accepting, rejecting and closing the dialog all come through here, so settings typed without
    // pressing a web button are saved too. Only a stale row keeps the window open; after another
    // refusal shown by this call the window closes.
    errors::runShowingRefusals([this] { saveSettings(); }, {[this](const QString& m) { tell(m); }, [&] {
                                                                stale = true;
                                                                showWebSettings();
                                                            }, {}});
    if (stale) return;
    QDialog::done(r);
}

bool TF_Link_Hesabdari::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        auto* box = qobject_cast<QLineEdit*>(o);
        // An empty date box receives the program's date when it gets the focus. setText does not
        // emit textEdited, so the separator handler stays out of it, and the event still goes on
        // to the base class.
        if (box && (box == FT || box == TT) && box->text().trimmed().isEmpty()) box->setText(m_state.Program_Tarikh);
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::accounts
