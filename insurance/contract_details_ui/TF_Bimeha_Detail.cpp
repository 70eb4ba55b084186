/*
 * Shows and edits the contract row of one insurer in a modal dialog. The boxes are built from
 * contractFields() and kept in a map by column name, so filling them and reading them back are
 * loops over that map. The mode decides whether the boxes can be typed in and whether post()
 * inserts, updates or does nothing. load() rereads the row, returns to Browse and renews m_hasRow
 * and m_version, which the next update or delete passes on to detect a change made elsewhere.
 */
#include "insurance/contract_details_ui/TF_Bimeha_Detail.h"
#include "core/display/DateBox.h"
#include "core/db/RowVersion.h"
#include "core/settings_ui/InsurerDetailsHook.h"
#include "core/settings_ui/Prompts.h"
#include "core/state/AppState.h"
#include "insurance/contract_details/ContractDetails.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::insurance::contractdetails {

namespace {

bool ask(QWidget* w, const char* q) { return settingswindow::ask(w, QString::fromUtf8(q)); }
void tell(QWidget* w, const QString& t) { settingswindow::tell(w, t); }

}  // namespace

TF_Bimeha_Detail::TF_Bimeha_Detail(AppState& state, Database& db, qint64 codeBimeh, const QString& nameBimeh,
                                   QWidget* parent)
    : QDialog(parent), m_state(state), m_db(db), m_code(codeBimeh) {
    setObjectName("TF_Bimeha_Detail");
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QString::fromUtf8(" جزئيات بيمه :    ") + QString::number(codeBimeh) + "   -   " + nameBimeh);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const ContractField& f : contractFields()) {
        // The contract's dates go in the one date box (14051003 reads as 1405/10/03).
        QLineEdit* box = f.column.startsWith(QLatin1String("tarikh_")) ? new display::DateBox(f.caption, this)
                                                                         : new QLineEdit(this);
        box->setObjectName("DBE_" + f.column);
        // Text fields are capped at the field's size; the other kinds get no limit here and run
        // left to right inside the right-to-left dialog.
        if (f.kind == FieldKind::Text) box->setMaxLength(f.size);
        else box->setLayoutDirection(Qt::LeftToRight);
        form->addRow(f.caption, box);
        m_boxes.insert(f.column, box);
    }
    layout->addLayout(form);
    auto* bar = new QHBoxLayout;
    const struct {
        const char* name;
        const char* hint;
        void (TF_Bimeha_Detail::*run)();
    } buttons[] = {
        {"BB_Add", "اضافه", &TF_Bimeha_Detail::add},
        {"BB_Save", "ذخيره", &TF_Bimeha_Detail::save},
        {"BB_Edit", "ويرايش", &TF_Bimeha_Detail::edit},
        {"BB_Del", "حذف", &TF_Bimeha_Detail::remove},
        {"BB_Cancel", "لغو تغييرات", &TF_Bimeha_Detail::cancelChanges},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.hint), this);
        button->setObjectName(b.name);
        button->setToolTip(QString::fromUtf8(b.hint));
        // Push buttons in a QDialog are auto-default otherwise, and Enter in a box would then
        // click one of them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.run);
        bar->addWidget(button);
    }
    layout->addLayout(bar);
    // Needs the finished box map, since both fill() and setMode() work through it.
    load();
    setFixedSize(sizeHint());
}

void TF_Bimeha_Detail::load() {
    const auto row = readContract(m_db, m_code);
    m_hasRow = row.has_value();
    // Without a row the version is 0 and the empty value set below blanks the boxes.
    m_version = row ? row->value(rowversion::Column).toLongLong() : 0;
    fill(row.value_or(ContractValues{}));
    setMode(Mode::Browse);
}

void TF_Bimeha_Detail::fill(const QHash<QString, QString>& values) {
    // A column missing from the values clears its box, so nothing of the previous row stays on
    // screen.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) it.value()->setText(values.value(it.key()));
}

