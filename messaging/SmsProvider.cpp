/*
 * Interprets what a send brought back: parseBracketAnswer extracts the message number from the
 * sending service's text, and problemText chooses the Persian sentence for an outcome. The
 * functions keep no state.
 */
#include "messaging/SmsProvider.h"

namespace clinic::messaging::sms {

BracketAnswer parseBracketAnswer(const QString& answer) {
    const qsizetype open = answer.indexOf('[');
    const qsizetype close = answer.indexOf(']');
    const qsizetype comma = answer.indexOf(',');
    QString text;
    if (open >= 0) {
        if (comma < 0) {
            // "[15]" has open 0 and close 3, so mid(1, 2) gives "15"; "[]" gives an empty text,
            // which fails the conversion below.
            if (close > open) text = answer.mid(open + 1, close - open - 1);
        } else if (comma > open) {
            // "[15,16]" has its comma at 3, so mid(1, 2) again gives "15".
            text = answer.mid(open + 1, comma - open - 1);
        }
    }
    BracketAnswer out;
    out.number = text.toLongLong(&out.ok);
    if (!out.ok) out.number = 0;
    return out;
}

QString noNumberMessage() {
    return QString::fromUtf8(".  عدم ارسال پیامک لطفا شارژ و تنظیمات پیامک چک شود ");
}

QString problemText(const SendResult& r) {
    switch (r.outcome) {
    // A refusal that carries a number has no sentence here, so the result is empty.
    case SendResult::Outcome::Answered: return r.numberMissing ? noNumberMessage() : QString();
    case SendResult::Outcome::NotSent:
        return QStringLiteral(" سرویس پیامک در دسترس نبود و پیامی ارسال نشد؛ اینترنت و تنظیمات پیامک را بررسی کنید ");
    case SendResult::Outcome::Failed:
        return QStringLiteral(" سرویس پیامک خطا داد و پیامی ارسال نشد؛ بعدا دوباره تلاش کنید ");
    // Worded differently from the two cases above because the message may have left: the user is
    // told to check the list.
    case SendResult::Outcome::Unknown:
        return QStringLiteral(" پاسخ روشنی از سرویس پیامک نرسید؛ ممکن است پیام ارسال شده باشد. فهرست پیامک را بررسی کنید ");
    }
    return {};
}

}  // namespace clinic::messaging::sms
