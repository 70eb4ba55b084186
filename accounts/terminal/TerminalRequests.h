#pragma once
// The requests to terminal services (kinds 1, 3, 4, 5 and 6 of pos_bank) and what their
// answers tell the cashier. Pure: the caller performs the request.
#include "accounts/terminal/TerminalRows.h"
#include "core/net/Http.h"
#include <optional>

namespace clinic::accounts::terminal {

// Kinds 3 and 4 take no amount of 999 or less.
inline constexpr qint64 kServiceMinimum = 1000;
QString belowMinimumText();

// The request of a row of HTTP kind for an amount (the trimmed amount text), or a message
// when the amount is refused before sending. `computerName` goes into kind 3's body.
struct ServiceRequest {
    std::optional<net::HttpRequest> request;
    QString refusal;
};
ServiceRequest serviceRequest(const PosRow& row, const QString& amountText, const QString& computerName);

// "Error on request: \r\n" + what went wrong, for every kind's failed exchange.
QString requestErrorText(const QString& error);

// The message the answer of a kind shows; empty when the kind shows none. An answer that
// did not come (or came with an error status) gives the request error.
QString answerMessage(int kind, const net::HttpResponse& response);

}  // namespace clinic::accounts::terminal
