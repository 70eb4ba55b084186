/*
 * Builds filter controls ready for a window to place, with object names on the boxes and buttons
 * and numeric ids on the radio choices. Both radio groups come from one helper, which can hand
 * back its row so that the expiry group puts its two date boxes beside the presets. The controls
 * are made without a parent, so the caller has to put them into a layout that adopts them.
 */
#include "warehouse/stock_card_ui/FilterWidgets.h"
#include "core/display/DateBox.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace clinic::warehouse {

QLineEdit* filterBox(const char* name, int maxWidth) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    if (maxWidth > 0) e->setMaximumWidth(maxWidth);
    return e;
}

display::DateBox* dateFilterBox(const char* name, const QString& caption, int maxWidth) {
    auto* e = new display::DateBox(caption, nullptr);
    e->setObjectName(QString::fromLatin1(name));
    if (maxWidth > 0) e->setMaximumWidth(maxWidth);
    return e;
}

QPushButton* filterButton(const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) b->setToolTip(hint);
    // Buttons in a QDialog are auto-default, so Enter in an edit box could also press one of them.
    b->setAutoDefault(false);
    return b;
}

namespace {
// Ids count from 0 in caption order, so moving a caption changes the id its choice reports. The
// button group belongs to owner and comes back through the reference.
QGroupBox* radios(QWidget* owner, const QString& title, const QStringList& captions, QButtonGroup*& group,
                  bool firstChecked, QHBoxLayout** rowOut = nullptr) {
    auto* box = new QGroupBox(title);
    auto* row = new QHBoxLayout(box);
    group = new QButtonGroup(owner);
    for (int id = 0; id < captions.size(); ++id) {
        auto* r = new QRadioButton(captions[id]);
        group->addButton(r, id);
        if (id == 0 && firstChecked) r->setChecked(true);
        row->addWidget(r);
    }
    if (rowOut) *rowOut = row;
    return box;
}
}  // namespace

QGroupBox* movementGroup(QWidget* owner, QButtonGroup*& group) {
    return radios(owner, QStringLiteral("[ نوع تراكنش انبار ]"),
                  {QStringLiteral("همه موارد"), QStringLiteral("ورود"), QStringLiteral("خروج"), QStringLiteral("اول دوره")},
                  group, true);
}

ExpiryControls expiryGroup(QWidget* owner) {
    ExpiryControls c;
    QHBoxLayout* row = nullptr;
    // No preset starts checked, so the group's checkedId is -1 until one is chosen.
    c.box = radios(owner, QStringLiteral("[ تاريخ انقضا ء ]"),
                   {QStringLiteral("امروز"), QStringLiteral("هفته آينده"), QStringLiteral("ماه آينده"),
                    QStringLiteral("بازه زماني")},
                   c.presets, false, &row);
    c.from = dateFilterBox("E_Az_Exp_Tarikh", QStringLiteral("از تاريخ انقضا"));
    c.to = dateFilterBox("E_Ta_Exp_Tarikh", QStringLiteral("تا تاريخ انقضا"));
    row->addWidget(c.from);
    row->addWidget(c.to);
    return c;
}

}  // namespace clinic::warehouse
