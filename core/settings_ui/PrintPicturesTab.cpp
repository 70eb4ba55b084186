/*
 * Shows the insurers' print rows one at a time with their text and logo, beside the centre's
 * signature and logo. m_rows holds the rows as last read and m_current is an index into it, -1
 * when there are none; moveTo keeps table, fields and logo on the same row. insertRow and editRow
 * open the fields, and postRow or cancelRow closes them; browsing and reload do nothing in
 * between. Insurer rows are written to the database when posted, while the two centre pictures are
 * put into the settings session as soon as they are chosen.
 */
#include "core/settings_ui/PrintPicturesTab.h"
#include "core/text/TypedNumber.h"
#include "core/settings_ui/PictureDialog.h"
#include "core/settings_ui/Prompts.h"
#include "core/settings/SettingsSession.h"
#include "core/settings/StoredPicture.h"
#include "core/text/Digits.h"

#include <algorithm>

#include <QGridLayout>
#include <QPixmap>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::settingswindow {

void showStoredPicture(QLabel* box, const QByteArray& blob) {
    box->clear();
    if (blob.isEmpty()) return;
    box->setVisible(true);
    const QImage img = storedPicture(blob);
    if (img.isNull()) {
        // Bytes without a JPEG start: nothing can be decoded from them.
        box->setText(QStringLiteral(" تصوير قابل نمايش نيست "));
        return;
    }
    // The picture is fitted into the box, taken as at least 160 by 120, and keeps its proportions:
    // in a box of 200 by 150, a picture of 400 by 400 becomes 150 by 150.
    box->setPixmap(QPixmap::fromImage(img.scaled(box->size().expandedTo(QSize(160, 120)), Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation)));
}

QLabel* PrintPicturesTab::pictureBox(const QString& objectName, const QString& menuCaption,
                                     void (PrintPicturesTab::*choose)()) {
    auto* box = new QLabel(this);
    box->setObjectName(objectName);
    box->setMinimumSize(200, 150);
    box->setFrameShape(QFrame::Box);
    box->setAlignment(Qt::AlignCenter);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this, [this, box, menuCaption, choose](const QPoint& p) {
        QMenu menu(this);
        QAction* a = menu.addAction(menuCaption);
        // exec returns null when the menu is closed without a choice, so the picture dialog opens
        // only for the entry itself.
        if (menu.exec(box->mapToGlobal(p)) == a) (this->*choose)();
    });
    return box;
}

