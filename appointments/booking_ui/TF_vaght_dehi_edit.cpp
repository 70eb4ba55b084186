/*
 * Shows one appointment slot in a modal dialog for adding, editing or viewing, and passes the
 * typed values on to be saved. The draft is the shared state: its edited slot is copied into the
 * boxes, and the boxes are copied back before the time check or the save runs, since both work on
 * the draft and not on the widgets. Enter, Escape and focus changes pass through one event filter,
 * which moves along the boxes and starts the checks of the time and patient boxes. The pickers
 * hand their choice back through fields of the application state. The caller learns the result
 * from an outcome record read after the dialog has closed.
 */
#include "appointments/booking_ui/TF_vaght_dehi_edit.h"
#include "core/date/DateText.h"
#include "appointments/generation/SlotGeneration.h"
#include "appointments/slots/SlotPeople.h"
#include "appointments/book_ui/DialogPrompts.h"
#include "core/display/DigitBox.h"
#include "core/errors/InputError.h"
#include "core/lookup/Lookups.h"
#include "core/text/NumberInput.h"
#include "core/time/ClockTime.h"
#include "core/state/AppState.h"
#include "core/db/CodeNames.h"
#include "patients/PatientListStatus.h"
#include "records/lookup/RecordLookups.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace clinic::appointments {

