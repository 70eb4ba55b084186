/*
 * Shows one order as boxes, ticks and looked-up names, and reads the user's changes back. The
 * widgets are kept in maps under lower-case column names, so show fills and readInto collects them
 * in loops, without naming each column. Saving is left to whoever receives saveRequested, and a
 * typed tariff code to the receiver of tariffCodeLeft. eventFilter carries the focus colours, the
 * refusal of ticks while browsing and the Enter walk set up in the constructor. A caller should
 * ask focusBadNumber before readInto, which reports no mistakes.
 */
#include "dental/lab_ui/LabOrderPanel.h"
#include "core/display/DateBox.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/lookup/LookupCombo.h"
#include "core/lookup/Lookups.h"
#include "core/display/BoxColours.h"
#include "core/money/Money.h"
#include "dental/lab/LabTexts.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace clinic::dental {

using namespace dental::lab;

namespace {

const char* const DateColumns[] = {"tarikh", "taikh_tahvil", "tarikh_alarm"};

// The events by which the user toggles a tick box: the mouse, and Space or Select.
bool changesTick(const QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<const QKeyEvent*>(e)->key();
        return key == Qt::Key_Space || key == Qt::Key_Select;
    }
    default:
        return false;
    }
}

}  // namespace

LabOrderPanel::LabOrderPanel(Database& db, EnterWalk walk, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName("LabOrderPanel");
    auto* grid = new QGridLayout;
    int row = 0;
    auto line = [&](const QString& caption, QWidget* a, QWidget* b = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(a, row, 1);
        if (b) grid->addWidget(b, row, 2);
        ++row;
    };
    // The key must be a column that namesOf returns, as showNames asks for its text by this key.
    auto name = [&](const QString& key) {
        auto* l = new QLabel(this);
        l->setObjectName("L_" + key);
        m_names.insert(key, l);
        return l;
    };
    line(QStringLiteral("بيمار :"), name("name_bimar"));
    line(QStringLiteral("پزشك :"), name("name_pezeshk"));
    line(QStringLiteral("كار :"), name("name_darman"));
    line(QStringLiteral("دستيار :"), name("name_dastyar"));
    line(QStringLiteral("تعداد :"), addBox("tedad"));
    m_shades = new LookupCombo(db, "range", "code_range", "name_range", {}, this);
    m_shades->setObjectName("DBLCB_Range");
    line(QStringLiteral("رنگ :"), addBox("code_range"), m_shades);
    m_labButton = new QPushButton(QStringLiteral("لابراتوار:"), this);
    m_labButton->setObjectName("BB_Select_Labratvar");
    m_labButton->setAutoDefault(false);
    grid->addWidget(m_labButton, row, 0);
    grid->addWidget(addBox("code_moshtari"), row, 1);
    grid->addWidget(name("name_moshtari"), row++, 2);
    line(QStringLiteral("تعرفه :"), addBox("code_tarefeh"), name("name_tarefeh"));
    line(QStringLiteral("هزينه :"), addBox("r_bes"));
    line(QStringLiteral("تاريخ :"), addBox("tarikh", 10));
    line(QStringLiteral("تاريخ تحويل :"), addBox("taikh_tahvil", 10));
    line(QStringLiteral("تاريخ الارم :"), addBox("tarikh_alarm", 10));
    line(QStringLiteral("شرح :"), addBox("sharh", 250));
    line(QStringLiteral("شماره فاكتور :"), addBox("sh_factor"));
    line(QStringLiteral("كد سند :"), addBox("code_sabt_daem_labratvar"));
    box("code_sabt_daem_labratvar")->setToolTip(texts::repostHint());
    line(QStringLiteral("كاربر ثبت :"), name("name_user_insert"));
    line(QStringLiteral("كاربر ويرايش :"), name("name_user_edit"));

    auto* flags = new QHBoxLayout;
    flags->addWidget(addCheck("etmam", QStringLiteral("اتمام")));
    flags->addWidget(addCheck("fak_bala", QStringLiteral("فك بالا")));
    flags->addWidget(addCheck("fak_paein", QStringLiteral("فك پايين")));
    flags->addWidget(addCheck("yek_tarafeh", QStringLiteral("يك طرفه")));
    flags->addWidget(addCheck("do_tarafeh", QStringLiteral("دو طرفه")));

    auto* teeth = new QGroupBox(QStringLiteral("دندانها"), this);
    auto* tg = new QGridLayout(teeth);
    const char* quadrants[] = {"UR", "UL", "LL", "LR"};
    // The grid row is the quadrant and the tick its tooth: q = 2, t = 3 makes d23 in the UL row.
    for (int q = 1; q <= 4; ++q) {
        tg->addWidget(addBox(quadrants[q - 1], 20), q - 1, 0);
        for (int t = 1; t <= 8; ++t) tg->addWidget(addCheck(QStringLiteral("d%1%2").arg(q).arg(t), QString::number(t)), q - 1, t);
    }
    // The teeth stand beside the boxes, so the order fits a laptop's screen.
    grid->setVerticalSpacing(3);
    auto* boxes = new QVBoxLayout;
    boxes->addLayout(grid);
    boxes->addLayout(flags);
    boxes->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(teeth);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(side);

    // Count, shade and the laboratory button come first in both; Enter on the button opens the
    // tariff window before it moves on.
    const QList<QWidget*> head = {box("tedad"), box("code_range"), m_shades, m_labButton, box("code_moshtari")};
    // Links each widget to the one after it; the last, code_moshtari, gets its successor below,
    // depending on the walk.
    for (int i = 0; i + 1 < head.size(); ++i) m_enterNext.insert(head[i], head[i + 1]);
    m_enterNext.insert(box("code_tarefeh"), box("r_bes"));
    m_enterNext.insert(box("r_bes"), box("tarikh"));
    m_enterNext.insert(box("tarikh"), box("taikh_tahvil"));
    if (walk == EnterWalk::Dialog) {
        // Enter here skips the tariff and the charge: after the laboratory come the order date,
        // the delivery date and sharh.
        m_enterNext.insert(box("code_moshtari"), box("tarikh"));
        m_enterNext.insert(box("taikh_tahvil"), box("sharh"));
        m_enterSaves = {box("tarikh_alarm"), box("sh_factor")};
    } else {
        // The register's walk runs on through tariff, charge, the three dates and the finished
        // tick to the invoice number, where Enter saves.
        m_enterNext.insert(box("code_moshtari"), box("code_tarefeh"));
        m_enterNext.insert(box("taikh_tahvil"), box("tarikh_alarm"));
        m_enterNext.insert(box("tarikh_alarm"), check("etmam"));
        m_enterNext.insert(check("etmam"), box("sh_factor"));
        m_enterSaves = {box("sh_factor")};
    }
    // The shade list and the button get their filter just here. For boxes that addBox already gave
    // one, Qt moves the filter instead of adding it twice, so each event arrives once.
    for (QWidget* w : m_enterNext.keys()) w->installEventFilter(this);
    for (QWidget* w : m_enterSaves) w->installEventFilter(this);
    box("sharh")->installEventFilter(this);
    connect(box("tedad"), &QLineEdit::textEdited, this, &LabOrderPanel::countEdited);
    // textEdited fires for typing but not for setText, so filling the box from code does not count
    // as a typed charge.
    connect(box("r_bes"), &QLineEdit::textEdited, this, [this] { m_chargeTyped = true; });
    connect(m_shades, &QComboBox::activated, this, [this] {
        // readInto reads the box and not the list, so the pick must be copied; an entry without a
        // code above 0 empties the box.
        box("code_range")->setText(m_shades->currentData().toLongLong() > 0 ? m_shades->currentData().toString() : QString());
    });
    setEditable(false);
}

