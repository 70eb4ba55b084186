// The national health-insurance client against the test web server: the bytes and header
// lines of every call, the session fetched when missing, renewal after a refused token,
// and each kind of failure stopping the step with its message.
#include "insurance/tests/NationalServiceFixture.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::nationalservice;
using test::HttpStandinReply;

namespace {

// A fresh fixture object is built for each test, so the server's script, the recorded requests,
// the messages and the client's token and session never pass from one test to the next.
class NationalServiceCallsTest : public ::testing::Test {
protected:
    // start() asserts that the server listens. A fatal failure inside SetUp makes gtest leave out
    // the test body, so no test runs against a dead server.
    void SetUp() override { s.start(); }
    test::ServiceStandin s;
};

// Line feed first, then carriage return: the reverse of the usual pair. The summaries are compared
// character by character, so the order matters.
const QString br = "\n\r";

}  // namespace

// The calls run in the order in which they depend on each other: each answer leaves an identifier
// in the client that later bodies carry, for example SAMAD-9 from generateSamadCode in the body of
// /save.
TEST_F(NationalServiceCallsTest, EveryCallSendsItsBodyByteForByteAndTheHeaderLinesInOrder) {
    EXPECT_EQ(s.client.takeToken(s.fb), "TOKEN-1");
    EXPECT_EQ(s.client.takeSessionId(s.fb), "SESSION-1");
    EXPECT_EQ(s.client.openCitizenSession(s.fb, "0012345678", "09121234567"), "CITIZEN-1");
    // The scripted answer has user before roles, while the text expected here has roles first: the
    // info object is written out anew with sorted keys, not passed on as received.
    EXPECT_EQ(s.client.userInfo(s.fb), R"({"roles":[1,2],"user":"centre"})");
    EXPECT_FALSE(s.client.citizenInfo(s.fb).isEmpty());
    EXPECT_EQ(s.client.generateSamadCode(s.fb), "SAMAD-9");
    EXPECT_FALSE(s.client.savePrescription(s.fb).isEmpty());
    EXPECT_TRUE(s.messages.isEmpty()) << s.messages.join('|').toStdString();

    struct Case { QString path; QByteArray body; };
    // Bodies are compared as raw bytes, so the uneven spaces are part of the expectation, such as
    // the one before the closing brace of /userinfo. terminalId goes out as a bare number, and the
    // user name ad"min as ad\"min.
    const QList<Case> cases = {
        {"/token", R"({"terminalId":4711,"userName":"ad\"min","password":"p\\ss-SECRET"})"},
        {"/cparty", R"({"identifiers": [{"id":"C1", "issuer":"IHIO", "type":"PC_ContractingParty_UN"}, {"id":"C2", "issuer":"IHIO", "type":"PC_ContractingParty_PW"}]})"},
        {"/citizen", R"({"cpartySessionId":"SESSION-1", "identifiers": [ { "id":"0012345678", "issuer":"National_Org_Civil_Reg", "type":"National_Code" }, { "id":"09121234567", "issuer":"National_Org_Civil_Reg", "type":"Cell_Phone_Number" }]})"},
        {"/userinfo", R"({"cpartySessionId":"SESSION-1" })"},
        {"/citizeninfo", R"({"cpartySessionId":"SESSION-1","citizenSessionId":"CITIZEN-1","authCode":""})"},
        {"/samad", R"({"cpartySessionId":"SESSION-1","citizenSessionId":"CITIZEN-1"})"},
        {"/save", R"({"cpartySessionId":"SESSION-1","citizenSessionId":"CITIZEN-1","samadCode":"SAMAD-9","subscriptions":[]})"},
    };
    const QList<QByteArray> lines = {"terminalId:4711", "token:TOKEN-1", "clientIPAddress:10.1.2.3",
                                     "clientAgentInfo:desk agent"};
    // The total is checked too, so a needless extra call, such as a second token fetch, fails
    // here. Seven calls were made and seven requests must have arrived.
    ASSERT_EQ(s.server.requests().size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Fatal on purpose: first() on an empty list is not allowed.
        ASSERT_EQ(s.count(c.path), 1);
        const test::HttpStandinRequest r = s.server.requestsTo(c.path).first();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.header("Content-Type"), "application/json; charset=utf-8");
        const qsizetype first = r.headers.indexOf(lines.first());
        // The token call is made before there is a token, so it must carry neither the token line
        // nor the terminalId line that opens the block.
        if (c.path == "/token") {
            EXPECT_EQ(first, -1);
            EXPECT_TRUE(r.header("token").isEmpty());
            continue;
        }
        ASSERT_GE(first, 0);
        // The four lines must stand next to each other in this order; mid() takes exactly four,
        // starting at the terminalId line.
        EXPECT_EQ(r.headers.mid(first, lines.size()), lines);
    }
}