namespace {

// A name of another desk's table by its code; empty when the table is not there (yet) or
// holds no such code. Table and column names are the program's own.
QString nameOf(Database& db, const char* table, const char* nameColumn, const char* keyColumn, qint64 code) {
    // Code 0 means no reference, so an empty box costs no query. The table check comes before the
    // lookup, which would otherwise run on a table that is not there.
    if (code == 0 || !db.tableExists(table)) return {};
    return codeName(db, table, keyColumn, nameColumn, code).trimmed();
}

// A code typed in Latin, Persian or Arabic-Indic digits; 0 for an empty box or one that holds
// no code (the save refuses that one naming the box, before anything is stored).
qint64 codeIn(const QLineEdit* box) {
    // The error is swallowed because this also runs while boxes are being left and names
    // refreshed, where half-typed text must not interrupt the user. A result of 0 therefore means
    // either empty or unreadable; codesReadable tells the two apart before a save.
    try {
        return text::readCode(box->text(), QString(), 0, {});
    } catch (const InputError&) {
        return 0;
    }
}

// A time typed as "9:5", "0905" or in Persian digits, as "HH:MM"; a text that names no time
// stays as typed, for the save to refuse.
QString timeIn(const QLineEdit* box) {
    const QString typed = box->text().trimmed();
    // An empty result from fromTyped marks text that names no time. Returning the typed text then
    // keeps it distinct from an empty box, so the later checks can still refuse it.
    const QString t = clocktime::fromTyped(typed);
    return t.isEmpty() ? typed : t;
}

// The inverse of codeIn for stored codes: 0 becomes an empty box and an empty box reads back as 0,
// so showing a slot and reading it again does not change its codes.
QString codeText(qint64 code) { return code == 0 ? QString() : QString::number(code); }

QString stamp(const QDateTime& t) { return date::dateTimeText(t); }

// The boxes the user types in show white while they have the focus and green after.
void paintEntered(QWidget* w, bool entered) {
    w->setStyleSheet(entered ? "background-color: white;" : "background-color: #c8f0c8;");
}

// Call this with FocusIn or FocusOut events only, because the cast to QFocusEvent is unchecked.
// Without the test, a message box opening over the dialog would count as leaving the box and start
// its check.
bool leftForAnotherBox(QEvent* e) {
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    // Focus leaves too when a message box or picker comes up; only the user's own move counts.
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

}  // namespace

// The settings are read once here and reused by the patient warnings and by each save, so a change
// made while the dialog is open has no effect on it. The order of the body matters: the treatment
// plan goes into the draft first, the widgets are built next, and fillBoxes then shows the draft,
// including the plan's patient and service.
TF_vaght_dehi_edit::TF_vaght_dehi_edit(AppState& state, BookingDraft draft, const BookView& view, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_draft(std::move(draft)), m_view(view),
      m_settings(readBookingSettings(*state.db)) {
    setObjectName("TF_vaght_dehi_edit");
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    // The treatment plan hands its patient and service to the slot given from it.
    if (view.treatmentPlan && editing()) applyTreatmentPlan(m_draft, view.planCodeBimar, view.planCodeDarman);
    buildUi();
    setWindowTitle(modeCaption() + "  " + view.name_week + "  " + view.tarikh + QStringLiteral("  جهت  ") +
                   view.name_pezeshk);
    fillBoxes();
}

QString TF_vaght_dehi_edit::modeCaption() const {
    switch (m_draft.mode) {
    case BookingMode::Add: return bookingtexts::captionAdd();
    case BookingMode::Edit: return bookingtexts::captionEdit();
    case BookingMode::Show: return bookingtexts::captionShow();
    }
    // Reached only if the mode holds a value outside the three cases; the general caption then
    // stands in.
    return bookingtexts::caption();
}

void TF_vaght_dehi_edit::buildUi() {
    // Each box made here gets the event filter, on which the Enter order, the Escape key and the
    // checks on leaving a box depend. A box created without it would miss all of these.
    auto line = [this](const char* name, bool readOnly = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(readOnly);
        e->installEventFilter(this);
        return e;
    };
    auto button = [this](const char* name, const QString& caption, const QString& hint = {}) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        // Enter is handled by eventFilter. With autoDefault left on, which is Qt's default for
        // buttons in a dialog, QDialog could also pick one of these buttons to click on Enter.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    auto check = [this](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        return c;
    };

    DBE_tarikh = line("DBE_tarikh", true);
    DBE_saat = line("DBE_saat");
    // Digits of any set and ":" are typed as they come; the time is read when it is used.
    display::takeDigitsOnly(DBE_saat, 0, QStringLiteral(":."));
    // Five characters are just enough for "HH:MM".
    DBE_saat->setMaxLength(5);
    DBE_saat->setLayoutDirection(Qt::LeftToRight);
    DBE_meghdar = line("DBE_meghdar");
    DBE_code_bimar = line("DBE_code_bimar");
    DBE_name_bimar = line("DBE_name_bimar", true);
    DBE_tel_bimar = line("DBE_tel_bimar", true);
    DBE_code_darman = line("DBE_code_darman");
    DBE_name_darman = line("DBE_name_darman", true);
    DBE_name_bimeh = line("DBE_name_bimeh", true);
    DBE_name_bakhsh = line("DBE_name_bakhsh", true);
    DBE_sharh = line("DBE_sharh");
    DBE_code_unit = line("DBE_code_unit");
    DBLCB_name_unit = new QComboBox(this);
    DBLCB_name_unit->setObjectName("DBLCB_name_unit");
    DBLCB_name_unit->installEventFilter(this);
    // The blank first entry carries code 0 and stands for no unit. It has to stay at index 0,
    // because a failed findData returns -1 and qMax(0, -1) then selects this entry.
    DBLCB_name_unit->addItem(QString(), 0);
    for (const CodeName& r : codeNames(m_db, "unitha", "code_unit", "name_unit"))
        DBLCB_name_unit->addItem(r.name, r.code);
    DBE_code_pezeshk = line("DBE_code_pezeshk", true);
    DBE_name_pezeshk = line("DBE_name_pezeshk", true);
    DBE_time_come = line("DBE_time_come");
    DBE_time_out = line("DBE_time_out");
    DBE_code_morajeh = line("DBE_code_morajeh");
    DBCB_not_come = check("DBCB_not_come", QStringLiteral("نيامده"));
    DBCB_takhir = check("DBCB_takhir", QStringLiteral("تاخير"));
    DBCB_done = check("DBCB_done", QStringLiteral("انجام شده"));
    DBCB_entezar = check("DBCB_entezar", QStringLiteral("انتظار"));
    DBCB_canceli = check("DBCB_canceli", QStringLiteral("کنسلی"));
    // The cancelled mark is only displayed: fillBoxes does not enable this box and readBoxes does
    // not read it back, so this dialog leaves the mark in the draft as it was.
    DBCB_canceli->setEnabled(false);
    L_Stamps = new QLabel(this);
    L_Stamps->setObjectName("L_Stamps");

    BB_Select_Bimar = button("BB_Select_Bimar", QStringLiteral("بيمار"));
    BB_Select_Bimar_Fast = button("BB_Select_Bimar_Fast", "...", QStringLiteral("انتخاب سريع بيمار"));
    BB_Select_Darman = button("BB_Select_Darman", QStringLiteral("درمان :"));
    BitBtn5 = button("BitBtn5", QStringLiteral("بروز رسانی"), QStringLiteral("Refresh بروز رسانی"));
    BB_Save = button("BB_Save", QStringLiteral("ذخيره"), QStringLiteral("ذخيره"));
    BB_Cancel = button("BB_Cancel", QStringLiteral("لغو"), QStringLiteral("لغو تغييرات"));

    auto* hours = new QHBoxLayout;
    // The captions are in hours and the last value is in minutes, the unit of the length box:
    // "1.5" puts 90 there and "2.5" puts 150.
    const struct { const char* name; const char* caption; const char* hint; int minutes; } lengths[] = {
        {"BB_1_H", "1", "یک ساعت", 60},      {"BB_1_5_H", "1.5", "یک ساعت و نیم", 90},
        {"BB_2_H", "2", "دو ساعت", 120},     {"BB_2_5_H", "2.5", "دو ساعت و نیم", 150},
        {"BB_3_H", "3", "سه ساعت", 180},
    };
    for (const auto& l : lengths) {
        QPushButton* b = button(l.name, l.caption, QString::fromUtf8(l.hint));
        // The handler runs long after this loop, so it captures its own copy of the minutes and
        // not the reference to the table row, which lives only as long as buildUi.
        const int minutes = l.minutes;
        connect(b, &QPushButton::clicked, this, [this, minutes] { setLength(minutes); });
        hours->addWidget(b);
    }

    DBN_Vaght_Dehi = new QWidget(this);
    DBN_Vaght_Dehi->setObjectName("DBN_Vaght_Dehi");
    auto* nav = new QHBoxLayout(DBN_Vaght_Dehi);
    nav->setContentsMargins(0, 0, 0, 0);
    // The positions here are the numbers passed to navigate: 0 first, 1 prior, 2 next, 3 last. A
    // change of order must be made in both arrays and in navigate's switch.
    const char* navNames[] = {"First", "Prior", "Next", "Last"};
    const char* navCaptions[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(navCaptions[i], DBN_Vaght_Dehi);
        b->setObjectName(QStringLiteral("DBN_Vaght_Dehi_") + navNames[i]);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { navigate(i); });
        nav->addWidget(b);
    }
    // In show mode the navigator walks the book's slots; while adding or editing it would
    // leave the slot being edited.
    DBN_Vaght_Dehi->setEnabled(!editing());

