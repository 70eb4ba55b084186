// The test web server and the HTTP client together: what the client sends arrives as sent,
// each scripted answer reaches the client as that outcome, and plain http leaves this
// computer never.
#include "core/net/Http.h"
#include "core/testing/HttpStandin.h"

#include <gtest/gtest.h>

using namespace clinic;
using test::HttpStandin;
using test::HttpStandinReply;

namespace {

// Sends one POST and waits for its outcome; the limits of 2 and 5 seconds keep a failed case from
// hanging the run.
net::HttpResponse post(const QString& url, const QByteArray& body, const QList<QByteArray>& headers = {},
                       const net::Proxy& proxy = {}) {
    net::HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = body;
    r.contentType = "application/json; charset=utf-8";
    r.headers = headers;
    net::HttpOptions o;
    o.connectTimeoutMs = 2000;
    o.totalTimeoutMs = 5000;
    o.proxy = proxy;
    return net::perform(r, o);
}

}  // namespace

TEST(HttpStandinTest, RecordsMethodPathHeaderLinesInOrderAndBody) {
    HttpStandin s;
    ASSERT_TRUE(s.start());
    s.setReply("/a", HttpStandinReply::json(R"({"x":1})"));
    // The two escaped bytes are one Arabic letter in UTF-8; they must arrive unchanged.
    const QByteArray body = "{\"n\":\"\xd8\xb3\"}";
    // The names are deliberately out of alphabetical order, so sorting on either side would be
    // noticed.
    const net::HttpResponse r = post(s.url("/a?q=1"), body, {"z-last:1", "a-first:2", "m-mid:3"});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.body, R"({"x":1})");
    // requestsTo() matches without the query, while the recorded path keeps it: /a finds /a?q=1.
    ASSERT_EQ(s.requestsTo("/a").size(), 1);
    const auto got = s.requests().first();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/a?q=1");
    EXPECT_EQ(got.body, body);
    // The name is looked up in lower case here and as Content-Type elsewhere; case must not
    // matter.
    EXPECT_EQ(got.header("content-type"), "application/json; charset=utf-8");
    QList<QByteArray> mine;
    for (const QByteArray& h : got.headers)
        if (h.startsWith("z-last") || h.startsWith("a-first") || h.startsWith("m-mid")) mine << h;
    EXPECT_EQ(mine, (QList<QByteArray>{"z-last:1", "a-first:2", "m-mid:3"}));
}

TEST(HttpStandinTest, ScriptedAnswersReachTheClientAsTheirOutcomes) {
    HttpStandin s;
    ASSERT_TRUE(s.start());
    s.setReply("/p", HttpStandinReply::json("standing"));
    // Queued answers are used first, one per request in order; after them the standing answer
    // returns, as request 3 shows.
    s.queueReplies("/p", {HttpStandinReply::answer(500, "boom"), HttpStandinReply::close()});

    const net::HttpResponse first = post(s.url("/p"), "1");
    // A status of 500 is still an answer; only a broken or missing connection gives another
    // outcome.
    EXPECT_EQ(first.outcome, net::HttpResponse::Outcome::Answered);
    EXPECT_EQ(first.status, 500);
    EXPECT_EQ(first.body, "boom");
    EXPECT_NE(post(s.url("/p"), "2").outcome, net::HttpResponse::Outcome::Answered);
    EXPECT_EQ(post(s.url("/p"), "3").body, "standing");
    EXPECT_EQ(post(s.url("/other"), "4").status, 404);

    s.setReply("/r", HttpStandinReply::refuse());
    EXPECT_NE(post(s.url("/r"), "5").outcome, net::HttpResponse::Outcome::Answered);
    // The refusal for /r also stopped the server listening, so this request finds no connection
    // and counts as not sent.
    EXPECT_EQ(post(s.url("/p"), "6").outcome, net::HttpResponse::Outcome::NotSent);
    ASSERT_TRUE(s.listenAgain());
    // The scripted answers survive the pause in listening.
    EXPECT_EQ(post(s.url("/p"), "7").body, "standing");
    // Requests 1 to 5 and 7 are recorded, including the one that triggered the refusal; number 6
    // is not.
    EXPECT_EQ(s.requests().size(), 6);   // the refused connection never brought a request
}

TEST(HttpClientTest, PlainHttpConnectsOnlyTo127001) {
    HttpStandin s;
    ASSERT_TRUE(s.start());
    // Answers any path, which the proxied case needs because its path is a full address.
    s.setDefaultReply(HttpStandinReply::json("ok"));
    const net::Proxy none;
    const net::Proxy local{"127.0.0.1", s.port(), {}, {}};
    const net::Proxy lan{"10.0.0.9", 8080, {}, {}};
    struct Case { QString url; net::Proxy proxy; bool sent; };
    const QList<Case> cases = {
        {s.url("/x"), none, true},
        {QStringLiteral("http://localhost:%1/x").arg(s.port()), none, false},
        {QStringLiteral("HTTP://service.example.invalid/x"), none, false},
        {QStringLiteral("http://10.0.0.5/x"), none, false},
        // Through a proxy the connection opened is the proxy's.
        {QStringLiteral("http://service.example.invalid/x"), local, true},
        {s.url("/x"), lan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString() + " via " + c.proxy.host.toStdString());
        const net::HttpResponse r = post(c.url, "{}", {}, c.proxy);
        EXPECT_EQ(r.ok(), c.sent) << r.error.toStdString();
        if (!c.sent) {
            EXPECT_EQ(r.outcome, net::HttpResponse::Outcome::NotSent);
            EXPECT_TRUE(r.error.contains("127.0.0.1"));
        }
    }
    // Only the first and the fifth case may arrive; any other request would raise the count.
    EXPECT_EQ(s.requests().size(), 2);
    // A proxy is given the full address in the request line, which shows that the fifth case
    // really went through it.
    EXPECT_EQ(s.requests().last().path, "http://service.example.invalid/x");
}
