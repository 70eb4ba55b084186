/*
 * Asks for one patient's admission and booklet validity dates and writes them as the window
 * closes. The constructor loads the dates into m_dates, and done() copies the boxes back into it,
 * checks them and posts them. Because OK, Enter, Escape and the close button all end in done(),
 * the write lives there and not in a button handler. m_byOk and m_posted together tell the caller
 * whether the user confirmed and the write succeeded.
 */
#include "patients/code_change_ui/TF_bimar_parametr.h"
#include "core/display/DateBox.h"
#include "patients/code_change_ui/WindowDriver.h"
#include "core/prompts/Prompts.h"
#include "core/db/Database.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace clinic::patients {

using namespace patients::booklet;

TF_bimar_parametr::TF_bimar_parametr(Database& db, AppState& state, qint64 code_bimar,
                                     std::function<void(const QString&)> inform, QWidget* parent)
    : QDialog(parent), m_db(db), m_state(state), m_inform(std::move(inform)) {
    setObjectName("TF_bimar_parametr");
    setLayoutDirection(Qt::RightToLeft);
    // m_dates also keeps the values as read, and post() compares against them, so the same object
    // has to live until done().
    m_dates = load(db, state, code_bimar, &m_found);
    setWindowTitle(m_found ? m_dates.caption : QString::fromUtf8("پارامتر های بیمار"));
    auto* lay = new QFormLayout(this);
    auto box = [&](const char* name, const QString& text, const QString& caption) {
        auto* e = new display::DateBox(caption, this);
        e->setText(text);
        e->setObjectName(name);
        e->setMaxLength(10);
        return e;
    };
    DBE_tarikh_paziresh = box("DBE_tarikh_paziresh", m_dates.tarikh_paziresh, QString::fromUtf8("پذیرش"));
    DBE_tarikh_etebar_daftar =
        box("DBE_tarikh_etebar_daftar", m_dates.tarikh_etebar_daftar, QString::fromUtf8("اعتبار دفترچه"));
    BB_OK = new QPushButton("OK", this);
    BB_OK->setObjectName("BB_OK");
    BB_OK->setAutoDefault(false);
    lay->addRow(QString::fromUtf8(" پذیرش"), DBE_tarikh_paziresh);
    lay->addRow(QString::fromUtf8("اعتبار دفترچه "), DBE_tarikh_etebar_daftar);
    lay->addRow(BB_OK);
    connect(DBE_tarikh_paziresh, &QLineEdit::returnPressed, this, [this] { DBE_tarikh_etebar_daftar->setFocus(); });
    // The flag is set before accept(), because accept() runs done() at once and done() takes the
    // flag back when a date is refused or the write fails.
    auto byOk = [this] {
        m_byOk = true;
        accept();
    };
    connect(DBE_tarikh_etebar_daftar, &QLineEdit::returnPressed, this, byOk);
    connect(BB_OK, &QPushButton::clicked, this, byOk);
}

void TF_bimar_parametr::inform(const QString& text) {
    if (m_inform) m_inform(text);
    else prompting::tell(this, text, {.title = windowTitle()});
}

// Returning without calling QDialog::done is what keeps the window open.
void TF_bimar_parametr::done(int r) {
    // Every way out writes the dates; a date that is no day keeps the window open to correct it.
    if (!display::datesAcceptable({DBE_tarikh_paziresh, DBE_tarikh_etebar_daftar}, [this](const QString& m) { inform(m); })) {
        // Cleared so that a refused OK doesn't count later: if the user then corrects the date and
        // leaves with Escape, the dates are written but closedByOk() stays false.
        m_byOk = false;
        return;
    }
    m_dates.tarikh_paziresh = DBE_tarikh_paziresh->date();
    m_dates.tarikh_etebar_daftar = DBE_tarikh_etebar_daftar->date();
    // The first check looked at the boxes; this one looks at the values about to be written.
    const QString refusal = dateRefusal(m_dates);
    if (!refusal.isEmpty()) {
        m_byOk = false;
        inform(refusal);
        return;
    }
    try {
        post(m_db, m_state, m_dates);
        m_posted = true;
    } catch (const DbError& e) {
        // The patient went meanwhile: nothing to write, the window closes saying so.
        m_byOk = false;
        inform(e.message());
    }
    QDialog::done(r);
}

namespace booklet {

void setWindowDriver(std::function<void(TF_bimar_parametr&)> d) { windowDriver<TF_bimar_parametr>() = std::move(d); }

bool Show_Bimar_Parametr(Database& db, AppState& state, qint64 code_bimar, QWidget* parent) {
    // The empty inform makes the window show its messages in its own message box.
    TF_bimar_parametr w(db, state, code_bimar, {}, parent);
    if (!w.found()) return false;   // no patient chosen, or gone: nothing to ask
    runModal(w);
    return w.closedByOk();
}

void registerParametersWindow() {
    modules::setHook(QStringLiteral("TF_bimar_parametr"), [](AppState& state, const QVariantList& args) -> QVariant {
        // Without a database there is nothing to load, so the caller gets false, the same answer
        // as for a window not confirmed with OK.
        if (!state.db) return false;
        // The caller names the patient; without it, the patient last chosen.
        const qint64 code = args.size() >= 2 ? args.at(1).toLongLong() : state.Code_Bimar_Entekhabi;
        return Show_Bimar_Parametr(*state.db, state, code, modules::hookParent(args));
    });
}

}  // namespace booklet

}  // namespace clinic::patients
