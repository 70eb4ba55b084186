/*
 * Joins a scripted local web server to a client whose settings point at it, so that a test can
 * call the client and then look at both ends. start() fills the settings with the server's
 * addresses, scripts a successful answer for each path and hands settings and timeouts to the
 * client. After that the server records the requests, while messages and traces collect what the
 * client reports through fb. Tests change single answers on the server, or change settings and
 * pass them to the client again.
 */
#pragma once
// A national health-insurance client pointed at a test web server on 127.0.0.1 that answers
// every call with a successful envelope unless a test scripts otherwise.
#include "core/testing/HttpStandin.h"
#include "insurance/national_service/NationalService.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace clinic::test {

// The callbacks set in start() hold this object's address, so it must stay where it is and not be
// copied afterwards.
struct ServiceStandin {
    HttpStandin server;
    insurance::nationalservice::ServiceSettings settings;
    QStringList messages, traces;
    insurance::nationalservice::Feedback fb;

    // info is inserted as it is and must already be valid JSON: {"a":1} gives
    // {"resCode":1,"resMessage":"","info":{"a":1}}.
    static QByteArray ok(const QByteArray& info) { return R"({"resCode":1,"resMessage":"","info":)" + info + "}"; }

    void start() {
        // Must come first, since url() needs the port the server listens on.
        ASSERT_TRUE(server.start());
        settings.link_auth_token_fetch = server.url("/token");
        settings.terminalId = "4711";
        // The quote here and the backslash in the password make missing JSON escaping show up in
        // the token body.
        settings.userName = "ad\"min";
        settings.password = "p\\ss-SECRET";
        settings.clientIPAddress = "10.1.2.3";
        settings.clientAgentInfo = "desk agent";
        settings.center_id_1 = "C1";
        settings.center_id_2 = "C2";
        settings.link_session_cparty_open = server.url("/cparty");
        settings.link_session_citizen_open = server.url("/citizen");
        settings.link_session_fetch_userinfo = server.url("/userinfo");
        settings.link_service_citizen_fetch = server.url("/citizeninfo");
        settings.link_service_samad_electronic_generate = server.url("/samad");
        settings.link_service_prescription_save = server.url("/save");
        server.setReply("/token", HttpStandinReply::json(ok(R"({"token":"TOKEN-1"})")));
        server.setReply("/cparty", HttpStandinReply::json(ok(R"({"sessionId":"SESSION-1"})")));
        server.setReply("/citizen", HttpStandinReply::json(ok(R"({"citizenSessionId":"CITIZEN-1"})")));
        server.setReply("/userinfo", HttpStandinReply::json(ok(R"({"user":"centre","roles":[1,2]})")));
        server.setReply("/citizeninfo", HttpStandinReply::json(ok(
            R"({"isCovered":true,"age":42,"birthDate":"1361/02/03","geoInfo":"تهران","lastName":"رضایی","name":"علی",)"
            R"("responsibleFullName":"حسن رضایی","responsibleNN":"0012345678","accountValidto":"1404/12/29",)"
            R"("message":{"snackMessage":[{"text":"پیام یک"}]}})")));
        server.setReply("/samad", HttpStandinReply::json(ok(R"({"samadCode":"SAMAD-9"})")));
        server.setReply("/save", HttpStandinReply::json(ok(
            R"({"trackingCode":"TR-5","sequenceNumber":17,"message":{"snackMessage":[{"text":"s1"},{"text":"s2"},{"text":"s3"}]}})")));
        fb.message = [this](const QString& t) { messages << t; };
        fb.trace = [this](const QString& t) { traces << t; };
        client.setSettings(settings);
        client.setTimeouts(2000, 5000);
    }

    int count(const QString& path) const { return int(server.requestsTo(path).size()); }
    // Paths in order of arrival, repeats included, so a test can compare the whole course of a
    // step.
    QStringList paths() const {
        QStringList out;
        for (const HttpStandinRequest& r : server.requests()) out << r.path;
        return out;
    }

    // Declared last and so destroyed first, while the server and the lists the callbacks write to
    // still exist.
    insurance::nationalservice::NationalService client;
};

}  // namespace clinic::test
