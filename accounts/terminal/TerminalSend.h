#pragma once
// Sending an amount to this workstation's terminal: admission's amount box (every kind of
// terminal) and the cash desk's "ارسال به پوز" (the terminal program). Plain logic: what
// it shows, asks, requests or starts goes through the actions it is given.
#include "accounts/terminal/TerminalProgram.h"
#include "accounts/terminal/TerminalRows.h"
#include "core/db/Database.h"
#include "core/net/Http.h"
#include <functional>
#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::accounts::terminal {

struct SendActions {
    std::function<void(const QString&)> tell;
    // TF_select_pos: the chosen row; nullopt when it was closed without a choice.
    std::function<std::optional<PosRow>(const QList<PosRow>&)> choose;
    // Performs a request behind the wait dialog; nullopt when the cashier cancelled.
    std::function<std::optional<net::HttpResponse>(const net::HttpRequest&)> perform;
    ProgramStarter start = startDetached;
    QString folder;               // where terminal programs lie; empty: programFolders()
};

// How long a terminal service may take: the customer pays on the terminal meanwhile.
net::HttpOptions serviceOptions();

struct SendOutcome {
    bool sent = false;            // a request went out or a program was started
    bool clearBox = false;        // kind 1 empties the amount box whatever the outcome
};

// Admission: the trimmed box text to the first terminal row, or to the one chosen in the
// list when settingc.select_pos_bank is on. An empty box does nothing.
SendOutcome sendAmount(Database& db, AppState& state, const QString& boxText, const SendActions& actions);

// The cash desk (and admission's hidden BB_Send_Pos): starts the first row's terminal
// program with its address, the amount as a whole number and the class it answers to.
bool sendToProgram(Database& db, AppState& state, const QString& amountText, const SendActions& actions);

// Messages of refused sends.
QString notAboveZeroText();
QString noTerminalText();
QString notConfiguredText();

}  // namespace clinic::accounts::terminal
