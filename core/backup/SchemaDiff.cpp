/*
 * Words the differences between the program and a backup file, with an empty string meaning there
 * are none. Migration steps are compared by set difference in both directions, structures as
 * key-to-text hashes whose mismatches gather in ShapeDifferences until shapeRefusal words them.
 * Both paths shorten their names through listed.
 */
#include "core/backup/SchemaDiff.h"
#include <QHash>

namespace clinic::backup {

namespace {

// A handful is enough to tell the user what is wrong; the rest is counted.
QString listed(QStringList names) {
    // Sets and hashes have no fixed order; unsorted, the same file could show a different eight
    // names each time.
    names.sort();
    constexpr int shown = 8;
    QString out = names.mid(0, shown).join(QStringLiteral(", "));
    // Eleven names give the first eight and "(+3)".
    if (names.size() > shown) out += QStringLiteral(" … (+%1)").arg(names.size() - shown);
    return out;
}

}  // namespace

QString versionRefusal(const QSet<QString>& program, const QSet<QString>& file) {
    const QSet<QString> newer = file - program, older = program - file;
    if (newer.isEmpty() && older.isEmpty()) return {};
    // Only a file that purely lacks steps is called older: program {a, b} against file {a, c} gets
    // the other wording and both lists.
    QString text = newer.isEmpty()
                       ? QStringLiteral(" فايل پشتيبان با نسخه قديمي تري از برنامه ساخته شده است و بازيابي نمي شود ")
                       : QStringLiteral(" فايل پشتيبان با نسخه ديگري از برنامه ساخته شده است و بازيابي نمي شود ");
    if (!newer.isEmpty()) text += QStringLiteral("\nمراحل ساختار كه اين برنامه ندارد: ") + listed(newer.values());
    if (!older.isEmpty()) text += QStringLiteral("\nمراحل ساختار كه در فايل نيست: ") + listed(older.values());
    return text;
}

QString unknownStepsRefusal(const QSet<QString>& program, const QSet<QString>& file) {
    // Missing steps alone pass here, but once one step is unknown the text lists the missing ones
    // too.
    return (file - program).isEmpty() ? QString() : versionRefusal(program, file);
}

QString missingStepsNote(const QSet<QString>& program, const QSet<QString>& file) {
    const QSet<QString> older = program - file;
    return older.isEmpty() ? QString() : QStringLiteral("\nمراحل ساختار كه در فايل نيست: ") + listed(older.values());
}

// Only appends, so the differences of successive calls add up.
void ShapeDifferences::compare(const QHash<QString, QString>& program, const QHash<QString, QString>& file) {
    for (auto it = file.cbegin(); it != file.cend(); ++it) {
        const auto own = program.constFind(it.key());
        if (own == program.cend()) extra << it.key();
        else if (own.value() != it.value()) changed << it.key();
    }
    // The first pass walks the file's keys and cannot meet those only the program has.
    for (auto it = program.cbegin(); it != program.cend(); ++it)
        if (!file.contains(it.key())) missing << it.key();
}

QString shapeRefusal(const ShapeDifferences& d) {
    if (d.isEmpty()) return {};
    QString text = QStringLiteral(" ساختار فايل پشتيبان با ساختار پايگاه داده اين برنامه يكي نيست و بازيابي نمي شود ");
    if (!d.extra.isEmpty()) text += QStringLiteral("\nاضافه در فايل: ") + listed(d.extra);
    if (!d.missing.isEmpty()) text += QStringLiteral("\nدر فايل نيست: ") + listed(d.missing);
    if (!d.changed.isEmpty()) text += QStringLiteral("\nمتفاوت: ") + listed(d.changed);
    return text;
}

}  // namespace clinic::backup
