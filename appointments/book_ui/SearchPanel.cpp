/*
 * Builds the search fields of the appointment book and turns their contents into a SearchFilter.
 * The department, doctor and unit codes live in m_codes, while the other criteria are read from
 * the widgets when filter() is called. The doctor can be set from the name list, the code box or
 * outside code, and all three go through setDoctor so that list, box and code agree. An event
 * filter on the edit fields fills in default values on entry, colours the boxes and opens the
 * patient picker; the search button only emits searchRequested.
 */
#include "appointments/book_ui/SearchPanel.h"
#include "core/text/NumberInput.h"
#include "core/display/FocusEntry.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include "core/display/DateBox.h"
#include "core/date/StoredDate.h"
#include "core/db/CodeNames.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace clinic::appointments {

// m_codes is loaded before the body runs because the lists below preselect their entries from it.
// The widgets are children of this panel, which deletes them.
SearchPanel::SearchPanel(Database& db, AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_codes(searchDefaults(db)) {
    setObjectName("Panel_Search");
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    E_Tarikh_From = dateBox("E_Tarikh_From", QStringLiteral("تاریخ از :"));
    E_Tarikh_To = dateBox("E_Tarikh_To", QStringLiteral("تاریخ تا  :"));
    E_Time_F = edit("E_Time_F", QStringLiteral("از ساعت :"));
    E_Time_T = edit("E_Time_T", QStringLiteral("تا ساعت :"));
    E_Code_Bimar = edit("E_Code_Bimar", QStringLiteral("براي جستجو بيمار Enter"));
    E_Sharh = edit("E_Sharh", QStringLiteral("شرح"));
    E_Code_Morajeh = edit("E_Code_Morajeh", QStringLiteral("کد مراجعه"));
    DBE_code_pezeshk = edit("DBE_code_pezeshk", QStringLiteral("کد پزشک جهت جستجو"));
    for (QLineEdit* e : {E_Tarikh_From, E_Tarikh_To, E_Code_Bimar}) markFilled(e);

    // Entry 0 is blank and carries code 0, meaning no choice. findData gives -1 for a code that is
    // not listed, and max turns that into the blank entry.
    auto combo = [this](const char* name, const QString& hint, const CodeNames& rows, qint64 current) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setToolTip(hint);
        c->addItem(QString(), 0);
        for (const CodeName& r : rows) c->addItem(r.name, r.code);
        c->setCurrentIndex(std::max(0, c->findData(current)));
        return c;
    };
    DBLCB_name_bakhsh = combo("DBLCB_name_bakhsh", QStringLiteral("نام بخش"),
                              codeNames(db, "bakhshha", "code_bakhsh", "name_bakhsh", {}, "name_bakhsh"),
                              m_codes.code_bakhsh);
    // Only doctors with radif above 0 are listed, so a default doctor outside the list shows a
    // blank name while m_codes and the code box still hold the code.
    DBLCB_name_pezeshk = combo("DBLCB_name_pezeshk", QStringLiteral("نام پزشک"),
                               codeNames(db, "pezeshkan", "code_pezeshk", "name_pezeshk", Conditions().add("radif > 0"),
                                         "selected DESC, radif, name_pezeshk"),
                               m_codes.code_pezeshk);
    if (m_codes.code_pezeshk > 0) DBE_code_pezeshk->setText(QString::number(m_codes.code_pezeshk));
    connect(DBLCB_name_bakhsh, &QComboBox::activated, this,
            [this] { m_codes.code_bakhsh = DBLCB_name_bakhsh->currentData().toLongLong(); });
    // activated fires for the user's choice only, so the setCurrentIndex call inside setDoctor
    // does not come back here.
    connect(DBLCB_name_pezeshk, &QComboBox::activated, this,
            [this] { setDoctor(DBLCB_name_pezeshk->currentData().toLongLong()); });
    connect(DBE_code_pezeshk, &QLineEdit::editingFinished, this,
            [this] { setDoctor(typedCode(DBE_code_pezeshk)); });

    auto box = [this](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(name);
        return b;
    };
    ChB_Vaght_Empty = box("ChB_Vaght_Empty", QStringLiteral("خالی"));
    ChB_Vaght_Not_Empty = box("ChB_Vaght_Not_Empty", QStringLiteral("رزرو"));
    ChB_Done = box("ChB_Done", QStringLiteral("انجام شده"));
    CB_Canceli = box("CB_Canceli", QStringLiteral("کنسلی"));
    CB_Entezar = box("CB_Entezar", QStringLiteral("انتظار"));
    CB_Order_Pezeshk = box("CB_Order_Pezeshk", QStringLiteral("ترتیب نمایش براساس پزشک"));
    // Free and reserved exclude each other.
    connect(ChB_Vaght_Empty, &QCheckBox::toggled, this, [this](bool on) { if (on) ChB_Vaght_Not_Empty->setChecked(false); });
    // Unchecking the other box fires its toggled with false, which both handlers ignore, so the
    // pair settles after one step. Both may be off together.
    connect(ChB_Vaght_Not_Empty, &QCheckBox::toggled, this, [this](bool on) { if (on) ChB_Vaght_Empty->setChecked(false); });

    BB_Search_Vaght_Dehi = new QPushButton(QStringLiteral("جستجو"), this);
    BB_Search_Vaght_Dehi->setObjectName("BB_Search_Vaght_Dehi");
    BB_Search_Vaght_Dehi->setToolTip(QStringLiteral("جستجو و گزارش وقت دهي"));
    connect(BB_Search_Vaght_Dehi, &QPushButton::clicked, this, &SearchPanel::searchRequested);

    // The panel narrows with the book instead of pushing it past the desk's edge.
    for (QComboBox* c : {DBLCB_name_bakhsh, DBLCB_name_pezeshk}) {
        // The width hint comes from six characters instead of the longest name, which lets the
        // lists shrink.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
    }
    for (QLineEdit* e : {E_Tarikh_From, E_Tarikh_To, E_Time_F, E_Time_T, E_Code_Bimar, E_Sharh, E_Code_Morajeh,
                         DBE_code_pezeshk})
        e->setMinimumWidth(48);
    int col = 0;
    // Each call fills one grid column, the caption in row 0 and its field in row 1; the column
    // advances only after the field is placed.
    auto put = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), 0, col);
        g->addWidget(w, 1, col++);
    };
    put(QStringLiteral("نام بخش"), DBLCB_name_bakhsh);
    put(QStringLiteral("نام پزشک"), DBLCB_name_pezeshk);
    put(QStringLiteral("کد پزشک"), DBE_code_pezeshk);
    put(QStringLiteral("کد بیمار"), E_Code_Bimar);
    put(QStringLiteral("تاریخ از :"), E_Tarikh_From);
    put(QStringLiteral("تاریخ تا  :"), E_Tarikh_To);
    put(QStringLiteral("از ساعت :"), E_Time_F);
    put(QStringLiteral("تا ساعت :"), E_Time_T);
    put(QStringLiteral("شرح"), E_Sharh);
    put(QStringLiteral("کد مراجعه"), E_Code_Morajeh);
    // The check boxes and the button start again from the first column, in row 2.
    col = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{ChB_Vaght_Empty, ChB_Vaght_Not_Empty, ChB_Done, CB_Canceli,
                                                       CB_Entezar, CB_Order_Pezeshk, BB_Search_Vaght_Dehi})
        g->addWidget(w, 2, col++);
}

