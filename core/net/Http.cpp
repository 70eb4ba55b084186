/*
 * Sends one blocking HTTP request through libcurl and sorts the result into answered, not sent or
 * no answer. The public call wraps an inner one that refuses plain http to other hosts, sets up a
 * fresh handle, performs the transfer and frees everything; the wrapper then logs whatever was not
 * a 2xx answer. The difference between not sent and no answer matters to callers: after the first
 * a request can be repeated without doubling its effect, after the second the server may already
 * have acted on it. Threads share nothing here but the one-time libcurl start-up.
 */
#include "core/net/Http.h"
#include "core/log/SupportLog.h"

#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace clinic::net {

namespace {

// Each request calls this, and call_once makes the threads that arrive together wait until the one
// initialisation is done.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl may call this many times for one answer, so it appends. Returning anything other than
// the full byte count would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<QByteArray*>(user)->append(data, qsizetype(size * count));
    return size * count;
}

// Failures in which libcurl never handed a request to the server: safe to say "not sent".
bool beforeSending(CURLcode rc) {
    switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
        return true;
    default:
        // Any other code is left open here; the caller then looks at the bytes sent.
        return false;
    }
}

// Plain http carries passwords and tokens in the clear: the client opens such a connection
// only to this computer (the test stand-ins, local gateways and a local proxy listen there).
// Through a proxy, the connection opened is the proxy's.
bool plainHttpElsewhere(const QString& url, const Proxy& proxy) {
    const QUrl u(url.trimmed());
    if (u.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) return false;
    const QString proxyHost = proxy.host.trimmed();
    // fromUserInput reads a proxy written without a scheme, which the settings may hold as a bare
    // host. The comparison is with the literal address, so plain http to "localhost" is refused as
    // well.
    const QString target = proxyHost.isEmpty() ? u.host() : QUrl::fromUserInput(proxyHost).host();
    return target != QLatin1String("127.0.0.1");
}

}  // namespace

namespace {

HttpResponse performRequest(const HttpRequest& request, const HttpOptions& options) {
    globalInit();
    HttpResponse out;
    // The outcome keeps its default, NotSent, on this and the next early return.
    if (plainHttpElsewhere(request.url, options.proxy)) {
        out.error = QStringLiteral("plain http is allowed only to 127.0.0.1; use https");
        return out;
    }
    CURL* h = curl_easy_init();
    if (!h) {
        out.error = QStringLiteral("libcurl could not start a request");
        return out;
    }
    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    // Worker threads: no signals for the resolver's time-out.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(options.totalTimeoutMs));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Limits the handle to web protocols, so a URL with another scheme, such as file, fails
    // instead of being opened.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    if (request.followRedirects) curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    if (!request.userAgent.isEmpty()) curl_easy_setopt(h, CURLOPT_USERAGENT, request.userAgent.constData());

    const QByteArray proxyHost = options.proxy.host.trimmed().toUtf8();
    const QByteArray proxyUser = options.proxy.user.toUtf8();
    const QByteArray proxyPassword = options.proxy.password.toUtf8();
    if (!proxyHost.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_PROXY, proxyHost.constData());
        if (options.proxy.port > 0) curl_easy_setopt(h, CURLOPT_PROXYPORT, long(options.proxy.port));
        // Name and password are set apart rather than joined as "name:password", so a colon inside
        // the name is not taken for the separator.
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    } else {
        // The proxy comes from the settings only, never from the environment.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    }

    curl_slist* headers = nullptr;
    const QByteArray contentType = "Content-Type: " + request.contentType;
    if (!request.contentType.isEmpty()) headers = curl_slist_append(headers, contentType.constData());
    for (const QByteArray& line : request.headers) headers = curl_slist_append(headers, line.constData());
    // No "Expect: 100-continue" pause before a small body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl does not copy this buffer, so the request must stay alive and unchanged until
        // the transfer ends. The size is given because a body may contain zero bytes, which would
        // otherwise end it early.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &out.body);
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = curl_easy_perform(h);
    // CURLE_OK means that a whole answer came, whatever its status: a 404 is Answered too, and
    // ok() tells it from a success.
    if (rc == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        out.outcome = HttpResponse::Outcome::Answered;
        out.status = int(status);
    } else {
        long sent = 0;
        // When the connect time-out strikes, the code is the general time-out one, which
        // beforeSending does not list; the zero byte count is what makes it NotSent.
        curl_easy_getinfo(h, CURLINFO_REQUEST_SIZE, &sent);
        // A time-out before the connection stood sent nothing either.
        out.outcome = (beforeSending(rc) || sent == 0) ? HttpResponse::Outcome::NotSent
                                                       : HttpResponse::Outcome::NoAnswer;
        // libcurl's detailed text is preferred; the buffer starts out empty and may stay so, and
        // then the general text for the code is used.
        out.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(rc));
    }
    // Freed only after the transfer, because the handle refers to this list without copying it.
    curl_slist_free_all(headers);
    curl_easy_cleanup(h);
    return out;
}

}  // namespace

// Names and values are encoded before joining, so an "&" or "=" inside a value becomes %26 or %3D
// and cannot split the field. Order and repeated names are kept.
QByteArray formBody(const QList<QPair<QString, QString>>& fields) {
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty()) out += '&';
        out += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

HttpResponse perform(const HttpRequest& request, const HttpOptions& options) {
    HttpResponse out = performRequest(request, options);
    // Redirects that were not followed land here too, since a 3xx status is not ok().
    if (!out.ok()) {
        // The server only: a path or query may carry an account's key.
        const QUrl url(request.url);
        // QUrl gives -1 for a URL without an explicit port, and the port is then left out.
        const QString server = url.scheme() + QStringLiteral("://") + url.host() +
                               (url.port() > 0 ? ':' + QString::number(url.port()) : QString());
        supportlog::write(out.outcome == HttpResponse::Outcome::Answered
                              ? QStringLiteral("web request to %1 answered with status %2").arg(server).arg(out.status)
                              : QStringLiteral("web request to %1 failed (%2): %3")
                                    .arg(server,
                                         out.outcome == HttpResponse::Outcome::NotSent ? QStringLiteral("not sent")
                                                                                      : QStringLiteral("no answer"),
                                         out.error));
    }
    return out;
}

}  // namespace clinic::net