PrintPicturesTab::PrintPicturesTab(Database& db, SettingsSession& session, QWidget* parent)
    : QWidget(parent), m_db(db), m_session(session) {
    auto* layout = new QHBoxLayout(this);

    auto* insurers = new QGroupBox(QStringLiteral("متن و آرم چاپ بيمه"), this);
    auto* il = new QVBoxLayout(insurers);
    auto* nav = new QHBoxLayout;
    // The group a button joins decides when it can be used: setEditing enables m_browseButtons
    // while no row is open and m_editButtons while one is.
    auto button = [&](const QString& caption, const QString& name, auto fn, QList<QPushButton*>& group) {
        auto* b = new QPushButton(caption, insurers);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, fn);
        nav->addWidget(b);
        group << b;
    };
    // The targets may lie outside the list, as with "<" on the first row; moveTo brings them back
    // into range.
    button(QStringLiteral("|<"), "BB_First", [this] { moveTo(0); }, m_browseButtons);
    button(QStringLiteral("<"), "BB_Prior", [this] { moveTo(m_current - 1); }, m_browseButtons);
    button(QStringLiteral(">"), "BB_Next", [this] { moveTo(m_current + 1); }, m_browseButtons);
    button(QStringLiteral(">|"), "BB_Last", [this] { moveTo(int(m_rows.size()) - 1); }, m_browseButtons);
    button(QStringLiteral("اضافه"), "BB_Insert", [this] { insertRow(); }, m_browseButtons);
    button(QStringLiteral("ويرايش"), "BB_Edit", [this] { editRow(); }, m_browseButtons);
    button(QStringLiteral("حذف"), "BB_Delete", [this] { deleteRow(); }, m_browseButtons);
    button(QStringLiteral("ذخيره"), "BB_Post", [this] { postRow(); }, m_editButtons);
    button(QStringLiteral("لغو تغييرات"), "BB_Cancel", [this] { cancelRow(); }, m_editButtons);
    il->addLayout(nav);

    auto* fields = new QGridLayout;
    DBE_code_bimeh = new QLineEdit(insurers);
    DBE_code_bimeh->setObjectName("DBE_code_bimeh");
    DBE_matne_bimeh = new QLineEdit(insurers);
    DBE_matne_bimeh->setObjectName("DBE_matne_bimeh");
    DBE_matne_bimeh->setMaxLength(kInsurerPrintTextWidth);
    fields->addWidget(new QLabel(QStringLiteral("كد بيمه"), insurers), 0, 0);
    fields->addWidget(DBE_code_bimeh, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("متن چاپ بيمه"), insurers), 1, 0);
    fields->addWidget(DBE_matne_bimeh, 1, 1);
    il->addLayout(fields);
    Image_Arme_Bimeh = new QLabel(insurers);
    Image_Arme_Bimeh->setObjectName("Image_Arme_Bimeh");
    Image_Arme_Bimeh->setMinimumSize(200, 150);
    Image_Arme_Bimeh->setFrameShape(QFrame::Box);
    Image_Arme_Bimeh->setAlignment(Qt::AlignCenter);
    il->addWidget(Image_Arme_Bimeh);
    DBG_Bimeh_Print = new QTableWidget(0, 2, insurers);
    DBG_Bimeh_Print->setObjectName("DBG_Bimeh_Print");
    DBG_Bimeh_Print->setHorizontalHeaderLabels({QStringLiteral("كد بيمه"), QStringLiteral("متن چاپ بيمه")});
    DBG_Bimeh_Print->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Bimeh_Print->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Bimeh_Print->horizontalHeader()->setStretchLastSection(true);
    il->addWidget(DBG_Bimeh_Print, 1);
    // A click on another column of the same row changes nothing. moveTo blocks the table's signals
    // while it sets the cell, so this handler does not call itself.
    connect(DBG_Bimeh_Print, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_editing && row != m_current) moveTo(row);
    });
    layout->addWidget(insurers, 2);

    auto* centre = new QVBoxLayout;
    centre->addWidget(new QLabel(QStringLiteral("نمونه امضاء"), this));
    Image_Emza = pictureBox("Image_Emza", QStringLiteral("انتخاب نمونه امضاء"), &PrintPicturesTab::chooseSignature);
    centre->addWidget(Image_Emza);
    centre->addWidget(new QLabel(QStringLiteral("آرم مركز"), this));
    Image_Arm_Markaz =
        pictureBox("Image_Arm_Markaz", QStringLiteral("انتخاب آرم مركز"), &PrintPicturesTab::chooseCentreLogo);
    centre->addWidget(Image_Arm_Markaz);
    centre->addStretch(1);
    layout->addLayout(centre, 1);

    setEditing(false);
}

void PrintPicturesTab::reload() {
    if (m_editing) return;   // the row being typed stays
    // The row is remembered by its code and not its index, because rows may have been added or
    // removed since the last read.
    const qint64 keep = m_current >= 0 && m_current < int(m_rows.size()) ? m_rows[m_current].code_bimeh : 0;
    m_rows = insurerPrints(m_db);
    // Signals stay blocked while the table is refilled, so a change of current cell does not call
    // moveTo with the table half filled.
    DBG_Bimeh_Print->blockSignals(true);
    DBG_Bimeh_Print->setRowCount(int(m_rows.size()));
    // The first row is the fallback when the remembered code is no longer listed, and -1 stands
    // for an empty list.
    int at = m_rows.empty() ? -1 : 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        DBG_Bimeh_Print->setItem(i, 0, new QTableWidgetItem(QString::number(m_rows[i].code_bimeh)));
        DBG_Bimeh_Print->setItem(i, 1, new QTableWidgetItem(m_rows[i].matne_bimeh));
        if (m_rows[i].code_bimeh == keep) at = i;
    }
    DBG_Bimeh_Print->blockSignals(false);
    m_current = -1;
    moveTo(at);
    showStoredPicture(Image_Emza, m_session.value("setting", "Emza_Dijital").toByteArray());
    showStoredPicture(Image_Arm_Markaz, m_session.value("setting", "ARM_Markaz").toByteArray());
}

void PrintPicturesTab::chooseSettingPicture(const QString& column, QLabel* box) {
    const std::optional<QByteArray> bytes = choosePicture(this);
    if (!bytes) return;   // no file chosen: the stored picture stays
    m_session.putValue("setting", column, *bytes);
    showStoredPicture(box, *bytes);
}

void PrintPicturesTab::chooseSignature() { chooseSettingPicture("Emza_Dijital", Image_Emza); }
void PrintPicturesTab::chooseCentreLogo() { chooseSettingPicture("ARM_Markaz", Image_Arm_Markaz); }

