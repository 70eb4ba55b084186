#pragma once
// Who wrote a visit line and when, as the desk shows it under the line: the names of its
// shift and of the users who inserted and last edited it, and its stamps as text.
#include "reception/visit/VisitLine.h"

namespace clinic::reception::admission {

struct LineStampNames {
    QString shift, userInsert, userEdit;
};
// One statement for the three names; empty names for codes that name nobody.
LineStampNames lineStampNames(Database& db, const visit::VisitLine& line);

// A stamp as the desk shows it ("yyyy/MM/dd HH:mm:ss"), empty for none.
QString stampText(const QVariant& stamp);
// The typed text back as a stamp; invalid when it is not one.
QDateTime stampFromText(const QString& text);

}  // namespace clinic::reception::admission
