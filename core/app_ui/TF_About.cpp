/*
 * Builds a modal about box with two pictures and the release date, plus a read-only memo that
 * stays hidden until an administrator double-clicks the address picture. The click arrives through
 * the dialog's event filter, which checks the right and then calls the method that gathers the
 * connection lines and enlarges the box. A registration function gives the module registry a
 * factory, so each opening builds a new box around the application state passed in at that moment.
 */
#include "core/app_ui/TF_About.h"
#include "core/connection/ConnectionStatus.h"
#include "core/connection/Connect_DataBase.h"
#include "core/db/Database.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace clinic {

namespace {

// A picture from the program's Image folder; without the file the frame stays empty.
QLabel* picture(const AppState& state, const QString& file, const QString& objectName, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumSize(180, 220);
    const QString path = QDir(state.Program_Path).filePath("Image/" + file);
    QPixmap pm;
    // The picture is fitted into 180 by 220 without distortion: one of 360 by 220 becomes 180 by
    // 110. A file that exists but cannot be loaded leaves the frame empty too.
    if (QFileInfo::exists(path) && pm.load(path))
        l->setPixmap(pm.scaled(l->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return l;
}

}  // namespace

// Only an eight-digit number is cut into year, month and day; any other length comes back as plain
// digits, so 139704 gives "139704".
QString releaseDateText(int programVersion) {
    const QString digits = QString::number(programVersion);
    if (digits.size() != 8) return digits;
    return digits.left(4) + '/' + digits.mid(4, 2) + '/' + digits.mid(6, 2);
}

TF_About::TF_About(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("TF_About"));
    setWindowTitle(QStringLiteral("درباره"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(picture(state, QStringLiteral("arm.jpg"), QStringLiteral("Image_Arm"), this));
    m_address = picture(state, QStringLiteral("address.jpg"), QStringLiteral("Image_Address"), this);
    // QLabel has no double-click signal, so the dialog watches the label's events itself.
    m_address->installEventFilter(this);
    pictures->addWidget(m_address);

    auto* release = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("تاريخ ويرايش :"), this);
    auto* date = new QLabel(releaseDateText(state.Program_Version), this);
    date->setObjectName(QStringLiteral("L_Release_Date"));
    release->addWidget(caption);
    release->addWidget(date);
    release->addStretch();

    m_status = new QPlainTextEdit(this);
    m_status->setObjectName(QStringLiteral("Memo_Status"));
    m_status->setReadOnly(true);
    m_status->setLayoutDirection(Qt::LeftToRight);
    m_status->hide();

    auto* top = new QVBoxLayout(this);
    top->addLayout(pictures);
    top->addLayout(release);
    top->addWidget(m_status);
    top->addStretch();
    resize(420, CompactHeight);
}

// isHidden() reads the memo's own hide flag, so the answer holds even while the dialog is not on
// screen, when isVisible() would be false.
bool TF_About::statusShown() const { return !m_status->isHidden(); }

QString TF_About::statusText() const { return m_status->toPlainText(); }

bool TF_About::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_address && event->type() == QEvent::MouseButtonDblClick) {
        // Only an administrator may see where the data lives; anyone else sees nothing happen.
        if (m_state.Program_admin) showStatus();
        // The double-click is consumed whether or not the memo was opened.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_About::showStatus() {
    QStringList lines;
    try {
        if (!m_state.db || !m_state.db->isOpen()) lines << connection::notConnectedText();
        else lines = connectionStatusLines(connectionStatus(*m_state.db, m_state));
    } catch (const DbError& e) {
        // A read-only view: the server's refusal is shown here rather than ending the box.
        lines << e.message();
    }
    // The text is replaced, so another double-click shows the state as it is now instead of adding
    // to the old lines.
    m_status->setPlainText(lines.join('\n'));
    m_status->show();
    resize(width(), FullHeight);
}

void registerAboutBox() {
    modules::addWindow(QStringLiteral("TF_About"), [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_About(state, parent);
    });
}

}  // namespace clinic
