/*
 * Builds a control for each matching entry of the field list and ties it to the settings session
 * in both directions. A user's change runs from the control's signal into setValue(), while
 * refresh() runs the stored show callbacks to bring the session's values back, with m_updating
 * raised so that showing a value is not taken for a change. The list filled by bind() is what
 * refresh(), setSettingLocked() and control() walk, so a control missing from it would be neither
 * shown nor locked. Saving is left to the owner of the session.
 */
#include "core/settings_ui/SettingsPage.h"
#include "core/display/DigitBox.h"
#include "core/db/CodeNames.h"
#include "core/settings/SettingsCaptions.h"
#include "core/settings/SettingsSession.h"
#include "core/connection/Ramz_Text.h"
#include "core/display/DateBox.h"
#include "core/money/Money.h"
#include "core/text/Digits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace clinic::settingswindow {

namespace {
QString captionOf(const SettingField& f) { return f.caption.isEmpty() ? defaultCaption(f.column) : f.caption; }

// A stored value this installation cannot open (another installation's key) shows empty;
// typing a new one replaces it.
QString revealed(const QString& stored) {
    // An unset value has nothing to decrypt, so it never reaches unprotect().
    if (stored.trimmed().isEmpty()) return {};
    try {
        return secrets::unprotect(stored.trimmed());
    } catch (const SecretError&) {
        return {};
    }
}
}  // namespace

SettingsPage::SettingsPage(Database& db, SettingsSession& session, const QString& page, int displayGroup,
                           QWidget* parent)
    : QWidget(parent), m_db(db), m_session(session) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(body);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto* flagsGrid = new QGridLayout;
    layout->addLayout(flagsGrid);
    int flagCount = 0;

    for (const SettingField& f : settingFields()) {
        // A non-zero display group ignores the page name, which is why the display dialog can pass
        // an empty one; group 0 selects by page alone.
        if (displayGroup == 0 ? f.page != page : f.displayGroup != displayGroup) continue;
        // The callbacks and m_bound keep this pointer for the life of the page, so the field list
        // must outlive it.
        const SettingField* fp = &f;
        switch (f.kind) {
        case FieldKind::Flag: {
            auto* cb = new QCheckBox(captionOf(f), body);
            cb->setObjectName("DBCB_" + f.column);
            // toggled also fires when the show callback calls setChecked(); without the m_updating
            // test a mere refresh would write to the session.
            connect(cb, &QCheckBox::toggled, this, [this, fp](bool on) {
                if (!m_updating) m_session.setValue(fp->table, fp->column, on ? 1 : 0);
            });
            // Any non-zero value shows as ticked, and null reads as 0, so unticked. A change by
            // the user stores just 1 or 0.
            bind(f, cb, [this, cb, fp] { cb->setChecked(m_session.value(fp->table, fp->column).toLongLong() != 0); });
            // Flags fill a grid three to a row: the fifth one, with flagCount 4, lands in row 1,
            // column 1.
            flagsGrid->addWidget(cb, flagCount / 3, flagCount % 3);
            ++flagCount;
            break;
        }
        case FieldKind::Choice: {
            auto* box = new QGroupBox(f.groupCaption, body);
            box->setObjectName("DBRG_" + f.column);
            auto* bl = new QHBoxLayout(box);
            auto* group = new QButtonGroup(box);
            for (int i = 0; i < f.choices.size(); ++i) {
                auto* rb = new QRadioButton(f.choices[i], box);
                // The button's id is its place in f.choices, and that number is what the column
                // stores, so reordering the choices changes the meaning of saved values.
                group->addButton(rb, i);
                bl->addWidget(rb);
            }
            // Switching buttons fires this twice, once for the button going off and once for the
            // one coming on; the test of on lets just the new choice through.
            connect(group, &QButtonGroup::idToggled, this, [this, fp](int id, bool on) {
                if (on && !m_updating) m_session.setValue(fp->table, fp->column, id);
            });
            bind(f, box, [this, group, fp] {
                const int v = int(m_session.value(fp->table, fp->column).toLongLong());
                if (QAbstractButton* b = group->button(v)) b->setChecked(true);
            });
            form->addRow(box);
            break;
        }
        case FieldKind::Weekday: {
            auto* combo = new QComboBox(body);
            combo->setObjectName("DBLCB_name_week");
            // The blank entry carries 8 as its data, so choosing it stores 8 in the column.
            combo->addItem(QString(), 8);
            for (const CodeName& r : codeNames(db, "week", "code_week", "name_week")) combo->addItem(r.name, r.code);
            connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, fp](int) {
                if (!m_updating) m_session.setValue(fp->table, fp->column, combo->currentData());
            });
            bind(f, combo, [this, combo, fp] {
                // A value with no matching entry, null included unless the list holds 0, falls
                // back to the blank entry at index 0. m_updating keeps that fallback from being
                // written to the session.
                const int i = combo->findData(m_session.value(fp->table, fp->column).toLongLong());
                combo->setCurrentIndex(i < 0 ? 0 : i);
            });
            form->addRow(new QLabel(captionOf(f), body), combo);
            break;
        }
        case FieldKind::Memo: {
            auto* memo = new QPlainTextEdit(body);
            memo->setObjectName("DBM_" + f.column);
            memo->setMaximumHeight(70);
            // textChanged fires for setPlainText() as well as for typing, so the m_updating test
            // is needed here too.
            connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, fp] {
                if (!m_updating) m_session.setValue(fp->table, fp->column, memo->toPlainText());
            });
            bind(f, memo, [this, memo, fp] { memo->setPlainText(m_session.value(fp->table, fp->column).toString()); });
            form->addRow(new QLabel(captionOf(f), body), memo);
            break;
        }
        default: {
            auto* edit = f.kind == FieldKind::Date ? new display::DateBox(captionOf(f), body) : new QLineEdit(body);
            edit->setObjectName("DBE_" + f.column);
            if (f.width > 0 && f.kind != FieldKind::Date) edit->setMaxLength(f.width);
            // A time reads left to right; its digits, Persian ones too, are folded as typed and
            // the time is checked when the settings are saved.
            if (f.kind == FieldKind::Time) {
                display::takeDigitsOnly(edit, 4, QStringLiteral(":"));
                // Four digits and the colon, as in 08:30; this replaces a limit taken from
                // f.width.
                edit->setMaxLength(5);
                // The ":" comes after the hour's two digits, as the old mask put it.
                QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
                    if (t.size() == 2 && !t.contains(QLatin1Char(':')) && edit->cursorPosition() == 2)
                        edit->setText(t + QLatin1Char(':'));
                });
                edit->setLayoutDirection(Qt::LeftToRight);
            }
            if (f.kind == FieldKind::ReadOnly) edit->setReadOnly(true);
            // Passwords set elsewhere are stored encrypted; never shown as text.
            if (f.kind == FieldKind::ReadOnly && f.column.contains("Pass", Qt::CaseInsensitive))
                edit->setEchoMode(QLineEdit::Password);
            if (f.kind == FieldKind::Secret) edit->setEchoMode(QLineEdit::Password);
            // textEdited comes from the user's typing and not from setText(), so the corrections
            // below do not call this handler again.
            connect(edit, &QLineEdit::textEdited, this, [this, edit, fp](const QString& text) {
                if (m_updating) return;
                // A password typed here is kept encrypted with the installation key.
                if (fp->kind == FieldKind::Secret || fp->kind == FieldKind::Protected)
                    m_session.setValue(fp->table, fp->column, text.trimmed().isEmpty() ? QString() : secrets::protect(text));
                else m_session.setValue(fp->table, fp->column, text);
                // A time or a number shows in the Latin digits it is kept in.
                if (keptInLatinDigits(*fp) && toLatinDigits(text) != text) {
                    // setText() moves the cursor to the end, so its position is put back;
                    // otherwise a digit typed in the middle of a number would throw the cursor out
                    // of place.
                    const int at = edit->cursorPosition();
                    edit->setText(toLatinDigits(text));
                    edit->setCursorPosition(at);
                }
            });
            bind(f, edit, [this, edit, fp] {
                // What is shown depends on the kind: a Protected value is decrypted, Money is
                // formatted, and a Secret box is emptied even when a value is stored. Emptying it
                // leaves the stored value alone, because clear() does not emit textEdited.
                const QVariant v = m_session.value(fp->table, fp->column);
                if (fp->kind == FieldKind::Secret) edit->clear();   // never shown back
                else if (fp->kind == FieldKind::Protected) edit->setText(revealed(v.toString()));
                else if (fp->kind == FieldKind::Money) edit->setText(Money::fromVariant(v).toDisplayText());
                else edit->setText(v.toString());
            });
            form->addRow(new QLabel(captionOf(f), body), edit);
            break;
        }
        }
        // back() is the control bound just above, so every case of the switch has to call bind()
        // before it ends.
        if (!f.hint.isEmpty()) m_bound.back().widget->setToolTip(f.hint);
    }
    layout->addStretch();
    // Runs after the loop, when all controls are bound, and so gives them both their first values
    // and their lock state.
    refresh();
}

