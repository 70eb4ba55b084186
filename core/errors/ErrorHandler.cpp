#include "core/errors/ErrorHandler.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/log/SupportLog.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"


namespace clinic {

namespace {
ErrorHandler* g_instance = nullptr;
}

ErrorHandler::ErrorHandler(AppState& state, Actions actions) : m_state(state), m_actions(std::move(actions)) {}

ErrorHandler* ErrorHandler::instance() { return g_instance; }
void ErrorHandler::setInstance(ErrorHandler* h) { g_instance = h; }

QString ErrorHandler::connectionLostText() {
    return QStringLiteral(" ارتباط با سرور قطع شده است  لطفا مجددا وارد برنامه شوید  ");
}

QString ErrorHandler::staleRowText() { return rowversion::staleMessage(); }

QString ErrorHandler::busyText() { return BusyError::text(); }

QString ErrorHandler::operationFailedText() {
    return QStringLiteral(" عملیات انجام نشد. شرح خطا در پوشه Debug ثبت شد ");
}

ErrorHandler::Kind ErrorHandler::classify(const std::exception& e) {
    if (dynamic_cast<const StaleRowError*>(&e)) return Kind::StaleRow;
    if (dynamic_cast<const BusyError*>(&e)) return Kind::Busy;
    if (dynamic_cast<const InputError*>(&e)) return Kind::BadInput;
    if (auto* d = dynamic_cast<const DbError*>(&e); d && d->connectionLost()) return Kind::ConnectionLost;
    return Kind::Other;
}

void ErrorHandler::logToFile(const QString& message) { supportlog::write(message); }

void ErrorHandler::handle(const std::exception& e) {
    QString text = QString::fromUtf8(e.what());
    if (auto* d = dynamic_cast<const DbError*>(&e)) {
        if (d->detail() != d->message()) text += "\n  " + d->detail();   // the driver's own words
        if (!d->sql().isEmpty()) text += "\n  SQL: " + d->sql();   // statement text only; values are never part of it
    }
    handleMessage(text, classify(e));
}

void ErrorHandler::handleMessage(const QString& message, Kind kind) {
    logToFile(message);
    if (m_state.Program_Debug) {
        // The developer's view: the raw error, nothing restarts.
        if (m_actions.showError) m_actions.showError(QStringLiteral("خطا"), message);
        return;
    }
    const bool showSetting = m_actions.showErrorsSetting ? m_actions.showErrorsSetting() : false;
    switch (kind) {
    case Kind::ConnectionLost:
        if (m_guard == 0) {
            m_guard = 1;
            if (m_actions.showMessage) m_actions.showMessage(connectionLostText());
            if (m_actions.restartProgram) m_actions.restartProgram();
            m_guard = 0;
        } else if (showSetting && m_actions.showError) {
            m_actions.showError(QStringLiteral("خطا"), message);
        }
        return;
    case Kind::StaleRow:
        // Never a restart: the user is told and the window reloads the row.
        if (m_actions.showMessage) m_actions.showMessage(staleRowText());
        if (m_actions.staleRowReload) m_actions.staleRowReload();
        return;
    case Kind::Busy:
        // Nothing was written and nothing is wrong: the user only has to try again.
        if (m_actions.showMessage) m_actions.showMessage(busyText());
        return;
    case Kind::BadInput:
        // Nothing was written; the user corrects the value and tries again.
        if (m_actions.showMessage) m_actions.showMessage(message);
        return;
    case Kind::Other:
        if (showSetting) {
            if (m_actions.showError) m_actions.showError(QStringLiteral("خطا"), message);
        } else if (m_actions.showMessage) {
            // The operation was abandoned; the user must know it did not happen.
            m_actions.showMessage(operationFailedText());
        }
        return;
    }
}

}  // namespace clinic
