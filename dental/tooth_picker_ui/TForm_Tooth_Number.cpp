/*
 * Builds the tooth chart dialog and gathers the picked teeth as one text. Each tick appends an
 * entry to m_result at once, whereas the extra-tooth boxes are read only at closing. The Close
 * button, the closing keys and a double-click on the panel all call done(), which lets the dialog
 * go only when finish() accepts the extra teeth. Controls are looked up by object name when the
 * adult or child set is shown, so the names given in buildPanel() and the loops in
 * Show_Dental_Ad_Ch() must agree.
 */
#include "dental/tooth_picker_ui/TForm_Tooth_Number.h"

#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "dental/tooth_picker/ToothPickerSettings.h"
#include "dental/tooth_picker/ToothTexts.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "core/prompts/Prompts.h"

namespace clinic::dental {

namespace {
// Grid places of the picture: the patient's right (quadrants 1 and 4) on the viewer's left,
// positions counted outward from the midline in column 8.
int columnOf(const QString& code) {
    const QChar q = code.at(0);
    // Letters count from A = 1, so "1E" has position 5 and lands in column 3. "11" goes to column
    // 7, "21" to column 9 and "28" to column 16.
    const int pos = code.at(1).isDigit() ? code.at(1).digitValue() : code.at(1).unicode() - 'A' + 1;
    return (q == QLatin1Char('1') || q == QLatin1Char('4')) ? 8 - pos : 8 + pos;
}
bool upper(const QString& code) { return code.at(0) == QLatin1Char('1') || code.at(0) == QLatin1Char('2'); }

// The values are the grid's row numbers from top to bottom, so the order of the names is the
// layout.
enum Row { RowTopCorners, RowUpperLetters, RowUpperPrimary, RowUpperPermanent, RowDigits,
           RowLowerPermanent, RowLowerPrimary, RowLowerLetters, RowBottomCorners };

// Button i is named "<name>_i" and has id i. That id is the value stored in the settings, so the
// order of items must not change.
QButtonGroup* radioGroup(QWidget* owner, QBoxLayout* into, const char* name, const QStringList& items) {
    auto* box = new QGroupBox(owner);
    box->setObjectName(QString::fromLatin1(name));
    auto* lay = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), box);
        b->setObjectName(QString::fromLatin1(name) + QLatin1Char('_') + QString::number(i));
        group->addButton(b, i);
        lay->addWidget(b);
    }
    into->addWidget(box);
    return group;
}
}  // namespace

TForm_Tooth_Number::TForm_Tooth_Number(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("TForm_Tooth_Number"));
    setWindowTitle(QStringLiteral("انتخاب دندان"));
    // The default way of showing a message; callers may replace it.
    tell = [this](const QString& text) { clinic::prompting::warn(this, text, {.title = windowTitle()}); };

    auto* main = new QVBoxLayout(this);
    buildPanel();
    main->addWidget(m_panel);

    auto* bottom = new QHBoxLayout;
    m_adultChild = radioGroup(this, bottom, "DBRG_Dental_Ad_Ch", {QStringLiteral("Adult"), QStringLiteral("Child")});
    m_uniQua = radioGroup(this, bottom, "DBRadioGroup2", {QStringLiteral("Universal"), QStringLiteral("Quatran")});
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BB_Close"));
    // Push buttons in a dialog are auto-default, which would let Enter press Close and bypass the
    // key rules below.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    bottom->addWidget(close);
    main->addLayout(bottom);

    // Without a database the picker still works, starting from the defaults 0 and 0.
    const dental::ToothPickerChoices choices = m_state.db ? dental::readPickerChoices(*m_state.db) : dental::ToothPickerChoices{};
    // setChecked() does not emit idClicked, so showing the stored choice does not mark it as
    // changed.
    m_adultChild->button(choices.adultChild ? 1 : 0)->setChecked(true);
    m_uniQua->button(choices.uniQua ? 1 : 0)->setChecked(true);
    Show_Dental_Ad_Ch(choices.adultChild);
    // Only a click fills m_changedAdultChild, and finish() stores only what is filled. The boxes
    // switch at once, the setting waits for closing.
    connect(m_adultChild, &QButtonGroup::idClicked, this, [this](int id) {
        m_changedAdultChild = id;
        Show_Dental_Ad_Ch(id);
    });
    connect(m_uniQua, &QButtonGroup::idClicked, this, [this](int id) { m_changedUniQua = id; });
}