    auto* g = new QGridLayout;
    int row = 0;
    // Adds one grid row with the caption in column 0 and up to three widgets after it. The row
    // counter is captured by reference, so calls in sequence fill the rows downwards.
    auto addRow = [&](const QString& caption, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(a, row, 1);
        if (b) g->addWidget(b, row, 2);
        if (c) g->addWidget(c, row, 3);
        ++row;
    };
    addRow(QStringLiteral("تاريخ"), DBE_tarikh, DBN_Vaght_Dehi);
    addRow(QStringLiteral("ساعت"), DBE_saat);
    auto* lengthRow = new QWidget(this);
    auto* lr = new QHBoxLayout(lengthRow);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->addWidget(DBE_meghdar);
    lr->addLayout(hours);
    addRow(QStringLiteral("مدت (دقيقه)"), lengthRow);
    addRow(QStringLiteral("كد بيمار"), DBE_code_bimar, BB_Select_Bimar, BB_Select_Bimar_Fast);
    addRow(QStringLiteral("نام بيمار"), DBE_name_bimar, BitBtn5);
    addRow(QStringLiteral("تلفن"), DBE_tel_bimar);
    // This row is laid out by hand because the picker button takes the place of the caption and
    // the service name spans two columns. The row counter must then be advanced here too, or the
    // next addRow would land on the same row.
    g->addWidget(BB_Select_Darman, row, 0);
    g->addWidget(DBE_code_darman, row, 1);
    g->addWidget(DBE_name_darman, row, 2, 1, 2);
    ++row;
    addRow(QStringLiteral("بيمه"), DBE_name_bimeh, DBE_name_bakhsh);
    addRow(QStringLiteral("شرح"), DBE_sharh);
    addRow(QStringLiteral("پزشك"), DBE_code_pezeshk, DBE_name_pezeshk);
    addRow(QStringLiteral("يونيت"), DBE_code_unit, DBLCB_name_unit);
    addRow(QStringLiteral("ورود / خروج"), DBE_time_come, DBE_time_out);
    addRow(QStringLiteral("كد مراجعه"), DBE_code_morajeh);
    auto* flags = new QHBoxLayout;
    for (QCheckBox* c : {DBCB_not_come, DBCB_takhir, DBCB_done, DBCB_entezar, DBCB_canceli}) flags->addWidget(c);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BB_Save);
    buttons->addWidget(BB_Cancel);
    buttons->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addLayout(flags);
    lay->addWidget(L_Stamps);
    lay->addLayout(buttons);

    // The actions belong to no menu; adding them to the dialog is what makes F8 and F9 work. They
    // stay enabled when the buttons are disabled, so cancelChanges has to test the mode itself.
    auto* save = new QAction(QStringLiteral("ذخيره"), this);
    save->setObjectName("N_Save_Vaght");
    save->setShortcut(Qt::Key_F8);
    auto* cancel = new QAction(QStringLiteral("لغو"), this);
    cancel->setObjectName("N_Cancel_Vaght");
    cancel->setShortcut(Qt::Key_F9);
    addAction(save);
    addAction(cancel);
    connect(save, &QAction::triggered, this, &TF_vaght_dehi_edit::save);
    connect(cancel, &QAction::triggered, this, &TF_vaght_dehi_edit::cancelChanges);

    connect(BB_Save, &QPushButton::clicked, this, &TF_vaght_dehi_edit::save);
    connect(BB_Cancel, &QPushButton::clicked, this, &TF_vaght_dehi_edit::cancelChanges);
    connect(BB_Select_Bimar, &QPushButton::clicked, this, [this] { selectPatient(false); });
    connect(BB_Select_Bimar_Fast, &QPushButton::clicked, this, [this] { selectPatient(true); });
    connect(BB_Select_Darman, &QPushButton::clicked, this, &TF_vaght_dehi_edit::selectService);
    connect(BitBtn5, &QPushButton::clicked, this, &TF_vaght_dehi_edit::reloadPatients);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. The
    // code box and the list can therefore update each other without going round in a loop.
    connect(DBLCB_name_unit, &QComboBox::activated, this, [this](int i) {
        DBE_code_unit->setText(codeText(DBLCB_name_unit->itemData(i).toLongLong()));
    });
    // A typed code that is not in the list selects the blank entry, while the typed code itself
    // stays in its box and is what readBoxes takes.
    connect(DBE_code_unit, &QLineEdit::editingFinished, this, [this] {
        DBLCB_name_unit->setCurrentIndex(qMax(0, DBLCB_name_unit->findData(codeIn(DBE_code_unit))));
    });
    connect(DBE_code_darman, &QLineEdit::editingFinished, this, &TF_vaght_dehi_edit::showNames);

    BB_Save->setEnabled(editing());
    BB_Cancel->setEnabled(editing());
    for (QWidget* w : {static_cast<QWidget*>(DBE_saat), static_cast<QWidget*>(DBE_code_bimar),
                       static_cast<QWidget*>(DBE_code_darman), static_cast<QWidget*>(DBE_sharh)})
        paintEntered(w, false);
}

