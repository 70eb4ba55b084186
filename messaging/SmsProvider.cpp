#include "messaging/SmsProvider.h"

namespace clinic::messaging::sms {

BracketAnswer parseBracketAnswer(const QString& answer) {
    const qsizetype open = answer.indexOf('[');
    const qsizetype close = answer.indexOf(']');
    const qsizetype comma = answer.indexOf(',');
    QString text;
    if (open >= 0) {
        if (comma < 0) {
            if (close > open) text = answer.mid(open + 1, close - open - 1);
        } else if (comma > open) {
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

}  // namespace clinic::messaging::sms
