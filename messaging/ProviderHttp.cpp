// The HTTP conversation with the text-message provider. A real provider is fitted by
// changing this file alone: the rest of the program knows only SmsProvider.
//
// Every request is a POST to <host>/<call> with a form body
// (application/x-www-form-urlencoded, UTF-8); every answer is text/plain UTF-8. An answer
// with an HTTP status outside 200-299 is a failing provider.
//
// Operator 1, the account service. Every request carries user, password and key
// (SMS_UserName, SMS_Password, SMS_LibKey):
//   send       to, text                       -> "<n>": n > 0 the message number (accepted),
//                                                n <= 0 the provider's refusal code
//   online                                    -> "1" online; anything else offline
//   userinfo                                  -> four lines: sending number, credit,
//                                                last date online, used credit
//   receive    which (-1: all new)            -> first line "<n>" messages waiting, then
//                                                one line per message delivered, a form:
//                                                from=&time=&date=&text= (percent-encoded)
//   length     text                           -> three lines: used characters,
//                                                message count, total characters
//   addcredit  credit_user, credit_password   -> "<n>"
//   password   new_password                   -> "<n>"
//
// Operator 2, the sending service (sms_2_host). Every request carries user and password
// (sms_2_username, sms_2_password):
//   send       text, numbers                  -> "[n1,n2,...]": the first number is the
//                                                message number (see parseBracketAnswer)
//   The account calls above are asked of the service's host in the same shapes.
//
// What the senders make of an exchange:
//   the answer came (2xx) and holds a number    -> Answered, the number
//   operator 1: 2xx without a number            -> Unknown (the provider may have sent)
//   operator 2: 2xx without a bracketed number  -> Answered, 0 (refused, as the service
//                                                  says nothing was sent)
//   any other status                            -> Failed
//   the provider not reached                    -> NotSent
//   the request went out, no answer in time     -> Unknown
#include "messaging/ProviderHttp.h"

#include <QStringList>
#include <QUrlQuery>

namespace clinic::messaging::sms {

namespace {

using Fields = QList<QPair<QString, QString>>;

class HttpProvider final : public SmsProvider {
public:
    explicit HttpProvider(HttpAccount a) : m_a(std::move(a)) {
        if (!m_a.host.contains("://")) m_a.host = "https://" + m_a.host;
        while (m_a.host.endsWith('/')) m_a.host.chop(1);
    }

    SendResult sendSms(const QString& numbers, const QString& message) override {
        const bool service = m_a.kind == HttpAccount::Kind::Service;
        const net::HttpResponse r = service ? post("send", {{"text", message.trimmed()}, {"numbers", numbers.trimmed()}})
                                            : post("send", {{"to", numbers}, {"text", message}});
        SendResult out;
        out.detail = r.outcome == net::HttpResponse::Outcome::Answered
                         ? QStringLiteral("HTTP %1: %2").arg(r.status).arg(QString::fromUtf8(r.body.left(200)))
                         : r.error;
        switch (r.outcome) {
        case net::HttpResponse::Outcome::NotSent: out.outcome = SendResult::Outcome::NotSent; return out;
        case net::HttpResponse::Outcome::NoAnswer: out.outcome = SendResult::Outcome::Unknown; return out;
        case net::HttpResponse::Outcome::Answered: break;
        }
        if (!r.ok()) {
            out.outcome = SendResult::Outcome::Failed;
            return out;
        }
        const QString body = QString::fromUtf8(r.body);
        if (service) {
            const BracketAnswer b = parseBracketAnswer(body);
            out.outcome = SendResult::Outcome::Answered;
            out.answer = b.ok ? b.number : 0;
            out.numberMissing = !b.ok;
            return out;
        }
        bool ok = false;
        const qint64 n = body.trimmed().toLongLong(&ok);
        out.outcome = ok ? SendResult::Outcome::Answered : SendResult::Outcome::Unknown;
        out.answer = ok ? n : 0;
        return out;
    }

    bool isOnline() override {
        const net::HttpResponse r = post("online", {});
        return r.ok() && QString::fromUtf8(r.body).trimmed() == "1";
    }

    UserInfo getUserInfo() override {
        UserInfo u;
        const QStringList l = lines(post("userinfo", {}));
        if (l.size() < 4) return u;
        bool c = false, used = false;
        u.smsNumber = l[0];
        u.credit = l[1].toLongLong(&c);
        u.lastOnline = l[2];
        u.usedCredit = l[3].toLongLong(&used);
        u.ok = c && used;
        return u;
    }

    qint64 receiveSms(int which) override {
        m_received.clear();
        const net::HttpResponse r = post("receive", {{"which", QString::number(which)}});
        if (!r.ok()) return -1;
        const QList<QByteArray> l = r.body.split('\n');
        bool ok = false;
        const qint64 n = QString::fromUtf8(l.value(0)).trimmed().toLongLong(&ok);
        for (qsizetype i = 1; i < l.size(); ++i) {
            const QByteArray line = l[i].trimmed();
            if (line.isEmpty()) continue;
            const QUrlQuery q(QString::fromLatin1(line));
            auto field = [&](const char* k) { return q.queryItemValue(k, QUrl::FullyDecoded); };
            m_received.append({field("from"), field("time"), field("date"), field("text")});
        }
        return ok ? n : -1;
    }
    QList<ReceivedSms> receivedMessages() const override { return m_received; }

    MessageLength getMessageLength(const QString& text) override {
        MessageLength m;
        const QStringList l = lines(post("length", {{"text", text}}));
        if (l.size() < 3) return m;
        bool a = false, b = false, c = false;
        m.usedCharacters = l[0].toInt(&a);
        m.messageCount = l[1].toInt(&b);
        m.totalCharacters = l[2].toInt(&c);
        m.ok = a && b && c;
        return m;
    }

    qint64 addCredit(const QString& creditUser, const QString& creditPassword) override {
        return number(post("addcredit", {{"credit_user", creditUser}, {"credit_password", creditPassword}}));
    }

    qint64 changePassword(const QString& newPassword) override {
        return number(post("password", {{"new_password", newPassword}}));
    }

private:
    net::HttpResponse post(const QString& call, Fields fields) {
        fields.prepend({"password", m_a.password});
        fields.prepend({"user", m_a.user});
        if (m_a.kind == HttpAccount::Kind::Account) fields.append({"key", m_a.libKey});
        net::HttpRequest req;
        req.method = "POST";
        req.url = m_a.host + '/' + call;
        req.body = net::formBody(fields);
        req.contentType = "application/x-www-form-urlencoded; charset=utf-8";
        return net::perform(req, m_a.http);
    }
    static QStringList lines(const net::HttpResponse& r) {
        if (!r.ok()) return {};
        QStringList l = QString::fromUtf8(r.body).split('\n');
        for (QString& s : l) s = s.trimmed();
        return l;
    }
    // A numeric answer; -1 when the provider failed or answered no number.
    static qint64 number(const net::HttpResponse& r) {
        if (!r.ok()) return -1;
        bool ok = false;
        const qint64 n = QString::fromUtf8(r.body).trimmed().toLongLong(&ok);
        return ok ? n : -1;
    }
    HttpAccount m_a;
    QList<ReceivedSms> m_received;
};

}  // namespace

std::unique_ptr<SmsProvider> makeHttpProvider(const HttpAccount& account) {
    return std::make_unique<HttpProvider>(account);
}

}  // namespace clinic::messaging::sms
