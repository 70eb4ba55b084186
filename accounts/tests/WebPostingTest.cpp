#include "accounts/tests/VoucherFixture.h"
#include "accounts/web_posting/WebPosting.h"
#include "accounts/web_posting/WebSettings.h"
#include "core/log/Trace.h"
#include "core/testing/HttpStandin.h"

#include <QUrl>

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::webposting;
using test::HttpStandinReply;

namespace {

// Holds an ampersand, an equals sign, a blank and Persian letters, so a token sent without
// escaping would break the form into wrong fields.
const QString kToken = "tok&en=1 سری";

class WebPostingTest : public test::VoucherFixture {
protected:
    void SetUp() override {
        VoucherFixture::SetUp();
        // The server starts before its addresses are asked for and saved below.
        ASSERT_TRUE(standin.start());
        WebSettingsRead read = readWebSettings(db);
        // The send address and the station are stored with blanks around them, yet the tests
        // expect the path "/send" and the station "st1". The "77" comes back as code_atf in a
        // deletion.
        saveWebAddresses(db, read, {" " + standin.url("/send") + " ", {}, " st1 ", "77", standin.url("/del")});
        saveWebToken(db, kToken);
        accounts::vouchers::VoucherLines lines(db, 1, "1405/02/10", "1405/02/11");
        // The quotes in the description test the JSON escaping. The goroh and source values have
        // no member in the expected JSON, and the second line leaves tafzil out to show it is sent
        // as an empty string.
        lines.add({.description = "شرح \"x\"", .kol = "1", .goroh = "2", .moein = "3", .tafzil = "4", .source = "9",
                   .debit = Money::parse("12.5")});
        lines.add({.description = "b", .kol = "5", .moein = "6", .credit = Money::parse("12.5")});
        options.totalTimeoutMs = 5000;
        state.Program_Debug = true;
        trace::setSink([this](const QStringList& l) { traced << l; });
    }
    void TearDown() override {
        // The sink goes first: its callback appends to this fixture's list and must not be called
        // once the fixture is gone.
        trace::setSink({});
        standin.stop();
        VoucherFixture::TearDown();
    }
    // The form's fields in the order sent, decoded.
    static QList<QPair<QString, QString>> fields(const QByteArray& body) {
        QList<QPair<QString, QString>> out;
        // Splitting comes before decoding, so an escaped ampersand inside a value does not start a
        // new field.
        for (const QByteArray& part : body.split('&')) {
            const int eq = part.indexOf('=');
            // Just the first equals sign divides name from value. This decoding leaves a plus sign
            // as it is, so the blank in the token has to arrive as %20 to compare equal.
            out.append({QUrl::fromPercentEncoding(part.left(eq)), QUrl::fromPercentEncoding(part.mid(eq + 1))});
        }
        return out;
    }
    accounts::webposting::Transport send() const { return directTransport(options); }
    test::HttpStandin standin;
    net::HttpOptions options;
    QStringList traced;
};
CLINIC_ON_ENGINES(WebPostingTest);

// Compared byte for byte, so member order and the lack of spacing count. Amounts are strings, with
// "0" on the unused side, and both lines carry the build's From date, not its To date.
const QByteArray kJson =
    R"([{"adt_date":"1405/02/10","adt_doc_number":"1","adt_kol":"1","adt_moein":"3","adt_tafzil":"4",)"
    R"("adt_bed":"12.5","adt_bes":"0","adt_text":"شرح \"x\""},)"
    R"({"adt_date":"1405/02/10","adt_doc_number":"1","adt_kol":"5","adt_moein":"6","adt_tafzil":"",)"
    R"("adt_bed":"0","adt_bes":"12.5","adt_text":"b"}])";

// The service receives the form, headers and voucher array exactly; each result member is
// said, then the message; the accepted build is not posted a second time.
TEST_P(WebPostingTest, PostSendsTheFormAndMarksTheAcceptedBuild) {
    // The reply mixes what a simple parser trips over: a number, nested values, a brace and quote
    // inside a string, an escaped quote in a name, and blanks around a colon. Nested values must
    // be said as their raw JSON text.
    standin.setReply("/send", HttpStandinReply::json(
        R"({"status":"100","message":"ثبت شد","result":[{"id":"7","code":12,"note":{"a":"}\"]"},"b\"c":[1,{"x":2}]},)"
        R"( {"z" : "1", "a":"2"}]})"));
    const WebOutcome out = postVoucher(db, state, 1, send());
    EXPECT_TRUE(out.succeeded);
    // Each object's members in the order the service sent them, not by name.
    EXPECT_EQ(out.messages, (QStringList{"id : 7", "code : 12", R"(note : {"a":"}\"]"})", R"(b"c : [1,{"x":2}])",
                                         "z : 1", "a : 2", "ثبت شد"}));
    ASSERT_EQ(standin.requests().size(), 1);
    const test::HttpStandinRequest req = standin.requests().front();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, "/send");
    EXPECT_EQ(req.header("Accept"), "application/x-www-form-urlencoded");
    EXPECT_EQ(req.header("Cache-Control"), "no-cashe");
    EXPECT_EQ(req.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(req.header("charset"), "utf-8");
    const auto f = fields(req.body);
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0], (QPair<QString, QString>{"token", kToken}));
    EXPECT_EQ(f[1], (QPair<QString, QString>{"station_id", "st1"}));
    EXPECT_EQ(f[2].first, "json");
    EXPECT_EQ(f[2].second.toUtf8(), kJson);
    EXPECT_TRUE(traced.join(QChar(10)).contains("URL,token,station_id,json"));
    EXPECT_FALSE(traced.join(QChar(10)).contains("tok&en")) << "the token reached the trace";
    // The column does not hold the token as plain text, although the request above carried it in
    // full, so it is turned back before sending.
    EXPECT_FALSE(db.scalar("SELECT web_url_send_token FROM settingc").toString().contains("tok&en"));

    const WebOutcome again = postVoucher(db, state, 1, send());
    EXPECT_FALSE(again.succeeded);
    EXPECT_EQ(again.messages.size(), 1);
    // The count stays at one: the second post is refused before anything goes out, with a single
    // message to say so.
    EXPECT_EQ(standin.requests().size(), 1);
}

