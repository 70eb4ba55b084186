/*
 * Turns patient rows into three contact lists, namely plain numbers, CSV lines and vCards, and
 * writes each to its own file in one folder. contactLines() builds all three in a single pass and
 * skips a patient whose trimmed mobile is not 11 characters long, so the lists cover the same
 * patients in the same order.
 */
#include "patients/exports/ContactFiles.h"
#include "core/state/Paths.h"
#include "core/text/Windows1256.h"
#include <QDir>
#include <utility>

namespace clinic::patients::contacts {

bool isUsableMobile(const QString& mobile) { return mobile.trimmed().size() == 11; }

// A comma, quote or line break forces quoting, with inner quotes doubled: a"b,c becomes "a""b,c".
QString csvField(const QString& value) {
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (QChar c : value) quote = quote || special.contains(c);
    if (!quote) return value;
    QString v = value;
    return '"' + v.replace('"', QStringLiteral("\"\"")) + '"';
}

// The columns contactLines() reads. Its CSV line has a sixth field, the full name joined from two
// of them.
const QStringList& contactColumns() {
    static const QStringList cols = {"code_bimar", "name", "famil", "Mobil", "tel"};
    return cols;
}

ContactLines contactLines(const Rows& patients) {
    ContactLines out;
    for (const Row& p : patients) {
        const QString mobile = p.text("Mobil").trimmed();
        if (!isUsableMobile(mobile)) continue;
        const QString name = p.text("name").trimmed();
        const QString famil = p.text("famil").trimmed();
        const QString fullName = name + ' ' + famil;
        out.numbers << mobile;
        QStringList fields{p.text("code_bimar").trimmed(), name, famil, fullName, mobile, p.text("tel").trimmed()};
        for (QString& f : fields) f = csvField(f);
        out.csv << fields.join(',');
        // Phones file the surname under the family component and the given name next to it.
        out.vcards << QStringLiteral("BEGIN:VCARD") << QStringLiteral("VERSION:3.0")
                   << "N:" + famil + ';' + name + ";;;" << "FN:" + fullName
                   << "item1.TEL;type=pref:" + mobile << QStringLiteral("END:VCARD");
    }
    return out;
}

// Returns an empty string on success, else the error. The first failure stops the loop, and files
// written before it remain.
QString writeContactFiles(const QString& folder, const Rows& patients) {
    if (!paths::makePrivateFolder(folder)) return QStringLiteral("cannot create ") + folder;
    const ContactLines lines = contactLines(patients);
    const QDir dir(folder);
    for (const auto& [file, content] : {std::pair{TextFile, &lines.numbers}, std::pair{CsvFile, &lines.csv},
                                        std::pair{VcfFile, &lines.vcards}}) {
        const QString error = text::writeWindows1256Lines(dir.filePath(file), *content);
        if (!error.isEmpty()) return dir.filePath(file) + ": " + error;
    }
    return {};
}

}  // namespace clinic::patients::contacts