QLineEdit* LabOrderPanel::addBox(const QString& column, int maxLength) {
    // The order's dates go in the one date box: 14051003 reads as 1405/10/03 on leaving it.
    const bool isDate = std::find(std::begin(DateColumns), std::end(DateColumns), column) != std::end(DateColumns);
    const QString caption = column == "tarikh"         ? QStringLiteral("تاريخ")
                            : column == "taikh_tahvil" ? QStringLiteral("تاريخ تحويل")
                                                       : QStringLiteral("تاريخ الارم");
    // A DateBox is still a QLineEdit, so it sits in m_boxes with the others; readInto finds it
    // again by a cast.
    QLineEdit* e = isDate ? new display::DateBox(caption, this) : new QLineEdit(this);
    e->setObjectName("DBE_" + column);
    // The lengths given equal the column widths of labratvar, 10 for dates, 250 for sharh and 20
    // for the quadrant boxes; 0 keeps the default.
    if (maxLength > 0) e->setMaxLength(maxLength);
    display::paintBox(e, display::SkyBlue);
    e->installEventFilter(this);
    // The key is lower case while the object name keeps the caller's spelling: "UR" becomes the
    // key ur and the name DBE_UR.
    m_boxes.insert(column.toLower(), e);
    return e;
}

QCheckBox* LabOrderPanel::addCheck(const QString& column, const QString& caption) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName("DBCB_" + column);
    m_checks.insert(column.toLower(), c);
    c->installEventFilter(this);
    return c;
}

void LabOrderPanel::show(const Order& order) {
    // A freshly shown order has no typed charge yet, so later count changes may price it again.
    m_chargeTyped = false;
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        const QVariant v = order.value(it.key());
        it.value()->setText(it.key() == "r_bes" ? Money::fromVariant(v).toPlainText() : v.toString());
    }
    for (auto it = m_checks.begin(); it != m_checks.end(); ++it) it.value()->setChecked(order.value(it.key()).toLongLong() != 0);
    // A code the list does not hold falls back to the first entry; the box still shows the code
    // itself.
    const int shade = m_shades->findData(order.value("code_range").toLongLong());
    m_shades->setCurrentIndex(shade < 0 ? 0 : shade);
    showNames(order);
}

