/*
 * Talks to the national insurance service over HTTP POST with JSON bodies, one step per call. Each
 * public operation locks m_mutex for its whole length and works through a Run, which reads the
 * settings and keeps what the service hands out in m_session. The values build on each other: the
 * token gives the header lines, the session id goes into the later bodies, and the citizen session
 * and samad code belong to one patient. coverage and sendPrescription fetch what they need in that
 * order, while the single-step methods use what m_session already holds. Failures reach the caller
 * as messages and an empty result.
 */
#include "insurance/national_service/NationalService.h"

#include "core/net/Http.h"
#include "insurance/national_service/ReplyReading.h"
#include "insurance/national_service/RequestBodies.h"

#include <QMutexLocker>

namespace clinic::insurance::nationalservice {

QString stepName(Step step) {
    switch (step) {
    case Step::Token: return QStringLiteral("token");
    case Step::CpartySession: return QStringLiteral("sessionId");
    case Step::CitizenSession: return QStringLiteral("citizenSessionId");
    case Step::UserInfo: return QStringLiteral("userinfo");
    case Step::CitizenInfo: return QStringLiteral("citizen info");
    case Step::SamadCode: return QStringLiteral("samadCode");
    case Step::SavePrescription: return QStringLiteral("savePrescription");
    }
    return {};
}

namespace msg {
QString incompleteSettings() {
    return QStringLiteral("  تنظیمات اولیه ارتباط صورت نگرفته است و پارامترهای ارتباط ناقص میباشد  ");
}
QString noCitizenSession() { return QStringLiteral("(BSI_citizenSessionId=') or (BSI_samadCode=')"); }
QString covered() { return QStringLiteral(" دارای پوشش بیمه ای "); }
QString notCovered() { return QStringLiteral("  عدم پوشش  "); }
QString coverageUnknown() { return QStringLiteral(" وضعیت پوشش بیمه ای در پاسخ بیمه اعلام نشده است "); }
}  // namespace msg
namespace {

QString failureText(Step step, const QString& why) {
    // The two-argument arg fills both places in one pass, so a percent sign and digit inside the
    // step name or the reason is not taken for a placeholder.
    return QStringLiteral("بیمه سلامت ایرانیان - مرحله %1: %2").arg(stepName(step), why);
}

}  // namespace

// One operation: the settings and session of the service, the feedback of its caller.
class NationalService::Run {
public:
    // Keeps references only and takes no lock itself: it must live inside a public method that
    // holds m_mutex, and fb must outlast it.
    Run(NationalService& s, const Feedback& fb) : m_s(s), m_fb(fb) {}

    void message(const QString& text) const {
        // Both callbacks are optional. They run on the calling thread while the operation still
        // holds m_mutex.
        if (m_fb.message) m_fb.message(text);
    }
    void trace(const QString& text) const {
        if (m_fb.trace) m_fb.trace(text);
    }

    // One call with its renewal: the info of the answer, nullopt when it failed (the
    // failure told). `body` is built again for the repeat, since renewal changes the session.
    std::optional<QJsonValue> call(Step step, const std::function<QByteArray()>& body, bool renew = true) {
        Answer a = post(step, body());
        // Only a 401 or 403 leads here, and the repeat happens once. The token step is left out
        // because fetchToken itself goes through call, and renewing from there would recurse.
        if (a.kind == Answer::Kind::Unauthorized && renew && step != Step::Token) {
            trace(QStringLiteral("BSI_Post %1: refused (%2), renewing token and session").arg(stepName(step)).arg(a.status));
            if (!fetchToken()) return std::nullopt;
            // The session step needs just the new token, since its own repeat fetches the session.
            // For the others the session is opened with renew false, so a refusal during renewal
            // ends the call instead of starting another renewal.
            if (step != Step::CpartySession && !fetchSession(false)) return std::nullopt;
            a = post(step, body());
        }
        // Told here and not in post, because the first refusal may still be cured by renewal.
        // Other failures were already told by post, so they return without a second message.
        if (a.kind == Answer::Kind::Unauthorized)
            message(failureText(step, QStringLiteral("دسترسی رد شد (HTTP %1)").arg(a.status)));
        if (a.kind != Answer::Kind::Ok) return std::nullopt;
        return a.info;
    }

