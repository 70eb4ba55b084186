#pragma once
// Posting a built voucher to the web accounting service and deleting a voucher it holds.
// The requests are forms (token, station id, and the voucher array or the voucher's code)
// over the core's HTTP client: blocking, with time-outs; run them off the window thread.
// A voucher the service accepted is marked, and is not posted again until it is rebuilt or
// deleted at the service.
#include "core/net/Http.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::accounts::webposting {

// The voucher lines of a system (radif above 0, ordered by radif) as the service's JSON
// array: every value a string, the members in the service's order.
QByteArray voucherJson(Database& db, int codeSystem);

struct WebOutcome {
    QStringList messages;     // shown one by one, in order
    bool succeeded = false;   // the service answered status "100"
};

// How a request reaches the service: the window runs it off its thread; the database is
// read and written only before and after, on the caller's thread.
using Transport = std::function<net::HttpResponse(const net::HttpRequest&)>;
// The core's client as it is, on the calling thread.
Transport directTransport(const net::HttpOptions& options = {});

WebOutcome postVoucher(Database& db, AppState& state, int codeSystem, const Transport& send);
// Deletes the voucher of the settings' code at the service; on success the system's build
// may be posted again.
WebOutcome deleteVoucher(Database& db, AppState& state, int codeSystem, const Transport& send);

bool voucherPosted(Database& db, int codeSystem);

}  // namespace clinic::accounts::webposting