QLineEdit* SearchPanel::edit(const char* name, const QString& hint) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setToolTip(hint);
    e->setPlaceholderText(hint);
    e->installEventFilter(this);
    return e;
}

QLineEdit* SearchPanel::dateBox(const char* name, const QString& hint) {
    // The DateBox gets the bare caption: "تاریخ تا  :" loses its colon and then the spaces before
    // it, while the tooltip keeps the full text.
    auto* e = new display::DateBox(hint.trimmed().remove(QLatin1Char(':')).trimmed(), this);
    e->setObjectName(name);
    e->setToolTip(hint);
    e->installEventFilter(this);
    return e;
}

void SearchPanel::markFilled(QLineEdit* e) {
    // Blue marks an empty box and white a filled one. The colour does not follow the text by
    // itself, so this has to be called again after a change.
    e->setStyleSheet(e->text().trimmed().isEmpty() ? "background: #a6caf0;" : "background: white;");
}

QString SearchPanel::dayIn(const QLineEdit* box) {
    // The day typed, padded and in Latin digits; a text that names no day only loses its
    // Persian digits, for the search's own refusal.
    return date::stored(box->text());
}

qint64 SearchPanel::typedCode(const QLineEdit* box) {
    // Text that cannot be read as a code counts as no code, so typing it in the doctor box clears
    // the doctor through setDoctor(0).
    try {
        return text::readCode(box->text(), QString(), 0, {});
    } catch (const InputError&) {
        return 0;
    }
}