void LabOrderPanel::showNames(const Order& order) {
    const Row names = namesOf(m_db, order);
    for (auto it = m_names.begin(); it != m_names.end(); ++it) it.value()->setText(names.text(it.key()).trimmed());
}

namespace {
// A whole-number box after its check: NULL when empty.
QVariant wholeOf(const QString& t) {
    // An InputError from readCode ends as NULL, just like an empty box, so focusBadNumber must run
    // first to tell the two apart.
    try {
        const std::optional<qint64> v = clinic::text::readCode(t, {});
        return v ? QVariant(*v) : QVariant();
    } catch (const InputError&) {
        return {};
    }
}

bool isTextColumn(const QString& col) {
    return col == "sharh" || col == "ur" || col == "ul" || col == "ll" || col == "lr" ||
           std::find(std::begin(DateColumns), std::end(DateColumns), col) != std::end(DateColumns);
}
}  // namespace

// Puts the focus on the first box whose text is no number and returns its column, or an empty
// string when there is none. Empty boxes pass, and so do text and date columns.
QString LabOrderPanel::focusBadNumber() const {
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString t = it.value()->text().trimmed();
        if (t.isEmpty() || isTextColumn(it.key())) continue;
        Money m;
        if (it.key() == "r_bes" ? Money::tryParse(t, m) : Is_Integer(t)) continue;
        it.value()->setFocus();
        return it.key();
    }
    return {};
}

// Overwrites the order's entries for each box and tick and leaves its other entries alone, so
// codes the panel has no box for, such as code_bimar, survive.
void LabOrderPanel::readInto(Order& order) const {
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString t = it.value()->text().trimmed();
        const QString& col = it.key();
        const bool isText = isTextColumn(col);
        if (col == "r_bes") {
            Money m;
            // An empty charge is stored as 0, not as NULL like the empty number boxes.
            order.insert(col, (Money::tryParse(t.isEmpty() ? "0" : t, m) ? m : Money()).toVariant());
        } else if (auto* day = qobject_cast<display::DateBox*>(it.value())) {
            // A date still being typed (a save by key) reads as the box will hold it.
            order.insert(col, day->date().isEmpty() ? day->text() : day->date());
        } else if (isText) {
            // Taken untrimmed, so spaces at the ends of free text are kept.
            order.insert(col, it.value()->text());
        } else {
            order.insert(col, wholeOf(t));
        }
    }
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it) order.insert(it.key(), it.value()->isChecked() ? 1 : 0);
}

void LabOrderPanel::setEditable(bool on) {
    // eventFilter reads this flag for the ticks and for tariffCodeLeft, which stays silent while
    // browsing.
    m_editable = on;
    // The posting code is among them: set back to 0 by hand, a posted order can be posted again.
    for (QLineEdit* e : m_boxes) e->setReadOnly(!on);
    // The ticks stay enabled and refuse the mouse and Space while browsing (eventFilter): a
    // disabled box takes no focus, and the register's Enter walk passes through «اتمام».
    m_shades->setEnabled(on);
}

void LabOrderPanel::takeTariff(Order& order, qint64 laboratory, qint64 tariff) {
    if (tariff <= 0) return;
    // The boxes are read first, because show below would otherwise overwrite changes not yet in
    // the order.
    readInto(order);
    chooseTariff(m_db, order, laboratory, tariff);
    // show also clears m_chargeTyped, so a charge typed earlier no longer stops later counts from
    // repricing the order.
    show(order);
}

void LabOrderPanel::recomputeCharge(Order& order) {
    // Runs even when the charge stays, so the order holds the latest boxes either way.
    readInto(order);
    // A charge the user typed is the charge: a count or tariff code typed afterwards leaves
    // it (choosing a tariff in the tariff window prices the order again).
    if (m_chargeTyped) return;
    setCount(m_db, order, order.value("tedad").toLongLong());
    box("r_bes")->setText(Money::fromVariant(order.value("r_bes")).toPlainText());
}

bool LabOrderPanel::eventFilter(QObject* o, QEvent* e) {
    if (auto* w = qobject_cast<QLineEdit*>(o)) {
        if (e->type() == QEvent::FocusIn) display::paintBox(w, Qt::white);
        if (e->type() == QEvent::FocusOut) {
            display::paintBox(w, display::SkyBlue);
            // Enter in this box moves the focus to r_bes, so the signal follows that key as well
            // as a click into another box.
            if (w == box("code_tarefeh") && m_editable) emit tariffCodeLeft();
        }
    }
    // Enter is not among the events refused, so it goes on to the walk below.
    if (!m_editable && qobject_cast<QCheckBox*>(o) && changesTick(e)) return true;
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QWidget::eventFilter(o, e);
    auto* w = static_cast<QWidget*>(o);
    if (m_enterSaves.contains(w)) {
        emit saveRequested();
        return true;
    }
    if (QWidget* next = m_enterNext.value(w)) {
        // click runs directly connected slots before it returns, so the focus moves on only once
        // they are done.
        if (o == m_labButton) m_labButton->click();
        next->setFocus();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace clinic::dental