    bool fetchToken() {
        const ServiceSettings& st = m_s.m_settings;
        if (!bodies::validTerminalId(st.terminalId)) {
            message(msg::incompleteSettings());
            trace(QStringLiteral("BSI_Take_token: the terminal id is not a number"));
            return false;
        }
        const auto info = call(Step::Token, [&] { return bodies::token(st.terminalId, st.userName, st.password); });
        if (!info) return false;
        SessionState& ss = m_s.m_session;
        ss.token = member(*info, "token");
        // The lines are built from the settings as they are now and are sent unchanged until the
        // next token. setSettings does not rebuild them, so a changed terminal id or client
        // address reaches the headers only when a token is fetched again.
        ss.headers = {"terminalId:" + st.terminalId.toUtf8(), "token:" + ss.token.toUtf8(),
                      "clientIPAddress:" + st.clientIPAddress.toUtf8(), "clientAgentInfo:" + st.clientAgentInfo.toUtf8()};
        // Traces the length and not the value, so the token stays out of the trace; the session
        // ids and the samad code are handled the same way.
        trace(QStringLiteral("BSI_Take_token: token of %1 characters, %2 header lines")
                  .arg(ss.token.size())
                  .arg(ss.headers.size()));
        return !ss.token.isEmpty();
    }

    bool fetchSession(bool renew = true) {
        const ServiceSettings& st = m_s.m_settings;
        const auto info = call(Step::CpartySession, [&] { return bodies::cpartySession(st.center_id_1, st.center_id_2); },
                               renew);
        if (!info) return false;
        m_s.m_session.sessionId = member(*info, "sessionId");
        trace(QStringLiteral("BSI_Take_sessionId: session id of %1 characters").arg(m_s.m_session.sessionId.size()));
        // An answer without an id counts as a failure. The empty value has been stored, so the
        // next ready() asks again.
        return !m_s.m_session.sessionId.isEmpty();
    }

    // What every procedure needs first: a numeric terminal id, a token and a session.
    // Missing ones are fetched and the procedure goes on.
    bool ready() {
        if (!bodies::validTerminalId(m_s.m_settings.terminalId)) {
            message(msg::incompleteSettings());
            return false;
        }
        // The token must come first, because the session request carries the header lines made
        // from it. Only emptiness is checked; a token or session the service no longer accepts is
        // found out by the 401 or 403 and renewed in call.
        if (m_s.m_session.token.isEmpty() && !fetchToken()) return false;
        if (m_s.m_session.sessionId.isEmpty() && !fetchSession()) return false;
        return true;
    }

    // Both procedures' start: ready, then the patient's citizen session (nullopt: failed).
    std::optional<QString> patientSession(const QString& nationalCode, const QString& mobile) {
        // A blank code is refused before ready(), so no request is sent for it.
        if (nationalCode.trimmed().isEmpty()) {
            message(msg::incompleteSettings());
            return std::nullopt;
        }
        if (!ready()) return std::nullopt;
        return citizenSession(nationalCode, mobile);
    }

    std::optional<QString> citizenSession(const QString& nationalCode, const QString& mobile) {
        const auto info = call(Step::CitizenSession, [&] {
            return bodies::citizenSession(m_s.m_session.sessionId, nationalCode, mobile);
        });
        if (!info) return std::nullopt;
        m_s.m_session.citizenSessionId = member(*info, "citizenSessionId");
        trace(QStringLiteral("BSI_citizen_info: citizen session id of %1 characters")
                  .arg(m_s.m_session.citizenSessionId.size()));
        // May be an empty string when the call succeeded but gave no id. That differs from
        // nullopt, whose failure was already told, and sendPrescription answers the two cases
        // differently.
        return m_s.m_session.citizenSessionId;
    }

    std::optional<QJsonValue> citizenInfo() {
        return call(Step::CitizenInfo, [&] {
            return bodies::citizenInfo(m_s.m_session.sessionId, m_s.m_session.citizenSessionId);
        });
    }

    std::optional<QString> samadCode() {
        const auto info = call(Step::SamadCode, [&] {
            // Works for the patient whose citizen session was opened last, so citizenSession has
            // to run before it.
            return bodies::samadCode(m_s.m_session.sessionId, m_s.m_session.citizenSessionId);
        });
        if (!info) return std::nullopt;
        m_s.m_session.samadCode = member(*info, "samadCode");
        trace(QStringLiteral("BSI_samadCode: code of %1 characters").arg(m_s.m_session.samadCode.size()));
        return m_s.m_session.samadCode;
    }

    std::optional<QJsonValue> save() {
        return call(Step::SavePrescription, [&] {
            // Takes the samad code from m_session, so samadCode() must have stored one for this
            // patient first.
            return bodies::savePrescription(m_s.m_session.sessionId, m_s.m_session.citizenSessionId,
                                            m_s.m_session.samadCode);
        });
    }

    std::optional<QJsonValue> userInfo() {
        return call(Step::UserInfo, [&] { return bodies::userInfo(m_s.m_session.sessionId); });
    }

private:
    struct Answer {
        enum class Kind { Ok, Unauthorized, Failed };
        // Failed is the default, so an early return from post is a failure unless it sets
        // something else.
        Kind kind = Kind::Failed;
        int status = 0;
        QJsonValue info;
    };