// Every answer but status "100" is said and leaves the build free to be posted again.
TEST_P(WebPostingTest, EachFailedAnswerIsSaidAndLeavesTheBuildUnsent) {
    // The cases cover a refusal with the status as text and as a number, a page that is not JSON,
    // an HTTP error, a dropped connection and a refused one.
    struct Case {
        HttpStandinReply reply;
        QString said;   // the message, or its beginning
    } cases[] = {
        {HttpStandinReply::json(R"({"status":"101","message":"توکن نامعتبر"})"), "101 : توکن نامعتبر"},
        {HttpStandinReply::json(R"({"status":101,"message":"x"})"), "101 : x"},
        {HttpStandinReply::answer(200, "<html>busy</html>", "text/html"), "پاسخ سرویس حسابداری خوانا نیست"},
        {HttpStandinReply::answer(500, "{}"), "Error on request: \nHTTP 500"},
        {HttpStandinReply::close(), "Error on request: \n"},
        {HttpStandinReply::refuse(), "Error on request: \n"},
    };
    for (const Case& c : cases) {
        // Listening is renewed for each case, so a closed or refused connection does not spoil the
        // next one.
        standin.listenAgain();
        standin.queueReplies("/send", {c.reply});
        const WebOutcome out = postVoucher(db, state, 1, send());
        EXPECT_FALSE(out.succeeded) << c.said.toStdString();
        ASSERT_EQ(out.messages.size(), 1) << c.said.toStdString();
        // Only the beginning is compared, since the text after "Error on request:" depends on the
        // connection failure.
        EXPECT_TRUE(out.messages.front().startsWith(c.said)) << out.messages.front().toStdString();
        EXPECT_FALSE(voucherPosted(db, 1));
    }
    standin.listenAgain();
    standin.setReply("/send", HttpStandinReply::json(R"({"status":"100","message":"ok","result":[]})"));
    // The same build goes through after six failures, which shows that none of them marked it.
    EXPECT_TRUE(postVoucher(db, state, 1, send()).succeeded);
}

// Deleting at the service sends the voucher's code; on success the build may go again.
TEST_P(WebPostingTest, DeletionSendsTheCodeAndFreesTheBuild) {
    standin.setReply("/send", HttpStandinReply::json(R"({"status":"100","message":"ok","result":[]})"));
    ASSERT_TRUE(postVoucher(db, state, 1, send()).succeeded);
    // The replies are used in order, one per deletion. On a refusal the service's own text "x" is
    // not said, a fixed message takes its place; on success the text under "0" is said after the
    // status.
    standin.queueReplies("/del", {HttpStandinReply::json(R"({"status":"102","0":"x"})"),
                                  HttpStandinReply::json(R"({"status":"100","0":"حذف شد"})")});
    const WebOutcome refused = deleteVoucher(db, state, 1, send());
    EXPECT_EQ(refused.messages, (QStringList{"102", "عملیات ناموفق"}));
    // A refused deletion keeps the mark, so the build still cannot be posted twice.
    EXPECT_TRUE(voucherPosted(db, 1));
    const WebOutcome done = deleteVoucher(db, state, 1, send());
    EXPECT_EQ(done.messages, (QStringList{"100", "حذف شد"}));
    EXPECT_FALSE(voucherPosted(db, 1));
    const auto dels = standin.requestsTo("/del");
    ASSERT_EQ(dels.size(), 2);
    // The deletion form has the same token and station as a post, then the voucher's code in place
    // of the JSON lines.
    EXPECT_EQ(fields(dels[1].body), (QList<QPair<QString, QString>>{{"token", kToken}, {"station_id", "st1"},
                                                                    {"code_atf", "77"}}));
    EXPECT_TRUE(postVoucher(db, state, 1, send()).succeeded);
    EXPECT_FALSE(traced.join(QChar(10)).contains("tok&en"));
}

// A system with only its name row sends nothing and says nothing.
TEST_P(WebPostingTest, NothingBuiltSendsNothing) {
    // The set-up added lines for system 1 only, so system 2 has none to send.
    const WebOutcome out = postVoucher(db, state, 2, send());
    EXPECT_TRUE(out.messages.isEmpty());
    EXPECT_TRUE(standin.requests().isEmpty());
}

}  // namespace
