#pragma once
// The texts of the bulk and credit messages queued for patients: a fixed prefix, a name part
// by the chosen prefix kind and the patient's sex, then the body (the credit message puts the
// amount and money unit before it). Only the ends of the whole text are trimmed.
#include "core/money/Money.h"
#include <QString>

namespace clinic::patients {

// Prefix kinds of the bulk-text dialog.
enum class NamePrefix { None = 0, Name = 1, Courtesy = 2 };

// The name part: empty (None, or Courtesy with a negative sex), the full name ("name famil"),
// or the courtesy title by sex (1 man, 2 woman) before it.
QString namePart(int choice, qint64 codeGens, const QString& fullName);

// prefix (a blank after it when not empty) + name part + " " + body, trimmed.
QString bulkMessageText(const QString& prefix, const QString& namePart, const QString& body);

// prefix + name part + " مبلغ :" + the grouped amount + " " + unit + "  " + body, trimmed; an
// amount with a fraction keeps it ("12,345.5").
QString creditMessageText(const QString& prefix, const QString& namePart, const Money& amount,
                          const QString& moneyUnit, const QString& body);

}  // namespace clinic::patients
