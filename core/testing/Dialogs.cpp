/*
 * A timer looks for a dialog from whatever event loop is running, so an answer has to be set up
 * before the call that blocks in a modal exec. A tick runs the step until it returns true or the
 * limit passes, and either outcome stops the timer for good. At the limit the modal window on top
 * is closed, which lets the blocked code return.
 */
#include "core/testing/Dialogs.h"

#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace clinic::test {

DialogAnswer::DialogAnswer(QString what, std::function<bool()> step, std::chrono::milliseconds limit)
    : m_what(std::move(what)), m_step(std::move(step)), m_limit(limit), m_timer(std::make_unique<QTimer>()) {
    m_started = QDateTime::currentMSecsSinceEpoch();
    m_timer->setInterval(10);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { poll(); });
    m_timer->start();
}

DialogAnswer::~DialogAnswer() { m_timer->stop(); }

void DialogAnswer::poll() {
    if (m_answered || m_timedOut) return;
    if (m_step()) {
        m_answered = true;
        m_timer->stop();
        return;
    }
    // The step has already run in this tick, so a dialog that shows up right at the limit is still
    // answered.
    if (QDateTime::currentMSecsSinceEpoch() - m_started < m_limit.count()) return;
    m_timedOut = true;
    m_timer->stop();
    const QString closed = closeTopModal();
    ADD_FAILURE() << "no answer to " << m_what.toStdString() << " within " << m_limit.count() << " ms"
                  << (closed.isEmpty() ? std::string() : "; closed " + closed.toStdString() + " to go on");
}

bool chooseFile(QFileDialog* dialog, const QString& path) {
    if (!dialog || !dialog->isVisible()) return false;
    dialog->selectFile(path);
    // The comparison is exact, so a path written differently from the way the dialog reports it
    // goes into the name box as well.
    if (dialog->selectedFiles() != QStringList{path})
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
    static_cast<QDialog*>(dialog)->accept();   // its own accept, reached through the public one
    // accept() can leave the dialog open, for one when the file to open does not exist; false then
    // makes the next tick try again.
    return !dialog->isVisible() && dialog->result() == QDialog::Accepted;
}

std::unique_ptr<DialogAnswer> answerFileDialog(const QString& path, std::chrono::milliseconds limit) {
    return answerNext<QFileDialog>("the file dialog (choosing " + path + ")",
                                   [path](QFileDialog* d) { return chooseFile(d, path); }, limit);
}

QString closeTopModal() {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) return {};
    // The description is put together before the window is closed, because closing may delete it.
    QString what = QString::fromLatin1(top->metaObject()->className());
    if (!top->objectName().isEmpty()) what += " " + top->objectName();
    if (!top->windowTitle().isEmpty()) what += " \"" + top->windowTitle() + "\"";
    if (auto* box = qobject_cast<QMessageBox*>(top)) what += " saying \"" + box->text() + "\"";
    if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
    else top->close();
    return what;
}

}  // namespace clinic::test
