#pragma once
// The providers that speak HTTP (operators 1 and 2). The conversation itself — paths,
// fields and answers — is documented and kept in ProviderHttp.cpp alone.
#include "core/net/Http.h"
#include "messaging/SmsProvider.h"

namespace clinic::messaging::sms {

struct HttpAccount {
    enum class Kind {
        Account,   // operator 1: the provider's account service (answers a message number)
        Service,   // operator 2: the sending service (answers a bracketed list)
    };
    Kind kind = Kind::Account;
    QString host;        // base address, e.g. "https://sms.example/api"; no scheme means https
    QString user;
    QString password;    // in the clear, held in memory only
    QString libKey;      // operator 1's service key
    net::HttpOptions http;
};

std::unique_ptr<SmsProvider> makeHttpProvider(const HttpAccount& account);

}  // namespace clinic::messaging::sms