SearchFilter SearchPanel::filter() const {
    // Starting from a copy of m_codes carries the department, doctor and unit along. The visit
    // code and the order-by-doctor box are not copied into the filter.
    SearchFilter f = m_codes;
    f.code_bimar = E_Code_Bimar->text();
    // The days the boxes hold, also while the focus is still in one.
    f.tarikhFrom = dayIn(E_Tarikh_From);
    f.tarikhTo = dayIn(E_Tarikh_To);
    f.timeFrom = E_Time_F->text();
    f.timeTo = E_Time_T->text();
    f.sharh = E_Sharh->text();
    f.empty = ChB_Vaght_Empty->isChecked();
    f.reserved = ChB_Vaght_Not_Empty->isChecked();
    f.done = ChB_Done->isChecked();
    f.canceli = CB_Canceli->isChecked();
    f.entezar = CB_Entezar->isChecked();
    return f;
}

bool SearchPanel::orderByDoctor() const { return CB_Order_Pezeshk->isChecked(); }

// Updates the code, the box and the list together. A code of 0 empties the box and selects the
// blank entry; an unlisted positive code stays in force with a blank name.
void SearchPanel::setDoctor(qint64 code_pezeshk) {
    m_codes.code_pezeshk = code_pezeshk;
    DBE_code_pezeshk->setText(code_pezeshk > 0 ? QString::number(code_pezeshk) : QString());
    DBLCB_name_pezeshk->setCurrentIndex(std::max(0, DBLCB_name_pezeshk->findData(code_pezeshk)));
}

QString SearchPanel::doctorName() const { return DBLCB_name_pezeshk->currentText(); }

// Stops the user's input only: setDoctor still works while locked, so the fixed doctor can be set
// before or after this call.
void SearchPanel::lockDoctor(bool locked) {
    DBLCB_name_pezeshk->setEnabled(!locked);
    DBE_code_pezeshk->setReadOnly(locked);
}

void SearchPanel::choosePatient() {
    if (!pickPatient) return;
    // Cleared before the picker opens, so a patient chosen earlier does not remain in the state as
    // the current choice.
    m_state.Code_Bimar_Entekhabi = 0;
    const qint64 code = pickPatient();
    // Without a positive code the box keeps its text; the focus returns to it either way.
    if (code > 0) E_Code_Bimar->setText(QString::number(code));
    E_Code_Bimar->setFocus();
}

bool SearchPanel::eventFilter(QObject* o, QEvent* e) {
    auto* ed = qobject_cast<QLineEdit*>(o);
    if (!ed) return QWidget::eventFilter(o, e);
    if (display::userEntered(e)) {
        // Entering a date box replaces its date each time and entering the patient box empties it,
        // but a time box gets the current time only when it is blank.
        if (ed == E_Tarikh_From && calendarDate) E_Tarikh_From->setText(calendarDate());
        else if (ed == E_Tarikh_To) E_Tarikh_To->setText(m_state.Program_Tarikh);
        else if (ed == E_Code_Bimar) E_Code_Bimar->clear();
        else if ((ed == E_Time_F || ed == E_Time_T) && ed->text().trimmed().isEmpty())
            ed->setText(Clock::now().toString("HH:mm"));
        // Entry may just have filled the date, so the box turns white at once; markFilled judges
        // the real content when the focus leaves.
        if (ed == E_Tarikh_From || ed == E_Tarikh_To) ed->setStyleSheet("background: white;");
    } else if (e->type() == QEvent::FocusOut) {
        if (ed == E_Tarikh_From || ed == E_Tarikh_To || ed == E_Code_Bimar) markFilled(ed);
    } else if (e->type() == QEvent::MouseButtonDblClick && ed == E_Code_Bimar) {
        choosePatient();
        // Consumed, so the line edit does not also select the word under the pointer.
        return true;
    } else if (e->type() == QEvent::KeyPress && ed == E_Code_Bimar) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Covers the main and the keypad Enter. With text in the box the key goes on to the line
        // edit as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ed->text().trimmed().isEmpty()) {
            choosePatient();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace clinic::appointments
