/*
 * Builds a small modal search dialog over the party table and drives it mostly from the keyboard.
 * The constructor fills the grid and the barcode box from pickerOpening. After that, Enter in a
 * box travels from eventFilter to enterIn and on to runSearch, which replaces the rows or reports
 * a refusal. The mobile box takes its own branch, which can add a new party when the search finds
 * none. The grid's current row is the result, and done() passes it to the shared state.
 */
#include "accounts/parties_ui/TF_Moshtari_Kholase.h"
#include "accounts/parties_ui/PartyGrid.h"
#include "core/errors/ErrorHandler.h"
#include "core/errors/InputError.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::accounts {

namespace {
const QString kWhite = QStringLiteral("background: white;");
}

TF_Moshtari_Kholase::TF_Moshtari_Kholase(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Moshtari_Kholase");
    setWindowTitle(accounts::parties::texts::PickerCaption);
    setLayoutDirection(Qt::RightToLeft);
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };

    auto box = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->installEventFilter(this);
        return e;
    };
    E_Name_Moshtari = box("E_Name_Moshtari", 50);
    E_Tel = box("E_Tel", 50);
    E_Mobil = box("E_Mobil", 50);
    // Eighteen digits always fit a qint64, the type quickAdd returns for a code; nineteen may not.
    E_Code_Moshtari = box("E_Code_Moshtari", 18);
    E_Barcode = box("E_Barcode", 50);
    BB_Search = new QPushButton(QStringLiteral("جستجو"));
    BB_Search->setObjectName("BB_Search");
    // Buttons in a QDialog are auto-default, so without this an Enter that reaches the dialog
    // could click the button and search again.
    BB_Search->setAutoDefault(false);
    connect(BB_Search, &QPushButton::clicked, this, [this] { runSearch(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("نام :"), E_Name_Moshtari);
    form->addRow(QStringLiteral("تلفن :"), E_Tel);
    form->addRow(QStringLiteral("موبايل :"), E_Mobil);
    form->addRow(QStringLiteral("كد :"), E_Code_Moshtari);
    form->addRow(QStringLiteral("باركد :"), E_Barcode);
    form->addRow(QString(), BB_Search);

    DBGrid1 = new PartyGrid("DBGrid1", {{"code_moshtari", QStringLiteral("كد")},
                                        {"name_moshtari", QStringLiteral("نام")},
                                        {"Tel", QStringLiteral("تلفن")},
                                        {"Mobil", QStringLiteral("موبايل")}});
    // accept() ends in done(), so activating a row takes the same hand-back path as closing the
    // dialog.
    connect(DBGrid1, &PartyGrid::activated, this, [this] { accept(); });

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(DBGrid1, 1);
    resize(560, 520);

    // Read last because it fills widgets created above. When the opening leaves the list closed,
    // m_open stays false and no row is handed back until a search runs.
    const accounts::parties::PickerOpening o = accounts::parties::pickerOpening(*state.db, state);
    m_open = o.open;
    if (o.open) DBGrid1->setRows(o.rows);
    E_Barcode->setText(o.barcodeBox);
}

void TF_Moshtari_Kholase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_open && !DBGrid1->rows().empty()) DBGrid1->setFocus();
}

// The values are positional and all QString, so swapping two of them would still compile but
// search the wrong fields.
accounts::parties::PickerSearch TF_Moshtari_Kholase::boxes() const {
    return {E_Name_Moshtari->text(), E_Tel->text(), E_Mobil->text(), E_Code_Moshtari->text(), E_Barcode->text()};
}

void TF_Moshtari_Kholase::showRows(Rows rows) {
    m_open = true;
    DBGrid1->setRows(std::move(rows));
}

// Rows are replaced only after both the clause and the query succeed, so a refusal leaves the old
// list and title standing. True can still mean zero rows; callers check the grid for that.
bool TF_Moshtari_Kholase::runSearch() {
    try {
        showRows(accounts::parties::pickerSearch(*m_state.db, accounts::parties::pickerClause(boxes())));
    } catch (const InputError& e) {
        tell(e.message());
        return false;
    }
    setWindowTitle(accounts::parties::texts::FoundCaption + QString::number(DBGrid1->rows().size()));
    return true;
}

void TF_Moshtari_Kholase::mobileEnter() {
    if (E_Mobil->text().trimmed().isEmpty()) {
        E_Code_Moshtari->setFocus();
        return;
    }
    if (!runSearch()) return;
    if (!DBGrid1->rows().empty()) {
        DBGrid1->setFocus();
        return;
    }
    // One copy of the boxes serves the offer, the question and the insert, so the party added is
    // the one the user confirmed.
    const accounts::parties::PickerSearch s = boxes();
    if (!accounts::parties::quickAddOffered(s) || !ask(accounts::parties::quickAddQuestion(s))) return;
    try {
        const qint64 code = accounts::parties::quickAdd(*m_state.db, m_state, s);
        showRows(accounts::parties::oneParty(*m_state.db, code));
        // The caption counts what is listed: the party just added, not the empty search.
        setWindowTitle(accounts::parties::texts::FoundCaption + QString::number(DBGrid1->rows().size()));
        if (!DBGrid1->rows().empty()) DBGrid1->setFocus();
    } catch (const InputError& e) {
        tell(e.message());
    }
}

void TF_Moshtari_Kholase::enterIn(QLineEdit* box) {
    if (box == E_Mobil) {
        mobileEnter();
        return;
    }
    QWidget* next = box == E_Name_Moshtari ? static_cast<QWidget*>(E_Tel)
                    : box == E_Tel         ? static_cast<QWidget*>(E_Mobil)
                    : box == E_Barcode     ? static_cast<QWidget*>(E_Name_Moshtari)
                                           : nullptr;   // the code box keeps the focus
    // An empty or blank box only moves the focus: with a name typed, Enter in an empty E_Tel goes
    // to E_Mobil without searching.
    if (box->text().trimmed().isEmpty()) {
        if (next) next->setFocus();
        return;
    }
    if (!runSearch()) return;
    if (!DBGrid1->rows().empty()) DBGrid1->setFocus();
    else if (next) next->setFocus();
}

bool TF_Moshtari_Kholase::eventFilter(QObject* o, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(o);
    if (box) {
        if (e->type() == QEvent::FocusIn) box->setStyleSheet(kWhite);
        else if (e->type() == QEvent::FocusOut) box->setStyleSheet(QString());
        else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                enterIn(box);
                // Consumed here, so the dialog does not handle the same Enter as well.
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TF_Moshtari_Kholase::done(int r) {
    // The row is handed over once, before the base call ends the modal loop, so the caller finds
    // it when exec() returns.
    if (!m_handedBack) {
        m_handedBack = true;
        accounts::parties::handBackRow(m_state, m_open ? DBGrid1->current() : nullptr);
    }
    QDialog::done(r);
}

}  // namespace clinic::accounts
