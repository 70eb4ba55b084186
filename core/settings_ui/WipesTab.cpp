/*
 * Builds a grid of buttons from the wipe catalogue and sends each click through one guarded path,
 * runWipe. That path asks two questions, requires four ticked boxes, runs the wipe and reports its
 * outcome. The marker's palette holds the progress colour, red at rest and yellow during work or
 * messages.
 */
#include "core/settings_ui/WipesTab.h"
#include "core/settings_ui/Prompts.h"
#include "core/errors/ErrorHandler.h"
#include "core/users_ui/TF_Users.h"
#include "core/wipes/BulkWipes.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::settingswindow {

WipesTab::WipesTab(AppState& state, Database& db, QWidget* parent) : QWidget(parent), m_state(state), m_db(db) {
    auto* layout = new QHBoxLayout(this);
    auto* buttons = new QGridLayout;
    int i = 0;
    for (const wipes::Wipe& w : wipes::catalogue()) {
        auto* b = new QPushButton(w.caption, this);
        b->setObjectName(w.name);
        // The lambda keeps a reference to the catalogue entry, not a copy, so the catalogue's
        // entries must outlive this tab.
        connect(b, &QPushButton::clicked, this, [this, &w] { runWipe(w); });
        // Fills columns of eight from top to bottom: the tenth wipe, i = 9, lands in row 1, column
        // 1.
        buttons->addWidget(b, i % 8, i / 8);
        ++i;
    }
    layout->addLayout(buttons, 3);

    auto* side = new QVBoxLayout;
    auto* danger = new QLabel(QStringLiteral(" !  Danger  ! "), this);
    danger->setStyleSheet("color: red; font-weight: bold;");
    side->addWidget(danger);
    CB_OK1 = new QCheckBox(this);
    CB_Ok2 = new QCheckBox(this);
    CB_Ok3 = new QCheckBox(this);
    CB_Ok4 = new QCheckBox(this);
    const char* names[] = {"CB_OK1", "CB_Ok2", "CB_Ok3", "CB_Ok4"};
    int n = 0;
    for (QCheckBox* c : {CB_OK1, CB_Ok2, CB_Ok3, CB_Ok4}) {
        c->setObjectName(names[n++]);
        side->addWidget(c);
    }
    Shape_Marker = new QFrame(this);
    Shape_Marker->setObjectName("Shape_Marker");
    Shape_Marker->setFixedSize(40, 40);
    Shape_Marker->setAutoFillBackground(true);
    side->addWidget(Shape_Marker);
    side->addStretch(1);
    layout->addLayout(side, 1);
    setMarker(Qt::red);

    openUsersWindow = [this](QWidget* parent) {
        TF_Users users(m_state, parent);
        users.exec();
    };
}

QPushButton* WipesTab::button(const QString& name) const { return findChild<QPushButton*>(name); }

QColor WipesTab::markerColor() const { return Shape_Marker->palette().color(QPalette::Window); }

void WipesTab::setMarker(const QColor& c) {
    QPalette p = Shape_Marker->palette();
    p.setColor(QPalette::Window, c);
    Shape_Marker->setPalette(p);
}

void WipesTab::runWipe(const wipes::Wipe& wipe) {
    if (!ask(this, wipe.firstQuestion)) return;
    if (!ask(this, wipe.secondQuestion)) return;
    // An unticked box ends the run silently, after both questions were answered and before the
    // database is touched.
    if (!CB_OK1->isChecked() || !CB_Ok2->isChecked() || !CB_Ok3->isChecked() || !CB_Ok4->isChecked()) return;
    wipes::Outcome outcome;
    try {
        // The settings wipe shows its marker while it works (it shrinks the database).
        if (wipe.kind == wipes::Kind::SettingsAndLogs) setMarker(Qt::yellow);
        outcome = wipes::run(m_db, m_state, wipe);
    } catch (const std::exception& e) {
        // The settings wipe may already have turned the marker yellow, so a failure has to put it
        // back to red.
        setMarker(Qt::red);
        if (ErrorHandler::instance()) ErrorHandler::instance()->handle(e);
        else tell(this, QString::fromUtf8(e.what()));
        return;
    }
    // A refusal arrives as an outcome, not an exception; its messages appear under a red marker
    // and the users window stays closed.
    if (outcome.refused) {
        setMarker(Qt::red);
        for (const QString& m : outcome.messages) tell(this, m);
        return;
    }
    setMarker(Qt::yellow);
    for (const QString& m : outcome.messages) tell(this, m);
    setMarker(Qt::red);
    // Runs last, once the messages are dismissed; an empty function skips it.
    if (outcome.newAdministrator && openUsersWindow) openUsersWindow(this);
}

}  // namespace clinic::settingswindow
