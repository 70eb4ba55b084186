// Mail and web services are trusted through the system's certificate authorities: the bundle
// libcurl reads must be on the machine, and a server whose authority is in the system store
// is accepted without any file of our own.
#include "core/net/Smtp.h"
#include "messaging/smtp_standin/SmtpStandin.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace clinic;
using namespace clinic::messaging;
using messaging::mail::standin::SmtpStandin;

namespace {

// The authority file and folder that libcurl uses when the program names none.
QStringList curlDefaultTrust() {
    QStringList out;
    CURL* h = curl_easy_init();
    if (!h) return out;
    char* file = nullptr;
    char* folder = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_CAINFO, &file) == CURLE_OK && file) out << QString::fromLocal8Bit(file);
    if (curl_easy_getinfo(h, CURLINFO_CAPATH, &folder) == CURLE_OK && folder) out << QString::fromLocal8Bit(folder);
    curl_easy_cleanup(h);
    return out;
}

net::SmtpServer standinAccount(const SmtpStandin& server) {
    net::SmtpServer s;
    s.host = "127.0.0.1";
    s.port = server.port();
    s.user = "clinic@example.org";
    s.password = "secret";
    s.connectTimeoutMs = 3000;
    s.totalTimeoutMs = 10000;
    return s;   // no caFile: the system's authorities only
}

net::MailMessage note() {
    net::MailMessage m;
    m.from = "clinic@example.org";
    m.to = {"boss@example.org"};
    m.subject = "trust";
    m.body = "hello";
    return m;
}

bool updateSystemStore() {
    QProcess p;
    p.start(QStringLiteral("update-ca-certificates"), {});
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

}  // namespace

TEST(SystemTrust, TheBundleLibcurlReadsIsThere) {
    const QStringList trust = curlDefaultTrust();
    ASSERT_FALSE(trust.isEmpty()) << "libcurl names no certificate authorities";
    bool found = false;
    for (const QString& t : trust) {
        const QFileInfo fi(t);
        found = found || (fi.isFile() && fi.size() > 0) || fi.isDir();
    }
    EXPECT_TRUE(found) << "none of libcurl's authority files exists: " << trust.join(", ").toStdString();
}

// Adds the stand-in's authority to the system store (as an administrator adds a centre's own),
// which needs root and the store's tool; elsewhere it is skipped.
TEST(SystemTrust, ServerOfAnAuthorityInTheSystemStoreIsVerified) {
    if (::geteuid() != 0 || QStandardPaths::findExecutable("update-ca-certificates").isEmpty())
        GTEST_SKIP() << "needs root and update-ca-certificates";
    SmtpStandin server;
    ASSERT_TRUE(server.start()) << "openssl could not make a certificate";

    const net::SmtpResult untrusted = net::sendMail(standinAccount(server), note());
    EXPECT_FALSE(untrusted.sent) << "a certificate of an unknown authority was accepted";

    const QString added = QStringLiteral("/usr/local/share/ca-certificates/clinic-test-standin-%1.crt").arg(::getpid());
    ASSERT_TRUE(QFile::copy(SmtpStandin::certificateFile(), added));
    ASSERT_TRUE(updateSystemStore());
    const net::SmtpResult trusted = net::sendMail(standinAccount(server), note());
    QFile::remove(added);
    EXPECT_TRUE(updateSystemStore());
    EXPECT_TRUE(trusted.sent) << trusted.error.toStdString();
    EXPECT_EQ(server.received().size(), 1);
}
