#pragma once
// Which queued rows a sender takes. Shared rules: only numbers of at least 11 characters
// beginning "09"; newest first; a row another workstation has claimed, whose outcome is
// unknown, or that was refused three times is never taken again.
#include <QList>
#include <QString>
#include <QVariantList>

namespace clinic::messaging::sms {

inline constexpr int MaxAttempts = 3;

struct Selection {
    QString sql;
    QVariantList params;
};

// Up to `limit` rows whose window holds the date and time; of one heading, or of every
// heading when `heading` is 0. Unsent in the long form (an empty answer counts as unsent).
Selection windowSelection(const QString& tarikh, const QString& saat, int heading, int limit = 10);
// Up to `limit` rows written on `tarikh` of these headings, whatever their window;
// unsent in the short form (an empty answer does not count).
Selection dateSelection(const QString& tarikh, const QList<int>& headings, int limit = 5);
// The newest `count` unsent rows (short form) of one heading, whatever their date.
Selection headingSelection(int heading, int count);

}  // namespace clinic::messaging::sms
