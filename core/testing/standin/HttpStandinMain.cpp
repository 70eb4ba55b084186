// http-standin: the tests' web-service stand-in as a program, for trying the desks that talk
// to outside services by hand. It listens on 127.0.0.1 and answers each path from a script
// file, a JSON object of path -> {"status": 200, "body": <text or JSON>}; any other path
// gets 404. Every request it receives is printed (method, path, headers, body size).
//   http-standin --port 8099 --script answers.json
#include "core/testing/HttpStandin.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <cstdio>

using clinic::test::HttpStandin;
using clinic::test::HttpStandinReply;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({"port", "port to listen on (127.0.0.1)", "port", "8099"});
    args.addOption({"script", "JSON file: path -> {status, body}", "file"});
    args.process(app);

    HttpStandin standin;
    if (args.isSet("script")) {
        QFile f(args.value("script"));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args.value("script")));
            return 2;
        }
        const QJsonObject script = QJsonDocument::fromJson(f.readAll()).object();
        for (auto it = script.begin(); it != script.end(); ++it) {
            const QJsonObject a = it.value().toObject();
            const QJsonValue body = a.value("body");
            const QByteArray bytes = body.isString() ? body.toString().toUtf8()
                                     : body.isObject() ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)
                                                       : QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
            standin.setReply(it.key(), HttpStandinReply::answer(a.value("status").toInt(200), bytes));
        }
    }
    if (!standin.start(quint16(args.value("port").toUInt()))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s\n", qPrintable(args.value("port")));
        return 1;
    }
    std::printf("listening on %s\n", qPrintable(standin.url()));
    std::fflush(stdout);
    int shown = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const auto requests = standin.requests();
        for (; shown < requests.size(); ++shown) {
            const auto& r = requests[shown];
            std::printf("%s %s (%lld bytes)\n", r.method.constData(), qPrintable(r.path), qlonglong(r.body.size()));
            for (const QByteArray& h : r.headers) std::printf("  %s\n", h.constData());
            std::fflush(stdout);
        }
    });
    poll.start(200);
    return app.exec();
}
