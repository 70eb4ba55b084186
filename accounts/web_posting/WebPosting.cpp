#include "accounts/web_posting/WebPosting.h"
#include "accounts/web_posting/WebSettings.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/time/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace clinic::accounts::webposting {

namespace {

const QString kSuccess = QStringLiteral("100");

// A JSON string literal, escaped as the JSON writer escapes it.
QByteArray jsonString(const QString& s) {
    QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

// QJsonObject keeps its members sorted, so the objects are written member by member.
QByteArray lineObject(const Row& r) {
    const std::pair<const char*, QString> members[] = {
        {"adt_date", r.text("from_tarikh")}, {"adt_doc_number", QStringLiteral("1")}, {"adt_kol", r.text("f14")},
        {"adt_moein", r.text("f16")},        {"adt_tafzil", r.text("f17")},           {"adt_bed", r.text("f19")},
        {"adt_bes", r.text("f20")},          {"adt_text", r.text("f13")},
    };
    QByteArrayList parts;
    for (const auto& [name, value] : members) parts << jsonString(QString::fromLatin1(name)) + ':' + jsonString(value);
    return '{' + parts.join(',') + '}';
}

net::HttpRequest formRequest(const QString& url, const QList<QPair<QString, QString>>& fields) {
    net::HttpRequest req;
    req.method = "POST";
    req.url = url;
    req.body = net::formBody(fields);
    req.contentType = "application/x-www-form-urlencoded; charset=utf-8";
    req.headers = {"Accept: application/x-www-form-urlencoded", "Cache-Control: no-cashe", "charset: utf-8"};
    return req;
}

// The label and the values as the trace shows them; the token never.
void traceCall(AppState& state, const QString& label, const QString& url, const QString& station,
               const QString& last) {
    Add_Debug_Log(state, label);
    Add_Debug_Log(state, QStringList{url, QStringLiteral("***"), station, last}.join(QStringLiteral("    ")));
}

QString valueText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isObject() || v.isArray())
        return QString::fromUtf8(v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                                              : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return v.toVariant().toString();
}

// The answer as an object, or the messages that say why there is none.
bool readAnswer(const net::HttpResponse& resp, QJsonObject& answer, WebOutcome& out) {
    if (resp.outcome != net::HttpResponse::Outcome::Answered) {
        out.messages << QStringLiteral("Error on request: \n") + resp.error;
        return false;
    }
    if (resp.status < 200 || resp.status >= 300) {
        out.messages << QStringLiteral("Error on request: \nHTTP %1").arg(resp.status);
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(resp.body);
    if (!doc.isObject()) {
        out.messages << QStringLiteral("پاسخ سرویس حسابداری خوانا نیست");
        return false;
    }
    answer = doc.object();
    return true;
}

void mark(Database& db, int codeSystem, bool sent) {
    db.exec("UPDATE link_hesabdari SET sent_time=? WHERE code_system=? AND radif>0",
            {sent ? QVariant(Clock::now()) : QVariant(QMetaType(QMetaType::QDateTime)), codeSystem});
}

}  // namespace

QByteArray voucherJson(Database& db, int codeSystem) {
    QByteArrayList objects;
    for (const Row& r : db.rows("SELECT from_tarikh, f13, f14, f16, f17, f19, f20 FROM link_hesabdari "
                                "WHERE code_system=? AND radif>0 ORDER BY radif, id",
                                {codeSystem}))
        objects << lineObject(r);
    return '[' + objects.join(',') + ']';
}

bool voucherPosted(Database& db, int codeSystem) {
    return db.scalar("SELECT count(*) FROM link_hesabdari WHERE code_system=? AND radif>0 AND sent_time IS NOT NULL",
                     {codeSystem}).toInt() > 0;
}

Transport directTransport(const net::HttpOptions& options) {
    return [options](const net::HttpRequest& r) { return net::perform(r, options); };
}

WebOutcome postVoucher(Database& db, AppState& state, int codeSystem, const Transport& send) {
    WebOutcome out;
    if (db.scalar("SELECT count(*) FROM link_hesabdari WHERE code_system=? AND radif>0", {codeSystem}).toInt() == 0)
        return out;   // nothing built: nothing sent, nothing said
    if (voucherPosted(db, codeSystem)) {
        out.messages << QStringLiteral("این سند قبلا به سرویس حسابداری ارسال شده است؛ "
                                       "برای ارسال دوباره، سند را دوباره بسازید یا آن را از سرویس حذف کنید");
        return out;
    }
    const WebSettingsRead read = readWebSettings(db);
    if (!read.problem.isEmpty()) {
        out.messages << read.problem;
        return out;
    }
    const WebSettings& s = read.settings;
    const QByteArray json = voucherJson(db, codeSystem);
    traceCall(state, QStringLiteral("URL,token,station_id,json"), s.sendUrl, s.station, QString::fromUtf8(json));
    const net::HttpResponse resp =
        send(formRequest(s.sendUrl, {{"token", s.token}, {"station_id", s.station}, {"json", QString::fromUtf8(json)}}));
    QJsonObject answer;
    if (!readAnswer(resp, answer, out)) return out;
    const QString status = valueText(answer.value("status"));
    if (status != kSuccess) {
        out.messages << status + " : " + valueText(answer.value("message"));
        return out;
    }
    for (const QJsonValue& item : answer.value("result").toArray()) {
        const QJsonObject o = item.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) out.messages << it.key() + " : " + valueText(it.value());
    }
    out.messages << valueText(answer.value("message"));
    out.succeeded = true;
    mark(db, codeSystem, true);
    return out;
}

WebOutcome deleteVoucher(Database& db, AppState& state, int codeSystem, const Transport& send) {
    WebOutcome out;
    const WebSettingsRead read = readWebSettings(db);
    if (!read.problem.isEmpty()) {
        out.messages << read.problem;
        return out;
    }
    const WebSettings& s = read.settings;
    traceCall(state, QStringLiteral("URL,token,station_id,code_atf"), s.deleteUrl, s.station, s.codeAtf);
    const net::HttpResponse resp =
        send(formRequest(s.deleteUrl, {{"token", s.token}, {"station_id", s.station}, {"code_atf", s.codeAtf}}));
    QJsonObject answer;
    if (!readAnswer(resp, answer, out)) return out;
    const QString status = valueText(answer.value("status"));
    out.messages << status;
    if (status != kSuccess) {
        out.messages << QStringLiteral("عملیات ناموفق");
        return out;
    }
    out.messages << valueText(answer.value("0"));
    out.succeeded = true;
    mark(db, codeSystem, false);
    return out;
}

}  // namespace clinic::accounts::webposting