void TF_Bimeha_Detail::setMode(Mode m) {
    m_mode = m;
    for (QLineEdit* box : std::as_const(m_boxes)) box->setReadOnly(m == Mode::Browse);
    if (m != Mode::Browse) {
        // contractFields() must contain this column: value() returns a null pointer for a missing
        // key.
        m_boxes.value("shomareh_gharardad")->setFocus();
        m_boxes.value("shomareh_gharardad")->selectAll();
    }
}

QHash<QString, QString> TF_Bimeha_Detail::typed() const {
    QHash<QString, QString> v;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) v.insert(it.key(), it.value()->text());
    return v;
}

void TF_Bimeha_Detail::add() {
    if (!ask(this, "   آيا به بيمه مورد نظر جزئيات اضافه شود ؟  ")) return;
    if (!mayChange(m_state)) return tell(this, noRightMessage());
    // A stored row blocks Add in Edit mode too; the second test covers a new contract not yet
    // posted. The starting values below are only shown, and the insert waits for post().
    if (m_hasRow || m_mode == Mode::Insert) return tell(this, alreadyAddedMessage());
    fill(newContract(m_state));
    setMode(Mode::Insert);
}

// True means nothing is pending any more, which includes a call in Browse. After a refusal the
// mode and the typed text stay for correction, but after a stale row load() has already replaced
// them with the stored values.
bool TF_Bimeha_Detail::post() {
    if (m_mode == Mode::Browse) return true;
    QString why;
    try {
        why = m_mode == Mode::Insert ? insertContract(m_db, m_state, m_code, typed())
                                     : updateContract(m_db, m_state, m_code, typed(), m_version);
    } catch (const StaleRowError& e) {
        // Changed or deleted at another workstation since it was shown: shown again as stored.
        tell(this, e.message());
        load();
        return false;
    }
    if (!why.isEmpty()) {
        tell(this, why);
        return false;
    }
    load();
    return true;
}

void TF_Bimeha_Detail::save() {
    if (!ask(this, "   آيا تغييرات ذخيره شود ؟  ")) return;
    post();
}

void TF_Bimeha_Detail::edit() {
    if (!ask(this, "   آيا مورد فوق ويرايش شود ؟  ")) return;
    if (!mayChange(m_state)) return tell(this, noRightMessage());
    // Without a row, or with a change already pending, the request ends here without a message.
    if (m_mode == Mode::Browse && m_hasRow) setMode(Mode::Edit);
}

void TF_Bimeha_Detail::remove() {
    if (!ask(this, "  آيا ركورد فوق حذف شود ؟  ")) return;
    if (!m_hasRow) return;
    try {
        // A refusal returns before load(), so the mode and typed text survive it. Success and a
        // stale row both go on to reload.
        if (const QString why = deleteContract(m_db, m_state, m_code, m_version); !why.isEmpty()) return tell(this, why);
    } catch (const StaleRowError& e) {
        tell(this, e.message());
    }
    load();
}

void TF_Bimeha_Detail::cancelChanges() {
    if (!ask(this, "  آيا تغييرات لغو گردد ؟  ")) return;
    // Dropping an unposted new contract finds no row and leaves the boxes blank.
    load();
}

void TF_Bimeha_Detail::reject() {
    // Esc and the close button both end here. A pending change is not lost silently: Yes
    // saves it, No drops it; a refused save keeps the window open with the change.
    if (m_mode != Mode::Browse && ask(this, "   آيا تغييرات ذخيره شود ؟  ") && !post()) return;
    m_mode = Mode::Browse;
    QDialog::reject();
}

void registerContractDetailsWindow() {
    settingswindow::setInsurerDetailsOpener([](AppState& state, QWidget* parent, qint64 code, const QString& name) {
        if (!state.db) return;
        TF_Bimeha_Detail w(state, *state.db, code, name, parent);
        // exec() blocks until the window closes, so the dialog can live on the stack and hold
        // references to the state and database.
        w.exec();
    });
}

}  // namespace clinic::insurance::contractdetails
