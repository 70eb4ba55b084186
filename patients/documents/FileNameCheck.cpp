/*
 * Rejects a name by its last character first, then character by character: "a.docx" passes, "a."
 * and "a/b" do not.
 */
#include "patients/documents/FileNameCheck.h"

namespace clinic::patients {

bool Is_Valid_File_Name(const QString& name) {
    if (name.isEmpty() || name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) return false;
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name)
        if (c.unicode() < 32 || forbidden.contains(c)) return false;
    return true;
}

}  // namespace clinic::patients
