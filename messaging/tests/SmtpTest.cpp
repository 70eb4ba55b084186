// The mail client against the stand-in server: what arrives, and what never leaves.
#include "core/net/Smtp.h"
#include "messaging/smtp_standin/SmtpStandin.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::messaging;
using messaging::mail::standin::SmtpStandin;

namespace {

// Each test gets its own fixture and so a fresh server with nothing received; the cases inside one
// test share it.
class SmtpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << "openssl could not make a certificate"; }
    net::SmtpServer account() const {
        net::SmtpServer s;
        s.host = "127.0.0.1";
        s.port = server.port();
        s.user = "clinic@example.org";
        s.password = QStringLiteral("رمز secret");
        s.caFile = SmtpStandin::certificateFile();
        s.connectTimeoutMs = 3000;
        s.totalTimeoutMs = 10000;
        return s;
    }
    SmtpStandin server;
};

TEST_F(SmtpTest, WhatTheServerReceives) {
    QTemporaryDir dir;
    const QString file = dir.filePath("backup.zip");
    QByteArray bytes;
    // Since 7 is odd, every run of 256 bytes holds each byte value once. For example i = 75 gives
    // 525, which is 13 in one byte, a CR, and i = 38 gives 266, an LF.
    for (int i = 0; i < 5000; ++i) bytes += char(i * 7);   // binary, with NUL and CR bytes
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // multipart is what the caller asks for and attached is what arrives. They differ in the third
    // case: when the file is gone the mail is still sent, as multipart/mixed but without an
    // attachment.
    struct Case {
        const char* name;
        bool multipart;
        QString attachment;
        const char* type;
        bool attached;
    };
    const Case cases[] = {
        {"plain text", false, {}, "text/plain", false},
        {"with the file", true, file, "multipart/mixed", true},
        {"file gone meanwhile", true, dir.filePath("gone.zip"), "multipart/mixed", false},
    };
    // A long Persian subject needs several encoded words; the body's carriage returns and
    // a line of a single dot must arrive untouched.
    const QString subject = QStringLiteral("@Hv_Send@ Clinic گزارش روزانه مرکز درمانی با عنوان بلند 2024-7-31 10:10");
    const QString body = QStringLiteral("مرکز\r\n.\r           Azad=1,250\r\rVe=13970418");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps the mails of earlier cases, so each case checks that exactly one was
        // added. Two recipients still make one mail with two entries in rcptTo.
        const int before = server.received().size();
        net::MailMessage m{"clinic@example.org", {"boss@example.org", "second@example.org"}, subject, body, c.multipart,
                           c.attachment};
        const net::SmtpResult r = net::sendMail(account(), m);
        ASSERT_TRUE(r.sent) << r.error.toStdString();
        ASSERT_EQ(server.received().size(), before + 1);
        const auto got = server.received().last();
        EXPECT_TRUE(got.overTls);
        EXPECT_EQ(got.user, "clinic@example.org");
        EXPECT_EQ(got.password, QStringLiteral("رمز secret"));
        EXPECT_EQ(got.mailFrom, "clinic@example.org");
        EXPECT_EQ(got.rcptTo, (QStringList{"boss@example.org", "second@example.org"}));
        EXPECT_EQ(got.contentType, c.type);
        EXPECT_EQ(got.subject, subject);
        EXPECT_EQ(got.body, body);
        EXPECT_EQ(got.hasAttachment, c.attached);
        if (c.attached) {
            EXPECT_EQ(got.attachmentName, "backup.zip");
            EXPECT_EQ(got.attachment, bytes);
        }
    }
}

TEST_F(SmtpTest, NothingLeavesWithoutTrustedTls) {
    // Each case spoils one thing, in the account through change or in the server through the last
    // two fields.
    struct Case {
        const char* name;
        std::function<void(net::SmtpServer&)> change;
        bool offerStartTls;
        int refuse;
    };
    // Listens for a moment to obtain a free port and then closes it, so that a connection to that
    // number is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    const Case cases[] = {
        {"server offers no STARTTLS", [](net::SmtpServer&) {}, false, 0},
        {"certificate not trusted", [](net::SmtpServer& s) { s.caFile.clear(); }, true, 0},
        {"message refused", [](net::SmtpServer&) {}, true, 1},
        {"connection refused", [&](net::SmtpServer& s) { s.port = closedPort; }, true, 0},
        {"host with a path", [](net::SmtpServer& s) { s.host = "127.0.0.1/x"; }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setOfferStartTls(c.offerStartTls);
        // Set in every case, also to 0, so that no refusal is carried over from the case before.
        server.refuseNextMessages(c.refuse);
        net::SmtpServer s = account();
        c.change(s);
        const net::SmtpResult r =
            net::sendMail(s, {"clinic@example.org", {"boss@example.org"}, "s", "b", false, {}});
        EXPECT_FALSE(r.sent);
        EXPECT_FALSE(r.error.isEmpty());
        // No case may deliver anything, so the list is compared with empty and not with an earlier
        // count.
        EXPECT_TRUE(server.received().isEmpty());
    }
}

TEST(SmtpAddresses, ListForms) {
    // Commas and semicolons both separate, and spaces around an address are dropped. The closing
    // semicolon adds no empty fourth entry.
    EXPECT_EQ(net::addressList(" a@b.c; d@e.f , g@h.i ;"), (QStringList{"a@b.c", "d@e.f", "g@h.i"}));
    EXPECT_TRUE(net::addressList("  ").isEmpty());
}

}  // namespace
