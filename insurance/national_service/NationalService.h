#pragma once
// The client of the national health-insurance web service: the seven calls, the session
// kept for the whole run (token, contracting-party session, citizen session, prescription
// code) and the two procedures the desks use, the coverage inquiry and the electronic
// prescription.
//
// Every call blocks on the network: run it off the window thread. What the user must be
// told and what goes to the trace leave through the Feedback given to each operation, so
// the caller shows them on its own thread. Traces name the step and sizes only, never a
// body, token, session id or password.
//
// A missing token or session is fetched before a procedure goes on. An answer of HTTP 401
// or 403 renews token and session once and repeats the call once; no other failure repeats
// a call.
#include "insurance/national_service/ServiceSettings.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMutex>
#include <QString>
#include <functional>
#include <optional>

namespace clinic::insurance::nationalservice {

enum class Step { Token, CpartySession, CitizenSession, UserInfo, CitizenInfo, SamadCode, SavePrescription };
QString stepName(Step step);

struct Feedback {
    std::function<void(const QString&)> message;   // a message box
    std::function<void(const QString&)> trace;     // the developer's trace
};

struct SessionState {
    QString token;
    QString sessionId;          // the contracting party's, sent as cpartySessionId
    QString citizenSessionId;
    QString samadCode;
    QList<QByteArray> headers;  // the four header lines, made anew with each token
};

// The lines shown between the parts of a summary: line feed, then carriage return.
inline constexpr const char* Break = "\n\r";

class NationalService {
public:
    NationalService() = default;
    void setSettings(const ServiceSettings& settings);
    ServiceSettings settings() const;
    SessionState session() const;
    void resetSession();
    // Connection and answer time-outs of every call.
    void setTimeouts(int connectMs, int totalMs);

    // The window's buttons: each makes one call (an expired token or session is renewed once)
    // and returns what it shows, empty when the call failed (its message already given).
    QString takeToken(const Feedback& fb);
    QString takeSessionId(const Feedback& fb);
    QString openCitizenSession(const Feedback& fb, const QString& nationalCode, const QString& mobile);
    QString userInfo(const Feedback& fb);
    QString citizenInfo(const Feedback& fb);
    QString generateSamadCode(const Feedback& fb);
    QString savePrescription(const Feedback& fb);

    // The coverage inquiry for a patient: the summary to show, empty when it failed.
    QString coverage(const Feedback& fb, const QString& nationalCode, const QString& mobile);
    // The patient's electronic prescription: the summary to show, empty when it failed.
    QString sendPrescription(const Feedback& fb, const QString& nationalCode, const QString& mobile);

private:
    class Run;
    mutable QMutex m_mutex;   // one operation at a time: they share the session
    ServiceSettings m_settings;
    SessionState m_session;
    int m_connectMs = 10000;
    int m_totalMs = 30000;
};

// The program's one client, shared by the window and the desks' commands.
NationalService& service();

// Texts shown by the procedures.
namespace msg {
QString incompleteSettings();
QString noCitizenSession();
QString covered();
QString notCovered();
QString coverageUnknown();
}  // namespace msg
}  // namespace clinic::insurance::nationalservice