// Copies the draft into the widgets and sets which of them can be changed. It runs once when the
// dialog is built and again for each slot reached with the navigator, so whatever depends on the
// slot has to be set here and not in buildUi.
void TF_vaght_dehi_edit::fillBoxes() {
    const Slot& s = m_draft.edited;
    const bool ro = !editing();
    DBE_tarikh->setText(s.tarikh);
    DBE_saat->setText(s.saat);
    // Length 0 stands for none given and shows as an empty box, which readBoxes turns back into 0.
    DBE_meghdar->setText(s.meghdar ? QString::number(s.meghdar) : QString());
    DBE_code_bimar->setText(codeText(s.code_bimar));
    DBE_code_darman->setText(codeText(s.code_darman));
    DBE_sharh->setText(s.sharh);
    DBE_code_unit->setText(codeText(s.code_unit));
    DBLCB_name_unit->setCurrentIndex(qMax(0, DBLCB_name_unit->findData(s.code_unit)));
    DBE_code_pezeshk->setText(codeText(s.code_pezeshk));
    DBE_time_come->setText(s.time_come);
    DBE_time_out->setText(s.time_out);
    DBE_code_morajeh->setText(codeText(s.code_morajeh));
    DBCB_not_come->setChecked(s.not_come);
    DBCB_takhir->setChecked(s.takhir);
    DBCB_done->setChecked(s.done);
    DBCB_entezar->setChecked(s.entezar);
    DBCB_canceli->setChecked(s.canceli);
    for (QLineEdit* e : {DBE_saat, DBE_meghdar, DBE_code_bimar, DBE_code_darman, DBE_sharh, DBE_code_unit, DBE_time_come,
                         DBE_time_out, DBE_code_morajeh})
        e->setReadOnly(ro);
    for (QCheckBox* c : {DBCB_not_come, DBCB_takhir, DBCB_done, DBCB_entezar}) c->setEnabled(!ro);
    DBLCB_name_unit->setEnabled(!ro);
    // The two-argument form of arg fills both places in one pass, so a user name that happens to
    // contain "%2" is not replaced by the time.
    const QString user = QStringLiteral("%1 %2");
    L_Stamps->setText(
        QStringLiteral("ايجاد: ") + user.arg(nameOf(m_db, "users", "name_user", "code_user", s.code_user_insert), stamp(s.insert_time)) +
        QStringLiteral("   ويرايش: ") + user.arg(nameOf(m_db, "users", "name_user", "code_user", s.code_user_edit), stamp(s.edit_time)) +
        QStringLiteral("   وقت دهی: ") +
        user.arg(nameOf(m_db, "users", "name_user", "code_user", s.code_user_insert_1), stamp(s.insert_time_1)));
    showNames();
}