TEST_F(NationalServiceCallsTest, ValuesAreEscapedInsideTheirStrings) {
    s.settings.center_id_1 = "a\"b\\c\nd";
    s.settings.center_id_2 = "مرکز";
    // start() has already given the client the earlier values, so the changed ones must be handed
    // over before the first call.
    s.client.setSettings(s.settings);
    s.client.takeToken(s.fb);
    s.client.takeSessionId(s.fb);
    EXPECT_EQ(s.server.requestsTo("/cparty").first().body,
              QByteArray(R"({"identifiers": [{"id":"a\"b\\c\nd", "issuer":"IHIO", "type":"PC_ContractingParty_UN"}, {"id":")") +
                  QString("مرکز").toUtf8() + R"(", "issuer":"IHIO", "type":"PC_ContractingParty_PW"}]})");
}

TEST_F(NationalServiceCallsTest, FirstCoverageInquiryFetchesTokenAndSessionAndGoesOn) {
    const QString info = s.client.coverage(s.fb, "0012345678", "09121234567");
    // The values come from the /citizeninfo answer scripted in ServiceStandin::start(); a change
    // there has to be made here as well.
    EXPECT_EQ(info, QString(" دارای پوشش بیمه ای ") + br + "علی" + " " + "رضایی" + br + " تولد " + br + "1361/02/03" + br +
                        " سن " + br + "42" + br + "تهران" + br + " سرپرست = " + "حسن رضایی" + br + "  " +
                        " کد ملی سرپرست  " + br + "0012345678" + br + "اعتبار" + br + "1404/12/29" + br + "پیام یک");
    EXPECT_TRUE(s.messages.isEmpty()) << s.messages.join('|').toStdString();
    EXPECT_EQ(s.paths(), (QStringList{"/token", "/cparty", "/citizen", "/citizeninfo"}));
    // The session stays for the next inquiry.
    s.server.clearRequests();
    EXPECT_FALSE(s.client.coverage(s.fb, "0012345678", "09121234567").isEmpty());
    // The citizen's own session is opened again for each inquiry; only the token and the centre's
    // session are reused.
    EXPECT_EQ(s.paths(), (QStringList{"/citizen", "/citizeninfo"}));
}

// Only the JSON value true counts as insured. The string "false" must not pass for true just
// because it isn't empty, and null or a missing member gives the unknown text instead of a
// refusal.
TEST_F(NationalServiceCallsTest, InsuredOnlyWhenTheServiceSaysTrue) {
    struct Case { QByteArray isCovered; QString text; };
    const QList<Case> cases = {
        {R"("isCovered":true,)", msg::covered()},
        {R"("isCovered":false,)", msg::notCovered()},
        {R"("isCovered":"false",)", msg::notCovered()},
        {R"("isCovered":null,)", msg::coverageUnknown()},
        {"", msg::coverageUnknown()},
    };
    for (const Case& c : cases) {
        // Each fragment brings its own trailing comma, so the empty one still leaves valid JSON:
        // {"name":"n"}.
        s.server.setReply("/citizeninfo", HttpStandinReply::json(test::ServiceStandin::ok("{" + c.isCovered + R"("name":"n"})")));
        // The verdict is the part before the first break, so the rest of the summary doesn't
        // matter here.
        EXPECT_EQ(s.client.coverage(s.fb, "0012345678", "0912").section(br, 0, 0), c.text) << c.isCovered.constData();
    }
}

