/*
 * Turns a voucher's lines into a JSON array, sends it to the web service as a form and turns the
 * answer into messages for the user. Posting and deleting take the same path: read the settings,
 * trace the call with the token masked, send through the given Transport, let readAnswer sort out
 * failures, then judge the status. Success alone changes sent_time: posting sets it and deleting
 * clears it. voucherPosted looks at that column before a new post, so the mark is what keeps a
 * voucher from going out twice.
 */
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

// Compared with the text from valueText, so the service may send the status as the number 100 or
// as the string "100".
const QString kSuccess = QStringLiteral("100");

// A JSON string literal, escaped as the JSON writer escapes it.
QByteArray jsonString(const QString& s) {
    // The writer takes a document and not a bare string, so the string is wrapped in an array of
    // one and the brackets are cut off: a"b becomes ["a\"b"] and then "a\"b".
    QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

// QJsonObject keeps its members sorted, so the objects are written member by member.
QByteArray lineObject(const Row& r) {
    // The order of this list is the order in the JSON. The document number is the constant 1 on
    // each line, and the amounts f19 and f20 travel as text like the rest.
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

// Gives display text for any JSON value: a string without its quotes, an object or array as
// compact JSON, a number or boolean through QVariant. A null or missing member gives an empty
// text, so callers need not test for it.
QString valueText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isObject() || v.isArray())
        return QString::fromUtf8(v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                                              : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return v.toVariant().toString();
}

// QJsonObject sorts its members by name; the user is shown them in the order the service
// sent them. This walks the answer's text (already known to be a JSON object) and gives, for
// each object of its top-level "result" array, its member names in document order.
class MemberOrder {
public:
    explicit MemberOrder(const QByteArray& text) : m_t(text) {}

    // Reads forward from m_i, which is not reset, so an instance serves one call. Elements that
    // are not objects add no entry: {"result":[{"b":1,"a":2},5]} gives a single list, b then a.
    QList<QStringList> resultObjects() {
        QList<QStringList> out;
        skipBlanks();
        if (!take('{')) return out;
        skipBlanks();
        if (take('}')) return out;
        do {
            skipBlanks();
            const QString key = string();
            skipBlanks();
            if (!take(':')) return out;
            skipBlanks();
            if (key == QLatin1String("result") && peek() == '[') {
                ++m_i;
                skipBlanks();
                if (take(']')) continue;
                do {
                    skipBlanks();
                    if (peek() == '{') out << objectKeys();
                    else skipValue();
                    skipBlanks();
                } while (take(','));
                if (!take(']')) return out;
            } else {
                skipValue();
            }
            skipBlanks();
        } while (take(','));
        return out;
    }

private:
    // The end of the text reads as '\0', so take() fails there for every character the parser asks
    // for, and the loops built on it stop without a bounds check of their own.
    char peek() const { return m_i < m_t.size() ? m_t[m_i] : '\0'; }
    bool take(char c) {
        if (peek() != c) return false;
        ++m_i;
        return true;
    }
    void skipBlanks() {
        while (m_i < m_t.size() && QByteArrayView(" \t\r\n").contains(m_t[m_i])) ++m_i;
    }
    // A string token, decoded by the JSON reader itself.
    QString string() {
        // Called with m_i on the opening quote. A backslash is stepped over together with the
        // character after it, so an escaped quote does not end the token; the slice, quotes
        // included, is then parsed as an array of one.
        const qsizetype start = m_i;
        if (!take('"')) return {};
        while (m_i < m_t.size() && m_t[m_i] != '"') m_i += m_t[m_i] == '\\' ? 2 : 1;
        ++m_i;
        return QJsonDocument::fromJson('[' + m_t.mid(start, m_i - start) + ']').array().at(0).toString();
    }
    QStringList objectKeys() {
        QStringList keys;
        ++m_i;   // '{'
        skipBlanks();
        if (take('}')) return keys;
        do {
            skipBlanks();
            keys << string();
            skipBlanks();
            take(':');
            skipValue();
            skipBlanks();
        } while (take(','));
        take('}');
        return keys;
    }
    void skipValue() {
        skipBlanks();
        if (peek() == '"') {
            string();
            return;
        }
        if (peek() == '{' || peek() == '[') {
            // One counter serves braces and brackets because the text has already parsed as JSON
            // and they are balanced. For {"a":"}","b":[1]} the depth goes 1, 2, 1, 0.
            int depth = 0;
            do {
                const char c = peek();
                if (c == '"') {
                    // Strings are passed over whole, so a brace inside one is not counted;
                    // continue goes on to the loop's condition, where depth is still above 0.
                    string();
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') --depth;
                ++m_i;
            } while (depth > 0 && m_i < m_t.size());
            return;
        }
        while (m_i < m_t.size() && !QByteArrayView(",}] \t\r\n").contains(m_t[m_i])) ++m_i;
    }

    // A reference, not a copy: the text must outlive this object. In postVoucher it is the body of
    // the local resp.
    const QByteArray& m_t;
    qsizetype m_i = 0;
};

// The answer as an object, or the messages that say why there is none.
bool readAnswer(const net::HttpResponse& resp, QJsonObject& answer, WebOutcome& out) {
    if (resp.outcome != net::HttpResponse::Outcome::Answered) {
        out.messages << QStringLiteral("Error on request: \n") + resp.error;
        return false;
    }
    // The body of an answer outside 200 to 299 is not parsed; the user sees only the HTTP number.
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

// Stamps all lines of the system with one time, or sets them back to a null date. The row with
// radif 0 is left alone.
void mark(Database& db, int codeSystem, bool sent) {
    db.exec("UPDATE link_hesabdari SET sent_time=? WHERE code_system=? AND radif>0",
            {sent ? QVariant(Clock::now()) : QVariant(QMetaType(QMetaType::QDateTime)), codeSystem});
}

}  // namespace

// A system without lines gives "[]". The id settles the order of lines that share a radif.
QByteArray voucherJson(Database& db, int codeSystem) {
    QByteArrayList objects;
    for (const Row& r : db.rows("SELECT from_tarikh, f13, f14, f16, f17, f19, f20 FROM link_hesabdari "
                                "WHERE code_system=? AND radif>0 ORDER BY radif, id",
                                {codeSystem}))
        objects << lineObject(r);
    return '[' + objects.join(',') + ']';
}

// One marked line is enough for the whole voucher to count as posted.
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
    // A token that cannot be recovered ends the call here, before anything is traced or sent.
    if (!read.problem.isEmpty()) {
        out.messages << read.problem;
        return out;
    }
    const WebSettings& s = read.settings;
    // Built once, so the trace and the request carry the same text.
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
    const QJsonArray result = answer.value("result").toArray();
    const QList<QStringList> order = MemberOrder(resp.body).resultObjects();
    qsizetype object = 0;
    for (const QJsonValue& item : result) {
        if (!item.isObject()) continue;
        const QJsonObject o = item.toObject();
        // Duplicate names collapse in the object: then its own (sorted) names are shown.
        QStringList keys = order.value(object++);
        // object counts only the objects, as resultObjects does, so both lists stay in step. With
        // {"a":1,"a":2} the walk finds two names and the object holds one, so the sizes differ; an
        // entry the walk did not reach is empty and falls back in the same way.
        if (keys.size() != o.size()) keys = o.keys();
        for (const QString& k : keys) out.messages << k + " : " + valueText(o.value(k));
    }
    out.messages << valueText(answer.value("message"));
    out.succeeded = true;
    mark(db, codeSystem, true);
    return out;
}

// Does not ask whether the voucher was marked as sent. What is deleted is the voucher of the
// stored codeAtf; codeSystem only names the lines whose mark is cleared afterwards.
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
    // The success text is taken from the member named "0", while postVoucher takes it from
    // "message".
    out.messages << valueText(answer.value("0"));
    out.succeeded = true;
    // With sent_time null again, voucherPosted gives false and postVoucher accepts the system once
    // more.
    mark(db, codeSystem, false);
    return out;
}

}  // namespace clinic::accounts::webposting