    QString endpoint(Step step) const {
        const ServiceSettings& st = m_s.m_settings;
        switch (step) {
        case Step::Token: return st.link_auth_token_fetch;
        case Step::CpartySession: return st.link_session_cparty_open;
        case Step::CitizenSession: return st.link_session_citizen_open;
        case Step::UserInfo: return st.link_session_fetch_userinfo;
        case Step::CitizenInfo: return st.link_service_citizen_fetch;
        case Step::SamadCode: return st.link_service_samad_electronic_generate;
        case Step::SavePrescription: return st.link_service_prescription_save;
        }
        return {};
    }

    // One POST: JSON in UTF-8, the header lines after the token in their order.
    Answer post(Step step, const QByteArray& body) {
        Answer out;
        const QString url = endpoint(step).trimmed();
        // An address of blanks only counts as not entered and is told before any request is made.
        if (url.isEmpty()) {
            message(failureText(step, QStringLiteral("آدرس سرویس در تنظیمات وارد نشده است")));
            return out;
        }
        net::HttpRequest r;
        r.method = "POST";
        r.url = url;
        r.body = body;
        r.contentType = "application/json; charset=utf-8";
        // The token request goes without header lines: they are made from its answer, and those
        // held during a renewal contain the refused token.
        if (step != Step::Token) r.headers = m_s.m_session.headers;
        net::HttpOptions o;
        o.connectTimeoutMs = m_s.m_connectMs;
        o.totalTimeoutMs = m_s.m_totalMs;
        trace(QStringLiteral("BSI_Post %1: request of %2 bytes").arg(stepName(step)).arg(body.size()));
        const net::HttpResponse h = net::perform(r, o);
        out.status = h.status;
        // Without an answer there is no HTTP status to judge, so this test precedes the status
        // tests.
        if (h.outcome != net::HttpResponse::Outcome::Answered) {
            trace(QStringLiteral("BSI_Post %1: no answer").arg(stepName(step)));
            message(failureText(step, QStringLiteral("ارتباط با سرویس برقرار نشد (%1)").arg(h.error)));
            return out;
        }
        trace(QStringLiteral("BSI_Post %1: HTTP %2, answer of %3 bytes").arg(stepName(step)).arg(h.status).arg(h.body.size()));
        if (h.status == 401 || h.status == 403) {
            // Returned without a message; call decides whether to renew or to tell the refusal.
            out.kind = Answer::Kind::Unauthorized;
            return out;
        }
        if (!h.ok()) {
            message(failureText(step, QStringLiteral("خطای سرور (HTTP %1)").arg(h.status)));
            return out;
        }
        const std::optional<Envelope> e = readEnvelope(h.body);
        if (!e) {
            message(failureText(step, QStringLiteral("پاسخ سرویس قابل خواندن نیست")));
            return out;
        }
        // The service can refuse inside an HTTP success. Its own message is shown when it sent
        // one; otherwise the text names the step.
        if (!e->success) {
            message(e->resMessage.isEmpty() ? failureText(step, QStringLiteral("درخواست پذیرفته نشد")) : e->resMessage);
            return out;
        }
        out.kind = Answer::Kind::Ok;
        out.info = e->info;
        return out;
    }

