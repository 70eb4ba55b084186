#pragma once
// The windows of a terminal send: the wait while a terminal service answers, the list of
// this workstation's terminals, and the actions that put them over a parent window.
#include "accounts/terminal/TerminalSend.h"
#include <QDialog>

class QTableWidget;

namespace clinic::accounts::terminal {

// Runs the request off the window thread behind a wait box with a cancel button; the
// options' time-out ends it too. nullopt when the cashier cancelled.
std::optional<net::HttpResponse> performWithWait(QWidget* parent, const net::HttpRequest& request,
                                                 const net::HttpOptions& options);

// "انتخاب پوز": this workstation's active terminals; Enter chooses, Escape closes.
class TF_select_pos : public QDialog {
    Q_OBJECT
public:
    TF_select_pos(const QList<PosRow>& rows, QWidget* parent = nullptr);
    std::optional<PosRow> chosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<PosRow> m_rows;
    QTableWidget* m_grid = nullptr;
};

// Listens for terminal programs' answers for the rest of the session, showing each answer's
// message over the active window. Called again, it listens for the terminal rows added since.
void startTerminalAnswers(AppState& state);

// Message boxes, the terminal list and the wait box over `parent`.
SendActions windowActions(QWidget* parent);

}  // namespace clinic::accounts::terminal