void SettingsPage::bind(const SettingField& f, QWidget* w, std::function<void()> show) {
    // Keeps addresses only; the control itself belongs to its Qt parent.
    m_bound.push_back({&f, w, std::move(show)});
}

void SettingsPage::refresh() {
    m_updating = true;
    for (const Bound& b : m_bound) b.show();
    m_updating = false;
    // The lock is taken from the session again on each refresh, so a page built after the
    // unlocking opens unlocked.
    setSettingLocked(!m_session.settingUnlocked());
}

void SettingsPage::setSettingLocked(bool locked) {
    for (const Bound& b : m_bound) {
        // Fields of other tables are not under this lock and stay as they were built.
        if (b.field->table != "setting") continue;
        // Text boxes turn read-only, so their text can still be selected and scrolled, while the
        // other controls are disabled. A ReadOnly field stays closed even when the row is
        // unlocked.
        if (auto* e = qobject_cast<QLineEdit*>(b.widget)) e->setReadOnly(locked || b.field->kind == FieldKind::ReadOnly);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(b.widget)) m->setReadOnly(locked);
        else b.widget->setEnabled(!locked);
    }
}

// Finds a control by column name in any letter case; the result is null when this page does not
// hold the column, so callers must test it.
QWidget* SettingsPage::control(const QString& column) const {
    for (const Bound& b : m_bound)
        if (b.field->column.compare(column, Qt::CaseInsensitive) == 0) return b.widget;
    return nullptr;
}

}  // namespace clinic::settingswindow
