// smtp-standin: the tests' mail server, started by hand to try the program's mail. It prints
// its port and the certificate to trust (start the program with CLINIC_SMTP_CA_FILE set to
// it, and put 127.0.0.1 and the port in the mail settings), then each message it accepts.
#include "messaging/smtp_standin/SmtpStandin.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const quint16 port = argc > 1 ? quint16(QByteArray(argv[1]).toUInt()) : 2525;
    clinic::mail::standin::SmtpStandin server;
    if (!server.start(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u (or openssl made no certificate)\n", unsigned(port));
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\nCLINIC_SMTP_CA_FILE=%s\n", unsigned(server.port()),
                qPrintable(clinic::mail::standin::SmtpStandin::certificateFile()));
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
