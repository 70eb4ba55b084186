// smtp-standin: the tests' mail server, started by hand to try the program's mail. It prints
// its port and the certificate to trust (start the program with CLINIC_SMTP_CA_FILE set to
// it, and put 127.0.0.1 and the port in the mail settings), then each message it accepts.
#include "messaging/smtp_standin/SmtpStandin.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Ctrl+C, kill or a closed terminal end the event loop instead of the process, so the
// certificate's temporary folder is removed on the way out like at a normal end.
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[0], &c, 1);
}

void quitOnSignals(QCoreApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    quitOnSignals(app);
    const quint16 port = argc > 1 ? quint16(QByteArray(argv[1]).toUInt()) : 2525;
    clinic::messaging::mail::standin::SmtpStandin server;
    if (!server.start(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u (or openssl made no certificate)\n", unsigned(port));
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\nCLINIC_SMTP_CA_FILE=%s\n", unsigned(server.port()),
                qPrintable(clinic::messaging::mail::standin::SmtpStandin::certificateFile()));
    std::fflush(stdout);
    int shown = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const auto all = server.received();
        for (; shown < all.size(); ++shown) {
            const auto& m = all[shown];
            std::printf("---- from %s to %s (login %s)\nSubject: %s\nType: %s\n%s\n", qPrintable(m.mailFrom),
                        qPrintable(m.rcptTo.join(", ")), qPrintable(m.user), qPrintable(m.subject),
                        qPrintable(m.contentType), qPrintable(QString(m.body).replace('\r', '\n')));
            if (m.hasAttachment)
                std::printf("attachment %s, %lld bytes\n", qPrintable(m.attachmentName), qint64(m.attachment.size()));
            std::fflush(stdout);
        }
    });
    poll.start(500);
    return app.exec();
}