TEST_F(NationalServiceCallsTest, PrescriptionSummaryKeepsTheBreaksOfEmptyMessages) {
    // This answer has no message member, unlike the standing one with three texts. The six breaks
    // after the sequence number must still be there.
    s.server.setReply("/save", HttpStandinReply::json(test::ServiceStandin::ok(R"({"trackingCode":"TR-5","sequenceNumber":17})")));
    const QString result = s.client.sendPrescription(s.fb, "0012345678", "09121234567");
    EXPECT_EQ(result, QString("علی") + "  " + "رضایی" + "    سرپرست   " + "حسن رضایی" + br + "  کدملی سرپرست " + br +
                          "0012345678" + br + br + "samadCode = SAMAD-9" + br + br + "trackingCode = TR-5" + br + br +
                          "sequenceNumber = 17" + br + br + br + br + br + br);
    // The samad code is fetched before /save because the save body carries it; /citizeninfo
    // supplies the name and guardian that open the summary.
    EXPECT_EQ(s.paths(), (QStringList{"/token", "/cparty", "/citizen", "/samad", "/citizeninfo", "/save"}));
    EXPECT_EQ(s.client.session().samadCode, "SAMAD-9");
}

// Both cases answer with a successful envelope that lacks the one value needed: an empty
// citizenSessionId, or no samadCode at all. Both end in the same message, and nothing after the
// failing call is sent.
TEST_F(NationalServiceCallsTest, PrescriptionStopsWithAMessageWithoutCitizenSessionOrCode) {
    struct Case { QString path; QByteArray info; QStringList sent; };
    const QList<Case> cases = {
        {"/citizen", R"({"citizenSessionId":""})", {"/token", "/cparty", "/citizen"}},
        {"/samad", R"({"other":1})", {"/citizen", "/samad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        test::ServiceStandin t;
        t.start();
        t.server.setReply(c.path, HttpStandinReply::json(test::ServiceStandin::ok(c.info)));
        // Token and session are fetched beforehand and then cleared from the record, so this case
        // lists only the prescription's own calls. The /citizen case starts with nothing and
        // therefore shows the two fetches.
        if (c.path == "/samad") {
            t.client.takeToken(t.fb);
            t.client.takeSessionId(t.fb);
            t.server.clearRequests();
        }
        EXPECT_TRUE(t.client.sendPrescription(t.fb, "0012345678", "09121234567").isEmpty());
        EXPECT_EQ(t.messages, QStringList{msg::noCitizenSession()});
        EXPECT_EQ(t.paths(), c.sent);
    }
}

TEST_F(NationalServiceCallsTest, EachFailureStopsTheStepWithAMessageNamingItAndIsNotRepeated) {
    struct Case { const char* name; HttpStandinReply reply; QString inMessage; };
    // With resCode 0 the user sees the service's own text. The other cases bring no such text, so
    // their message must name the step, samadCode.
    const QList<Case> cases = {
        {"refused envelope", HttpStandinReply::json(R"({"resCode":0,"resMessage":"کد ملی نامعتبر"})"), "کد ملی نامعتبر"},
        {"no resCode", HttpStandinReply::json(R"({"info":{"samadCode":"X"}})"), "samadCode"},
        {"not JSON", HttpStandinReply::answer(200, "<html>gateway</html>", "text/html"), "samadCode"},
        {"HTTP 500", HttpStandinReply::answer(500, "oops"), "samadCode"},
        {"connection closed", HttpStandinReply::close(), "samadCode"},
        {"connection refused", HttpStandinReply::refuse(), "samadCode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ServiceStandin t;
        t.start();
        t.client.takeToken(t.fb);
        t.client.takeSessionId(t.fb);
        // The refusal stops the server listening on the answer's arrival: the next call too.
        t.server.queueReplies("/samad", {c.reply});
        EXPECT_TRUE(t.client.sendPrescription(t.fb, "0012345678", "09121234567").isEmpty());
        ASSERT_EQ(t.messages.size(), 1) << t.messages.join('|').toStdString();
        EXPECT_TRUE(t.messages.first().contains(c.inMessage)) << t.messages.first().toStdString();
        // The scripted failure is used up by one request. If the client tried again, the count
        // would be 2, and except after the refusal the standing answer would turn the failure into
        // a success. The refused request is itself recorded, so 1 holds there too.
        EXPECT_EQ(t.count("/samad"), 1);
        EXPECT_EQ(t.count("/citizeninfo"), 0);
        EXPECT_EQ(t.count("/save"), 0);
        EXPECT_EQ(t.client.session().samadCode, "");
    }
}

TEST_F(NationalServiceCallsTest, RefusedTokenRenewsBothOnceAndRepeatsTheCallOnce) {
    // A complete prescription leaves token, session, citizen session and samad code in the client,
    // so savePrescription can then be called alone.
    s.client.sendPrescription(s.fb, "0012345678", "09121234567");
    s.server.clearRequests();
    s.server.setReply("/token", HttpStandinReply::json(test::ServiceStandin::ok(R"({"token":"TOKEN-2"})")));
    s.server.setReply("/cparty", HttpStandinReply::json(test::ServiceStandin::ok(R"({"sessionId":"SESSION-2"})")));

    for (int status : {401, 403}) {
        SCOPED_TRACE(status);
        s.server.clearRequests();
        s.messages.clear();
        // One refusal only: the repeated /save falls through to the standing success.
        s.server.queueReplies("/save", {HttpStandinReply::answer(status, "")});
        EXPECT_FALSE(s.client.savePrescription(s.fb).isEmpty());
        EXPECT_TRUE(s.messages.isEmpty()) << s.messages.join('|').toStdString();
        // The citizen's session is not opened again; only token and centre session are renewed, in
        // that order.
        EXPECT_EQ(s.paths(), (QStringList{"/save", "/token", "/cparty", "/save"}));
        const auto repeat = s.server.requestsTo("/save").last();
        // The repeat must be built anew with the renewed values, not resent as it was. In the 403
        // round the client already holds TOKEN-2, so there the list of paths is what shows the
        // renewal.
        EXPECT_TRUE(repeat.body.contains(R"("cpartySessionId":"SESSION-2")")) << repeat.body.constData();
        EXPECT_TRUE(repeat.headers.contains("token:TOKEN-2"));
    }

    // Refused again after the renewal: no third attempt, one message.
    s.server.clearRequests();
    s.messages.clear();
    // Two refusals are queued for two attempts. A third would meet the standing success and return
    // text, which the checks below would catch.
    s.server.queueReplies("/save", {HttpStandinReply::answer(401, ""), HttpStandinReply::answer(401, "")});
    EXPECT_TRUE(s.client.savePrescription(s.fb).isEmpty());
    EXPECT_EQ(s.count("/save"), 2);
    EXPECT_EQ(s.messages.size(), 1);
}

TEST_F(NationalServiceCallsTest, ATerminalIdThatIsNotDigitsIsRefusedBeforeAnyRequest) {
    // The id is written into the token body without quotes, so 4711,"x":1 would add a member to
    // the JSON. The last value is 4711 in Persian digits, which Unicode also counts as digits:
    // only 0 to 9 may pass.
    for (const QString& id : {QString(), QString("12a"), QString("4711,\"x\":1"), QString("-1"), QString("۴۷۱۱")}) {
        SCOPED_TRACE(id.toStdString());
        s.settings.terminalId = id;
        s.client.setSettings(s.settings);
        s.client.resetSession();
        s.messages.clear();
        EXPECT_TRUE(s.client.takeToken(s.fb).isEmpty());
        EXPECT_TRUE(s.client.coverage(s.fb, "0012345678", "0912").isEmpty());
        // One message from each of the two calls; coverage stops at the token it cannot fetch and
        // doesn't add a second one.
        EXPECT_EQ(s.messages, (QStringList{msg::incompleteSettings(), msg::incompleteSettings()}));
        EXPECT_TRUE(s.server.requests().isEmpty());
    }
}

TEST_F(NationalServiceCallsTest, TracesNameStepsAndSizesButNoBodyTokenOrPassword) {
    s.client.sendPrescription(s.fb, "0012345678", "09121234567");
    // The refusal sends the inquiry through the renewal, so the traces of that path are checked as
    // well.
    s.server.queueReplies("/citizeninfo", {HttpStandinReply::answer(401, "")});
    s.client.coverage(s.fb, "0012345678", "09121234567");
    // Without a trace the loop below would pass without checking anything.
    ASSERT_FALSE(s.traces.isEmpty());
    EXPECT_TRUE(s.traces.join('\n').contains("samadCode"));
    // Besides the values themselves, "{" stands for any JSON body and "terminalId:" for the header
    // lines; SECRET is a part of the password.
    for (const QString& t : s.traces)
        for (const char* secret : {"TOKEN-1", "SESSION-1", "CITIZEN-1", "SECRET", "ad\"min", "0012345678", "09121234567",
                                   "{", "terminalId:", "علی"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(secret))) << t.toStdString();
}