// Patient and service names follow the codes now in the boxes, so they are right before readBoxes
// has run. Insurer, ward and doctor come from the draft, because the user cannot type these codes.
// Call it again after changing either source.
void TF_vaght_dehi_edit::showNames() {
    const qint64 bimar = codeIn(DBE_code_bimar);
    DBE_name_bimar->setText(bimar != 0 ? records::Name_Kamel_Bimar_With_Code(m_db, bimar) : QString());
    DBE_tel_bimar->setText(slotPatient(m_db, bimar).telephones);
    DBE_name_darman->setText(nameOf(m_db, "darmanha", "name_darman", "code_darman", codeIn(DBE_code_darman)));
    DBE_name_bimeh->setText(nameOf(m_db, "bimeha", "name_bimeh", "code_bimeh", m_draft.edited.code_bimeh));
    DBE_name_bakhsh->setText(m_draft.edited.code_bakhsh != 0 ? Name_Bakhsh_With_Code(m_db, m_draft.edited.code_bakhsh).trimmed() : QString());
    DBE_name_pezeshk->setText(nameOf(m_db, "pezeshkan", "name_pezeshk", "code_pezeshk", m_draft.edited.code_pezeshk));
}

// Copies the boxes into the edited slot; the slot as first read is left alone, so the save can
// compare against it. Date, doctor, insurer, ward and the cancelled mark are not read here and
// keep their draft values.
void TF_vaght_dehi_edit::readBoxes() {
    if (!editing()) return;
    Slot& s = m_draft.edited;
    s.saat = timeIn(DBE_saat);
    // Letters in the length are no length at all (refused at the save), not an empty box.
    const QString length = DBE_meghdar->text().trimmed();
    // Three outcomes are kept apart: an empty box gives 0, a positive number gives its minutes,
    // and anything else gives -1. So "90" gives 90, while "abc" and "0" both give -1. The cap of
    // 1048576 keeps a huge number within int: 5000000000 becomes 1048576 instead of wrapping round
    // to some plausible length.
    s.meghdar = length.isEmpty() ? 0 : (codeIn(DBE_meghdar) > 0 ? int(qMin<qint64>(codeIn(DBE_meghdar), 1 << 20)) : -1);
    s.code_bimar = codeIn(DBE_code_bimar);
    s.code_darman = codeIn(DBE_code_darman);
    s.sharh = DBE_sharh->text();
    s.code_unit = codeIn(DBE_code_unit);
    s.time_come = timeIn(DBE_time_come);
    s.time_out = timeIn(DBE_time_out);
    s.code_morajeh = codeIn(DBE_code_morajeh);
    s.not_come = DBCB_not_come->isChecked();
    s.takhir = DBCB_takhir->isChecked();
    s.done = DBCB_done->isChecked();
    s.entezar = DBCB_entezar->isChecked();
}