// Must run before Show_Dental_Ad_Ch(), which uses the boxes and labels created here without a null
// check.
void TForm_Tooth_Number::buildPanel() {
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel_Tooth"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    // The picture keeps the dentist's view whatever the program's direction.
    m_panel->setLayoutDirection(Qt::LeftToRight);
    m_panel->installEventFilter(this);
    auto* grid = new QGridLayout(m_panel);

    auto label = [&](const QString& name, const QString& text, int row, int col) {
        auto* l = new QLabel(text, m_panel);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        grid->addWidget(l, row, col);
        return l;
    };
    // L_1 to L_8 run leftward from column 7 to 0, L_9 to L_16 rightward from column 9 to 16.
    // Column 8 stays free for the midline.
    for (int pos = 1; pos <= 8; ++pos) {
        label(QStringLiteral("L_%1").arg(pos), QString::number(pos), RowDigits, 8 - pos);
        label(QStringLiteral("L_%1").arg(8 + pos), QString::number(pos), RowDigits, 8 + pos);
    }
    // Numbers the letter labels LC_1 to LC_20 in box order, one per primary tooth.
    int letter = 0;
    for (const dental::ToothBox& t : dental::toothBoxes()) {
        auto* box = new QCheckBox(t.code, m_panel);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(t.number));
        // Marks the widget as a tooth box; eventFilter() uses this property to decide where Enter
        // closes the picker.
        box->setProperty("toothCode", t.code);
        box->installEventFilter(this);
        const bool up = upper(t.code);
        const int row = t.primary() ? (up ? RowUpperPrimary : RowLowerPrimary) : (up ? RowUpperPermanent : RowLowerPermanent);
        grid->addWidget(box, row, columnOf(t.code));
        connect(box, &QCheckBox::toggled, this, [this, box, code = t.code](bool) { toothTicked(box, code); });
        if (t.primary())
            label(QStringLiteral("LC_%1").arg(++letter), t.code.mid(1), up ? RowUpperLetters : RowLowerLetters, columnOf(t.code));
    }
    auto* midline = new QFrame(m_panel);
    midline->setObjectName(QStringLiteral("Midline"));
    midline->setFrameShape(QFrame::VLine);
    // Spans rows 1 to 7, from the upper letters to the lower ones, leaving the corner rows free.
    grid->addWidget(midline, RowUpperLetters, 8, RowLowerLetters - RowUpperLetters + 1, 1);

    // Extra-tooth boxes at the corners, beside their quadrant's label.
    struct Corner { const char* quadrant; int row; int editCol; int labelCol; };
    // The order is quadrant 1 to 4. The index becomes the box name E1 to E4, the place in m_extra
    // and finally the first digit after ",EZ", so reordering would assign teeth to the wrong
    // quadrant.
    const Corner corners[] = {{"UR", RowTopCorners, 0, 2}, {"UL", RowTopCorners, 15, 14},
                              {"LL", RowBottomCorners, 15, 14}, {"LR", RowBottomCorners, 0, 2}};
    for (int k = 0; k < 4; ++k) {
        auto* e = new QLineEdit(m_panel);
        e->setObjectName(QStringLiteral("E%1").arg(k + 1));
        e->setToolTip(QStringLiteral("شماره دندان اضافه"));
        e->setPlaceholderText(QStringLiteral("شماره دندان اضافه"));
        grid->addWidget(e, corners[k].row, corners[k].editCol, 1, 2);
        m_extra << e;
        label(QStringLiteral("L_") + QString::fromLatin1(corners[k].quadrant), QString::fromLatin1(corners[k].quadrant),
              corners[k].row, corners[k].labelCol);
    }
}

