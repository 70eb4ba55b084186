#pragma once
// A package voucher as it is gathered before it is written: its lines in order, and the
// outcome of a build (written, or refused with the accounts that are missing).
#include "core/money/Money.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace clinic {
class Database;
}

namespace clinic::books {

struct BookLine {
    QString nameSystem;
    qint64 radif = 1;
    QString description;                       // f13
    QString kol, goroh, moein, tafzil;         // f14 .. f17
    QString source = QStringLiteral("0");      // f18
    Money debit, credit;                       // f19, f20 (whole amounts)
};

struct BookBuild {
    bool written = false;
    QStringList missing;    // sources without their accounts: nothing was written
    int lines = 0;
    Money debit, credit;    // totals of the written lines
};

// Replaces the lines of the system by these (the name row stays), all or nothing.
BookBuild writeBook(Database& db, int codeSystem, const QString& from, const QString& to,
                    const std::vector<BookLine>& lines);

// Refuses with the missing accounts when there are any (nothing written), else writeBook.
BookBuild writeOrRefuse(Database& db, int codeSystem, const QString& from, const QString& to,
                        const QStringList& missing, const std::vector<BookLine>& lines);

// Sum of f19 and f20 of the system's lines (radif > 0), read as whole amounts.
void bookTotals(Database& db, int codeSystem, Money& debit, Money& credit);

}  // namespace clinic::books
