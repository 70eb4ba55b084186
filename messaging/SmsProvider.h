#pragma once
// The text-message provider as the program sees it: one interface for every operator that
// hands messages over (the account service of operator 1 and the sending service of
// operator 2 both speak HTTP, see ProviderHttp.cpp). The calls block; the senders run them
// off the window thread.
#include <QList>
#include <QString>
#include <memory>

namespace clinic::messaging::sms {

// What became of one message handed to the provider.
struct SendResult {
    enum class Outcome {
        Answered,   // the provider answered: `answer` > 0 accepted (its message number), else refused
        NotSent,    // the provider was not reached; nothing left
        Unknown,    // the request went out but no usable answer came back: it may have been sent
        Failed,     // the provider reached but failing (server error); nothing is known to have left
    };
    Outcome outcome = Outcome::NotSent;
    qint64 answer = 0;
    QString detail;   // the provider's answer or the failure, for the trace
    bool numberMissing = false;   // answered without a message number (stored as 0)
    bool accepted() const { return outcome == Outcome::Answered && answer > 0; }
};

struct UserInfo {
    bool ok = false;
    QString smsNumber;       // the account's sending number
    qint64 credit = 0;
    QString lastOnline;      // the provider's date of the last connection
    qint64 usedCredit = 0;
};

// A message the provider delivered to the centre's number.
struct ReceivedSms {
    QString number;   // the sender
    QString time;     // as the provider gives it
    QString date;
    QString text;
};

struct MessageLength {
    bool ok = false;
    int usedCharacters = 0;
    int messageCount = 0;
    int totalCharacters = 0;
};

class SmsProvider {
public:
    virtual ~SmsProvider() = default;
    virtual SendResult sendSms(const QString& numbers, const QString& message) = 0;
    virtual bool isOnline() = 0;
    virtual UserInfo getUserInfo() = 0;
    // Asks for received messages; returns the provider's count (below 0 on failure).
    virtual qint64 receiveSms(int which) = 0;
    // The messages the last receiveSms delivered, oldest first.
    virtual QList<ReceivedSms> receivedMessages() const { return {}; }
    virtual MessageLength getMessageLength(const QString& text) = 0;
    virtual qint64 addCredit(const QString& creditUser, const QString& creditPassword) = 0;
    virtual qint64 changePassword(const QString& newPassword) = 0;
};

// The sending service's answer: a bracketed, comma-separated list of numbers whose first
// is the message number. The number text lies between the first "[" and the first "]",
// or between the "[" and the first "," when a "," comes after the "["; with a "," before
// the "[" there is none. `ok` false when that text is not a whole number (empty included).
struct BracketAnswer {
    bool ok = false;
    qint64 number = 0;
};
BracketAnswer parseBracketAnswer(const QString& answer);

// Shown (status line, never a box from an unattended send) when the sending service's
// answer holds no message number.
QString noNumberMessage();

// What the user reads about a send that did not end in an answer: the provider's own reply
// (often English, or a server page) stays in the trace.
QString problemText(const SendResult& r);

}  // namespace clinic::messaging::sms