// Changes visibility only: hidden boxes keep their ticks, and entries already gathered stay in the
// text.
void TForm_Tooth_Number::Show_Dental_Ad_Ch(int mode) {
    const bool permanent = mode == 0;
    // With mode 0, permanent is true and teeth whose primary() is false are shown; with mode 1 it
    // is the reverse.
    for (const dental::ToothBox& t : dental::toothBoxes())
        m_panel->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(t.number))->setVisible(t.primary() != permanent);
    for (int i = 1; i <= 16; ++i) m_panel->findChild<QLabel*>(QStringLiteral("L_%1").arg(i))->setVisible(permanent);
    for (int i = 1; i <= 20; ++i) m_panel->findChild<QLabel*>(QStringLiteral("LC_%1").arg(i))->setVisible(!permanent);
}

void TForm_Tooth_Number::toothTicked(QCheckBox* box, const QString& code) {
    // Unticking takes nothing back: the text records every tick in order.
    if (!box->isChecked()) return;
    // The setting is read at each tick, so one text can mix both notations if it changes while the
    // picker is open.
    const bool quadrant = m_state.db && dental::quadrantNotation(*m_state.db);
    m_result += dental::tickEntry(code, quadrant);
}

// Decides whether the dialog may close and completes the text. The extra teeth are checked before
// anything is stored or appended, so a refusal leaves m_result as it was.
bool TForm_Tooth_Number::finish() {
    // A later call after a successful one must not append the extra teeth again.
    if (m_finished) return true;
    QStringList texts;
    for (QLineEdit* e : m_extra) texts << e->text();
    const dental::ExtraTeeth extra = dental::extraTeethEntries(texts);
    if (!extra.ok) {
        tell(extra.error);
        // badBox counts from 1, m_extra from 0. The faulty text is selected so that typing
        // replaces it.
        m_extra.at(extra.badBox - 1)->setFocus();
        m_extra.at(extra.badBox - 1)->selectAll();
        return false;
    }
    if (m_state.db && (m_changedAdultChild || m_changedUniQua)) {
        try {
            dental::storePickerChoices(*m_state.db, m_changedAdultChild, m_changedUniQua);
        } catch (const DbError& e) {
            // The teeth picked still go back to the caller; only the display choice is lost.
            tell(e.message());
        }
    }
    m_result += extra.entries;
    m_finished = true;
    return true;
}

// Overridden so that every route through done() passes finish() first; returning early keeps the
// dialog open.
void TForm_Tooth_Number::done(int r) {
    if (!finish()) return;
    QDialog::done(r);
}

void TForm_Tooth_Number::keyPressEvent(QKeyEvent* e) {
    const bool closingKey = e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!closingKey) return QDialog::keyPressEvent(e);
    // Enter and Esc close only while no control holds the focus; in the boxes they do nothing.
    QWidget* f = focusWidget();
    // focusWidget() is the control within this window that holds the focus, so null or the dialog
    // itself means no box or button is active.
    if (!f || f == this) done(QDialog::Accepted);
    // Accepted even when nothing closes, so the key goes no further and the base class does not
    // treat Esc as a cancel.
    e->accept();
}

bool TForm_Tooth_Number::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_panel && e->type() == QEvent::MouseButtonDblClick) {
        done(QDialog::Accepted);
        return true;
    }
    // Enter on a tooth box is caught here before the box sees it. Esc is let through and ends in
    // keyPressEvent(), which ignores it while the box has the focus.
    if (e->type() == QEvent::KeyPress && watched->property("toothCode").isValid()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key counts as handled even if finish() refuses and the dialog stays open.
            done(QDialog::Accepted);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace clinic::dental
