#include "accounts/registers/RegisterSearch.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"

namespace clinic::accounts::registers {

void Clause::dateRange(const QString& column, const QString& from, const QString& to) {
    const QString f = from.trimmed(), t = to.trimmed();
    if (!f.isEmpty() && !t.isEmpty()) {
        sql += " and " + column + " between ? and ?";
        params << f << t;
    } else if (!f.isEmpty() || !t.isEmpty()) {
        sql += " and " + column + "=?";
        params << (f.isEmpty() ? t : f);
    }
}

void Clause::contains(const QString& column, const QString& text) {
    QString t = clinic::text::searchCap(text.trimmed());
    if (t.isEmpty()) return;
    t.replace('!', "!!").replace('%', "!%").replace('_', "!_");
    sql += " and " + column + " like ? escape '!'";
    params << "%" + t + "%";
}

void Clause::code(const QString& column, qint64 value) {
    if (value <= 0) return;
    sql += " and " + column + "=?";
    params << value;
}

void Clause::number(const QString& column, const QString& text) {
    const QString t = toLatinDigits(text.trimmed());
    if (t.isEmpty()) return;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok) throw InputError(QString::fromUtf8("شماره بايد عدد باشد"), column);
    sql += " and " + column + "=?";
    params << n;
}

}  // namespace clinic::accounts::registers