void TF_vaght_dehi_edit::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Qt can send a show event more than once for the same window. The flag keeps the first focus
    // and the doctor's alarm to a single time.
    if (m_shown) return;
    m_shown = true;
    DBE_saat->setFocus();
    // The doctor's booking alarm of this weekday, once the dialog is on the screen.
    const QString alarm = generation::alarmText(m_db, m_view.code_pezeshk, m_view.code_week).trimmed();
    // The zero timer puts the message off until the event loop runs again, since a modal box
    // opened here would block inside the show event. The text is captured by value because this
    // function has returned by then.
    if (!alarm.isEmpty()) QTimer::singleShot(0, this, [this, alarm] { dialogs::tell(this, alarm); });
}

// Runs the time check when the user moves on from the time box. The boxes are read first, because
// checkTime looks at the draft. m_checking is set around the message, so focus changes caused by
// the message box do not start the check again.
void TF_vaght_dehi_edit::leaveTime() {
    if (m_checking || !editing()) return;
    readBoxes();
    const QString refusal = checkTime(m_db, m_state, m_draft);
    if (refusal.isEmpty()) return;
    m_checking = true;
    dialogs::tell(this, refusal);
    m_checking = false;
    // Focus is still moving to the next widget during this call, so setting it at once could be
    // undone. The timer sets it after the move is finished; with the box as context object, the
    // call is dropped if the box is destroyed first.
    QTimer::singleShot(0, DBE_saat, [this] { DBE_saat->setFocus(); });
}

// Refreshes the names, then shows the warnings for a second turn on the same day. The flag covers
// the whole method because each warning is a message box that moves the focus. The warnings do not
// block: the code stays in the box whatever they say.
void TF_vaght_dehi_edit::leavePatient() {
    if (m_checking) return;
    m_checking = true;
    showNames();
    // A code the names do not know may be a patient registered meanwhile.
    if (DBE_name_bimar->text().trimmed().isEmpty()) {
        reloadPatients();
        showNames();
    }
    for (const QString& m : secondTurnWarnings(m_db, m_settings, DBE_code_bimar->text(), m_draft.edited.tarikh))
        dialogs::tell(this, m);
    m_checking = false;
}

void TF_vaght_dehi_edit::reloadPatients() {
    patients::rereadPatientList(m_db, m_state);
}

// The picker leaves its choice in the application state. The field is cleared first so that a
// patient picked earlier elsewhere is not taken for a new choice; if it is still 0 afterwards, the
// code in the box stays. The picker hook may be unset, in which case only the focus moves.
void TF_vaght_dehi_edit::selectPatient(bool quick) {
    m_state.Code_Bimar_Entekhabi = 0;
    if (editing()) {
        auto& pick = quick ? dialogs::prompts().quickSearchPatient : dialogs::prompts().pickPatient;
        if (pick) pick(m_state, this);
        if (m_state.Code_Bimar_Entekhabi != 0) {
            DBE_code_bimar->setText(QString::number(m_state.Code_Bimar_Entekhabi));
            showNames();
        }
    }
    DBE_code_bimar->setFocus();
}

