// sms-standin: the stand-in text-message provider for trying the program by hand.
//   sms-standin [--port N] [--answer A]... [--incoming "FROM|HH:MM|DATE|TEXT"]...
// Each --answer scripts one answer to the next sends, in order: a number ("123", "0",
// "-5"), a bracketed list ("[55,66]"), "http500" for a server error, or "silence" for no
// answer at all. Afterwards every send gets a new message number. Every request received
// is printed (passwords masked). Each --incoming "FROM|HH:MM|DATE|TEXT" waits at the provider
// until the program's next "Receive SMS", which delivers it once.
#include "messaging/standin/StandinProvider.h"

#include <QCoreApplication>
#include <QMutex>
#include <QStringList>
#include <cstdio>

using namespace clinic::messaging::sms::standin;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    quint16 port = 0;
    QList<Reply> replies;
    QList<QStringList> incoming;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == "--port") {
            port = quint16(value.toUInt());
            ++i;
        } else if (a == "--answer") {
            replies << (value == "http500" ? Reply::serverError()
                        : value == "silence" ? Reply::silence()
                                             : Reply::text(value.toUtf8()));
            ++i;
        } else if (a == "--incoming" && value.count('|') >= 3) {
            incoming << value.split('|');
            ++i;
        } else {
            std::fprintf(stderr, "usage: sms-standin [--port N] [--answer 123|0|-5|[55,66]|http500|silence]..."
                                 " [--incoming \"FROM|HH:MM|DATE|TEXT\"]...\n");
            return 2;
        }
    }
    StandinProvider provider;
    provider.queueSendReplies(replies);
    for (const QStringList& m : incoming) provider.queueIncoming(m[0], m[1], m[2], m.mid(3).join('|'));
    static QMutex out;
    provider.setObserver([](const Received& r) {
        QStringList fields;
        for (auto it = r.fields.cbegin(); it != r.fields.cend(); ++it)
            fields << it.key() + "=" + (it.key().contains("password") ? QStringLiteral("***") : it.value());
        QMutexLocker l(&out);
        std::printf("%s %s\n", qPrintable(r.path), fields.join(' ').toUtf8().constData());
        std::fflush(stdout);
    });
    if (!provider.start(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    std::printf("stand-in provider listening\n  SMS_Host   (operator 1): %s\n  sms_2_host (operator 2): %s\n",
                qPrintable(provider.accountUrl()), qPrintable(provider.serviceUrl()));
    std::fflush(stdout);
    return app.exec();
}
