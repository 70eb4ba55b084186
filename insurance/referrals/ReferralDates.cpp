/*
 * Converts between typed dates with two-digit years and stored ones with four, refusing by an
 * empty result what cannot be read.
 */
#include "insurance/referrals/ReferralDates.h"
#include "core/calendar/Age.h"
#include "core/date/DateText.h"
#include "core/date/PartialDate.h"

#include <QStringList>

namespace clinic::insurance::referrals {

QString storedDate(const QString& typed, int referenceYear) {
    const QString t = date::partial(typed);
    QString full = t;
    // Eight characters do not prove the short form: "1403/5/1" has eight too, and is refused
    // because its first part is not two long.
    if (t.size() == 8) {
        const QStringList p = t.split('/');
        if (p.size() != 3 || p[0].size() != 2) return {};
        bool digits = false;
        const int yy = p[0].toInt(&digits);
        if (!digits) return {};
        full = QStringLiteral("%1/%2/%3").arg(calendar::yearInCentury(yy, referenceYear), 4, 10, QChar('0')).arg(p[1], p[2]);
    }
    return date::isValid(full) ? full : QString();
}

int yearOf(const QString& stored) {
    int y = 0, m = 0, d = 0;
    return date::split(stored, y, m, d) ? y : 0;
}

LetterDates letterDates(const QString& issued, const QString& validUntil, int workingYear) {
    LetterDates out;
    out.issued = storedDate(issued, workingYear);
    const int issueYear = out.issued.isEmpty() ? workingYear : yearOf(out.issued);
    // An issue date of 1403/12/20 gives the reference year 1404; if the issue date was refused,
    // the working year plus one serves instead.
    out.validUntil = storedDate(validUntil, issueYear + 1);
    return out;
}

QString typedForm(const QString& stored) { return stored.size() == 10 ? stored.mid(2) : stored; }

}  // namespace clinic::insurance::referrals