void TF_vaght_dehi_edit::selectService() {
    if (editing()) {
        // The booking picks the service alone: the doctor is the book's.
        m_state.Select_Darman_Ba_Pezeshk = false;
        if (dialogs::prompts().pickService) dialogs::prompts().pickService(m_state, this);
        // The flag is shared application state, so it is put back to true as soon as the picker
        // returns; otherwise later service picks would also run without the doctor.
        m_state.Select_Darman_Ba_Pezeshk = true;
        // Insurer and ward have no code box here, so they go straight into the draft. This must
        // come before showNames, which reads both from there.
        m_draft.edited.code_bimeh = m_state.Code_Bimeh_Entekhabi;
        m_draft.edited.code_bakhsh = m_state.reception.Code_Bakhsh_Entekhabi;
        DBE_code_darman->setText(codeText(m_state.Code_Darman_Entekhabi));
        showNames();
    }
    DBE_code_darman->setFocus();
}

// Changes only the text of the box; the draft receives the number at the next readBoxes.
void TF_vaght_dehi_edit::setLength(int minutes) {
    if (!editing()) return;
    DBE_meghdar->setText(QString::number(minutes));
    DBE_meghdar->setFocus();
}

void TF_vaght_dehi_edit::navigate(int to) {
    // An empty list has to be turned away here: the last index would be -1 and the lookup below
    // would read outside the list.
    if (editing() || m_view.listedIds.empty()) return;
    const auto& ids = m_view.listedIds;
    // If the slot shown is not in the list, i equals the size of the list and so is greater than
    // last; prior and next then both go to the first slot. With three ids last is 2: next from
    // index 2 stays at 2, and prior from index 0 stays at 0.
    int i = int(std::find(ids.begin(), ids.end(), m_draft.read.id) - ids.begin());
    const int last = int(ids.size()) - 1;
    switch (to) {
    case 0: i = 0; break;
    case 1: i = i > last ? 0 : qMax(0, i - 1); break;
    case 2: i = i > last ? 0 : qMin(last, i + 1); break;
    default: i = last; break;
    }
    // A listed slot that can no longer be loaded leaves the dialog on the slot it already shows.
    // When one is found the whole draft is replaced, so the next step starts from the new id.
    if (const std::optional<Slot> s = loadSlot(m_db, ids[size_t(i)])) {
        m_draft = showDraft(*s);
        fillBoxes();
    }
}

// The code boxes read as the save reads them: a code that is no whole number in the column's
// range (a fraction, letters, a number too large) is refused naming its box, with the focus
// back in it, instead of booking the slot for patient 0.
bool TF_vaght_dehi_edit::codesReadable() {
    // Must run before readBoxes in a save, since codeIn turns an unreadable code into 0 and the
    // error could not be seen afterwards. It stops at the first bad box, so the user gets one
    // message at a time.
    if (!editing()) return true;
    const std::initializer_list<std::pair<QLineEdit*, const char*>> boxes = {
        {DBE_code_bimar, "كد بيمار"}, {DBE_code_darman, "كد درمان"}, {DBE_code_unit, "كد يونيت"},
        {DBE_code_morajeh, "كد مراجعه"}};
    for (const auto& [box, caption] : boxes) {
        try {
            text::readCode(box->text(), QString::fromUtf8(caption), 0, {});
        } catch (const InputError& e) {
            dialogs::tell(this, e.message());
            box->setFocus();
            return false;
        }
    }
    return true;
}