void PrintPicturesTab::moveTo(int row) {
    if (m_editing) return;
    // With 3 rows, moveTo(3) ends on index 2 and moveTo(-1) on 0. The empty list must be handled
    // apart, since std::clamp is undefined when its upper bound, here -1, lies below the lower.
    if (m_rows.empty()) row = -1;
    else row = std::clamp(row, 0, int(m_rows.size()) - 1);
    m_current = row;
    DBG_Bimeh_Print->blockSignals(true);
    if (row >= 0) DBG_Bimeh_Print->setCurrentCell(row, 0);
    DBG_Bimeh_Print->blockSignals(false);
    showCurrent();
}

void PrintPicturesTab::showCurrent() {
    const bool has = m_current >= 0;
    DBE_code_bimeh->setText(has ? QString::number(m_rows[m_current].code_bimeh) : QString());
    DBE_matne_bimeh->setText(has ? m_rows[m_current].matne_bimeh : QString());
    // m_logo is the working copy: askForLogo may replace it, and postRow stores whatever it holds.
    m_logo = has ? m_rows[m_current].arme_bimeh : QByteArray();
    showStoredPicture(Image_Arme_Bimeh, m_logo);
}

void PrintPicturesTab::setEditing(bool on) {
    m_editing = on;
    DBE_code_bimeh->setReadOnly(!on);
    DBE_matne_bimeh->setReadOnly(!on);
    DBG_Bimeh_Print->setEnabled(!on);
    for (QPushButton* b : m_browseButtons) b->setEnabled(!on);
    for (QPushButton* b : m_editButtons) b->setEnabled(on);
}

// When no picture is chosen m_logo stays as it is: empty for a new row, the stored logo for an
// edited one.
void PrintPicturesTab::askForLogo() {
    if (const std::optional<QByteArray> bytes = choosePicture(this)) {
        m_logo = *bytes;
        showStoredPicture(Image_Arme_Bimeh, m_logo);
        DBE_code_bimeh->setFocus();
    }
}

void PrintPicturesTab::insertRow() {
    if (m_editing) return;
    // An empty m_editedCode is what marks the row as new when it is posted. m_current is left
    // alone, so cancelRow can go back to the row shown before.
    m_editedCode.reset();
    m_editedVersion.reset();
    DBE_code_bimeh->clear();
    DBE_matne_bimeh->clear();
    m_logo.clear();
    showStoredPicture(Image_Arme_Bimeh, m_logo);
    setEditing(true);
    askForLogo();
}

void PrintPicturesTab::editRow() {
    if (m_editing || m_current < 0) return;
    // The old code is kept apart because the code field can be typed over, and the save has to
    // know which row was meant.
    m_editedCode = m_rows[m_current].code_bimeh;
    m_editedVersion = m_rows[m_current].row_version;
    setEditing(true);
    askForLogo();
}

// A code that is not a whole number, or one already taken, leaves the fields open for correction.
// A StaleRowError closes them and drops the typed values.
bool PrintPicturesTab::postRow() {
    if (!m_editing) return false;
    bool ok = false;
    const qint64 code = clinic::text::wholeNumber(DBE_code_bimeh->text(), &ok);
    if (!ok) {
        tell(this, QStringLiteral(" كد بيمه نا معتبر است "));
        return false;
    }
    try {
        if (!saveInsurerPrint(m_db, m_editedCode, {code, DBE_matne_bimeh->text(), m_logo, m_editedVersion})) {
            tell(this, duplicateInsurerPrintText());
            return false;
        }
    } catch (const StaleRowError& e) {
        // Another workstation changed or deleted the row: the rows are read again.
        tell(this, e.message());
        // Must come before reload, which returns at once while a row is being edited.
        setEditing(false);
        reload();
        return false;
    }
    setEditing(false);
    // reload keeps the row by the code found at m_current, so both are first brought up to date.
    // After code 12 is changed to 15, the old m_rows would make it look for 12 and fall back to
    // the first row.
    m_rows = insurerPrints(m_db);
    m_current = 0;
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[i].code_bimeh == code) m_current = i;
    reload();
    return true;
}

void PrintPicturesTab::cancelRow() {
    if (!m_editing) return;
    // Editing has to end first, because moveTo ignores calls while it is on. moveTo then writes
    // the stored values over the typed ones.
    setEditing(false);
    moveTo(m_current);
}

void PrintPicturesTab::deleteRow() {
    if (m_editing || m_current < 0) return;
    if (!ask(this, QStringLiteral(" آيا رديف مورد نظر حذف شود ؟ "))) return;
    try {
        deleteInsurerPrint(m_db, m_rows[m_current].code_bimeh, m_rows[m_current].row_version);
    } catch (const StaleRowError& e) {
        tell(this, e.message());
    }
    // Runs after a refused deletion too, so the list shows the table's present state. A deleted
    // row's code is not found again and the first row becomes current.
    reload();
}

}  // namespace clinic::settingswindow