    NationalService& m_s;
    const Feedback& m_fb;
};

void NationalService::setSettings(const ServiceSettings& settings) {
    QMutexLocker l(&m_mutex);
    // Leaves the session alone: a token and ids obtained under the earlier settings stay in use
    // until they are renewed or resetSession is called.
    m_settings = settings;
}

ServiceSettings NationalService::settings() const {
    QMutexLocker l(&m_mutex);
    return m_settings;
}

SessionState NationalService::session() const {
    // A running operation holds the mutex through its network calls, so this waits for it to end
    // and then returns a copy.
    QMutexLocker l(&m_mutex);
    return m_session;
}

void NationalService::resetSession() {
    QMutexLocker l(&m_mutex);
    // With token and session id empty, ready() fetches both again for the next coverage or
    // prescription.
    m_session = {};
}

void NationalService::setTimeouts(int connectMs, int totalMs) {
    QMutexLocker l(&m_mutex);
    m_connectMs = connectMs;
    m_totalMs = totalMs;
}

QString NationalService::takeToken(const Feedback& fb) {
    QMutexLocker l(&m_mutex);
    Run run(*this, fb);
    // Asks for a new token even when one is held. The empty string stands for failure.
    return run.fetchToken() ? m_session.token : QString();
}

QString NationalService::takeSessionId(const Feedback& fb) {
    QMutexLocker l(&m_mutex);
    Run run(*this, fb);
    // Does not call ready(). With no token held the request carries no header lines, and a 401 or
    // 403 makes call fetch the token and repeat.
    return run.fetchSession() ? m_session.sessionId : QString();
}

QString NationalService::openCitizenSession(const Feedback& fb, const QString& nationalCode, const QString& mobile) {
    QMutexLocker l(&m_mutex);
    Run run(*this, fb);
    // Here a failed call and an answer without an id both become an empty string.
    return run.citizenSession(nationalCode, mobile).value_or(QString());
}

QString NationalService::userInfo(const Feedback& fb) {
    QMutexLocker l(&m_mutex);
    Run run(*this, fb);
    const auto info = run.userInfo();
    return info ? asText(*info) : QString();
}

QString NationalService::citizenInfo(const Feedback& fb) {
    QMutexLocker l(&m_mutex);
    Run run(*this, fb);
    const auto info = run.citizenInfo();
    return info ? asText(*info) : QString();
}

QString NationalService::generateSamadCode(const Feedback& fb) {
    QMutexLocker l(&m_mutex);
    Run run(*this, fb);
    return run.samadCode().value_or(QString());
}

QString NationalService::savePrescription(const Feedback& fb) {
    QMutexLocker l(&m_mutex);
    Run run(*this, fb);
    const auto info = run.save();
    return info ? asText(*info) : QString();
}

QString NationalService::coverage(const Feedback& fb, const QString& nationalCode, const QString& mobile) {
    QMutexLocker l(&m_mutex);
    Run run(*this, fb);
    const auto citizen = run.patientSession(nationalCode, mobile);
    // The result stays empty both when the call failed and when no citizen session was given,
    // since citizenInfo has to name that session.
    if (!citizen || citizen->isEmpty()) return {};
    const auto info = run.citizenInfo();
    if (!info) return {};
    const QString isCovered = member(*info, "isCovered");
    // Three outcomes: "true" is covered, an empty value is reported as unknown rather than as not
    // covered, and other text, such as "false", is not covered.
    const QString coverageText = isCovered == "true" ? msg::covered()
                                 : isCovered.isEmpty() ? msg::coverageUnknown()
                                                       : msg::notCovered();
    const QString br = QString::fromLatin1(Break);
    const auto m = [&](const char* path) { return member(*info, QString::fromLatin1(path)); };
    return coverageText + br + m("name") + " " + m("lastName") + br + QStringLiteral(" تولد ") + br + m("birthDate") +
           br + QStringLiteral(" سن ") + br + m("age") + br + m("geoInfo") + br + QStringLiteral(" سرپرست = ") +
           m("responsibleFullName") + br + "  " + QStringLiteral(" کد ملی سرپرست  ") + br + m("responsibleNN") + br +
           QStringLiteral("اعتبار") + br + m("accountValidto") + br + m("message.snackMessage[0].text");
}

QString NationalService::sendPrescription(const Feedback& fb, const QString& nationalCode, const QString& mobile) {
    // Held across all the steps, so another thread's operation cannot replace the citizen session
    // or samad code between getting them and saving.
    QMutexLocker l(&m_mutex);
    Run run(*this, fb);
    const auto citizen = run.patientSession(nationalCode, mobile);
    if (!citizen) return {};
    // Without a citizen session the service knows no patient to write for.
    if (citizen->isEmpty()) {
        run.message(msg::noCitizenSession());
        return {};
    }
    const auto code = run.samadCode();
    if (!code) return {};
    // Stops before the save, whose body would otherwise carry an empty code.
    if (code->isEmpty()) {
        run.message(msg::noCitizenSession());
        return {};
    }
    // Read before the save although only the final text uses it: if it fails, the method ends with
    // nothing saved, rather than after a save whose tracking code would go unreported.
    const auto person = run.citizenInfo();
    if (!person) return {};
    const auto p = [&](const char* path) { return member(*person, QString::fromLatin1(path)); };
    const QString lastName = p("lastName"), name = p("name"), responsible = p("responsibleFullName"),
                  responsibleNN = p("responsibleNN");
    run.trace(QStringLiteral("BSI_Sabt_Noskheh: citizen information read"));
    const auto saved = run.save();
    // By now the samad code has been generated and remains in m_session, though the caller gets an
    // empty result.
    if (!saved) return {};
    const auto s = [&](const char* path) { return member(*saved, QString::fromLatin1(path)); };
    const QString br = QString::fromLatin1(Break);
    return name + "  " + lastName + QStringLiteral("    سرپرست   ") + responsible + br + QStringLiteral("  کدملی سرپرست ") +
           br + responsibleNN + br + br + "samadCode = " + *code + br + br + "trackingCode = " + s("trackingCode") + br + br +
           "sequenceNumber = " + s("sequenceNumber") + br + br + s("message.snackMessage[0].text") + br + br +
           s("message.snackMessage[1].text") + br + br + s("message.snackMessage[2].text");
}

NationalService& service() {
    // Built at the first call, which C++ makes thread-safe for a local static. Its callers share
    // one session, so a patient opened by one replaces the patient of another.
    static NationalService one;
    return one;
}

}  // namespace clinic::insurance::nationalservice