// Order of the steps: check the codes, read the boxes, save, then act on the result. The result is
// tested as saved first, then reload, then staying open, and whatever is left closes the dialog.
void TF_vaght_dehi_edit::save() {
    if (!codesReadable()) return;
    readBoxes();
    BookingResult r = saveBooking(m_db, m_state, m_settings, m_draft);
    if (!r.question.isEmpty()) {
        for (const QString& m : r.messages) dialogs::tell(this, m);
        if (dialogs::ask(this, r.question)) {
            // The agreement is stored in the draft because saveBooking keeps no memory between
            // calls; the second call runs the whole chain again, this time with the consent.
            m_draft.repeatTimeAgreed = true;
            r = saveBooking(m_db, m_state, m_settings, m_draft);
        }
    }
    for (const QString& m : r.messages) dialogs::tell(this, m);
    if (!r.refusal.isEmpty()) dialogs::tell(this, r.refusal);
    if (r.saved) {
        m_outcome.saved = true;
        m_outcome.id = r.id;
        accept();
        return;
    }
    // The dialog closes as rejected, so the outcome's reload mark is how the caller learns that
    // its list is out of date.
    if (r.reload) {
        m_outcome.reload = true;
        reject();
        return;
    }
    if (!r.closeDialog) {
        switch (r.focus) {
        case BookingField::Time: DBE_saat->setFocus(); break;
        case BookingField::Length: DBE_meghdar->setFocus(); break;
        case BookingField::Service: DBE_code_darman->setFocus(); break;
        case BookingField::Patient: DBE_code_bimar->setFocus(); break;
        case BookingField::Arrival: DBE_time_come->setFocus(); break;
        case BookingField::Leaving: DBE_time_out->setFocus(); break;
        case BookingField::None: break;
        }
        return;
    }
    // The horizon, inactive-patient and approval refusals drop the changes.
    reject();
}

void TF_vaght_dehi_edit::cancelChanges() {
    // The F9 action still fires when the cancel button is disabled, so this test keeps a slot that
    // is only being viewed from asking about changes.
    if (!editing()) return;
    if (dialogs::ask(this, bookingtexts::cancelQuestion())) reject();
}

// Sets where Enter leads. In the usual order it goes from the time box to the patient button,
// where Enter opens the picker, which ends in the patient code box; then service button, service
// code, description, unit code, unit list, and there Enter saves. With a plan that gives both
// patient and service, the time and length boxes lead straight to the description.
void TF_vaght_dehi_edit::enterFrom(QObject* box) {
    const bool plan = m_view.treatmentPlan && m_view.planCodeBimar > 0 && m_view.planCodeDarman > 0;
    if (box == DBE_tarikh) DBE_saat->setFocus();
    else if (box == DBE_saat || box == DBE_meghdar) (plan ? static_cast<QWidget*>(DBE_sharh) : BB_Select_Bimar)->setFocus();
    else if (box == DBE_code_bimar) BB_Select_Darman->setFocus();
    else if (box == DBE_code_darman) DBE_sharh->setFocus();
    else if (box == DBE_sharh) DBE_code_unit->setFocus();
    else if (box == DBE_code_pezeshk) DBE_name_pezeshk->setFocus();
    else if (box == DBE_name_pezeshk) DBE_code_unit->setFocus();
    else if (box == DBE_code_unit) DBLCB_name_unit->setFocus();
    else if (box == DBLCB_name_unit) editing() ? save() : DBE_tarikh->setFocus();
    else if (auto* b = qobject_cast<QPushButton*>(box)) b->click();
}

// Enter and Escape are consumed by returning true, so neither the box nor QDialog acts on the same
// key again. Focus events are only watched: they go on to the base class and reach the widget as
// normal.
bool TF_vaght_dehi_edit::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterFrom(o);
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (o == DBE_saat || o == DBE_code_bimar || o == DBE_code_darman || o == DBE_sharh)
            paintEntered(static_cast<QWidget*>(o), true);
        break;
    case QEvent::FocusOut:
        if (o == DBE_saat || o == DBE_code_bimar || o == DBE_code_darman || o == DBE_sharh)
            paintEntered(static_cast<QWidget*>(o), false);
        if (leftForAnotherBox(e)) {
            // Going to «لغو» is leaving the dialog, not choosing another time: its question
            // comes, not the taken-time message (the save checks the time again anyway).
            if (o == DBE_saat && QApplication::focusWidget() != BB_Cancel) leaveTime();
            else if (o == DBE_code_bimar) leavePatient();
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(o, e);
}

// Blocks until the dialog is closed. The outcome has to be read before the function returns,
// because the dialog is a local object. After a close without a save, the outcome carries no saved
// mark, and a reload mark only if the save set one.
BookingDialogOutcome runBookingDialog(AppState& state, QWidget* parent, BookingDraft draft, const BookView& view) {
    TF_vaght_dehi_edit d(state, std::move(draft), view, parent);
    d.exec();
    return d.outcome();
}

}  // namespace clinic::appointments
