#include "core/lookup/Lookups.h"
#include "core/db/Database.h"
#include "core/text/Digits.h"

namespace clinic {

namespace {
QString textOf(Database& db, const QString& sql, qint64 code, const QString& column) {
    const Row r = db.first(sql, {code});
    return r.has(column) ? r.text(column) : QString();
}
}  // namespace

QString Mobile_Pezeshk_With_Code(Database& db, qint64 code_pezeshk) {
    return textOf(db, "select mobil from pezeshkan where code_pezeshk=?", code_pezeshk, "mobil");
}

QString Name_Pezeshk_With_Code(Database& db, qint64 code_pezeshk) {
    return textOf(db, "select name_pezeshk from pezeshkan where code_pezeshk=?", code_pezeshk, "name_pezeshk");
}

QString Name_Bakhsh_With_Code(Database& db, qint64 code_bakhsh) {
    const Rows rows = db.rows("select name_bakhsh from bakhshha where code_bakhsh=?", {code_bakhsh});
    return rows.size() == 1 ? rows.front().text("name_bakhsh") : QString();
}

QString Ragham_Bandi(const QString& digits) {
    if (digits.isEmpty()) return QStringLiteral("0");
    QString sign;
    QString rest = digits;
    if (rest.startsWith('-') || rest.startsWith('+')) {
        sign = rest.left(1);
        rest = rest.mid(1);
    }
    const qsizetype dot = rest.indexOf('.');
    const QString whole = dot < 0 ? rest : rest.left(dot);
    const QString fraction = dot < 0 ? QString() : rest.mid(dot);
    QString grouped;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return sign + grouped + fraction;
}

bool Is_Integer(const QString& text) {
    // A count typed in Persian or Arabic-Indic digits is the same count.
    bool ok = false;
    toLatinDigits(text).toInt(&ok);
    return ok;
}

}  // namespace clinic
