/*
 * Turns values into SQL literals, gathers statements in a ScriptText and writes the result to
 * disk. A caller adds its statements first and then passes the object to saveScript(), which takes
 * the bytes once, so both files get the same content. The returned paths can go to showPaths().
 */
#include "reception/scripts/SqlScript.h"
#include "core/money/Money.h"
#include "core/report/ReportHost.h"
#include "core/state/Paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace clinic::reception::scripts {

namespace {
// The database name the scripts were written for, kept as a comment: the operator picks the
// target database with the server's tools, not from the script.
constexpr const char* kDatabaseLine = "-- use [Pezvan]";
}  // namespace

QString literal(const QVariant& v, Literal kind) {
    // Tested before the kind, so a missing number becomes NULL and not 0.
    if (v.isNull() || !v.isValid()) return QStringLiteral("NULL");
    switch (kind) {
    case Literal::Int: return QString::number(v.toLongLong());
    case Literal::Money: return Money::fromVariant(v).toPlainText();
    case Literal::Real: {
        // 'g' with 15 digits never groups and always uses '.' (QString::number ignores the locale).
        return QString::number(v.toDouble(), 'g', 15);
    }
    // Takes numbers and texts alike: 7 and "True" give 1, while 0 and "no" give 0.
    case Literal::Flag: return v.toLongLong() != 0 || v.toString().compare("true", Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("1") : QStringLiteral("0");
    case Literal::Text: {
        QString s = v.toString();
        // O'Neil becomes 'O''Neil'; without the doubling the apostrophe would end the literal
        // early.
        s.replace('\'', QStringLiteral("''"));
        return '\'' + s + '\'';
    }
    }
    return QStringLiteral("NULL");
}

ScriptText::ScriptText() { m_lines << kDatabaseLine << QStringLiteral("BEGIN;"); }

void ScriptText::statement(QStringList lines) {
    // last() needs at least one line, and an empty statement must not count in empty().
    if (lines.isEmpty()) return;
    lines.last() += ';';
    m_lines += lines;
    ++m_statements;
}

// COMMIT is added to a copy, so statements can still be appended after the lines have been read.
QStringList ScriptText::lines() const { return m_lines + QStringList{QStringLiteral("COMMIT;")}; }

QByteArray ScriptText::bytes() const {
    QByteArray out;
    for (const QString& l : lines()) out += l.toUtf8() + "\r\n";
    return out;
}

QString copyFolder() {
    const QString configured = qEnvironmentVariable("CLINIC_SCRIPT_COPY_FOLDER");
    if (!configured.isEmpty()) return configured;
#ifdef Q_OS_WIN
    return QStringLiteral("C:/");
#else
    return QDir::homePath();
#endif
}

QString fileNamePart(const QString& text) {
    // Each bad character is replaced one for one: "a/b:c" becomes "a_b_c". An empty text stays
    // empty.
    QString s = text;
    for (QChar& c : s)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32) c = '_';
    return s;
}

QStringList saveScript(const ScriptText& script, const QString& exportName, const QString& copyName) {
    QStringList written;
    const QByteArray bytes = script.bytes();
    const std::pair<QString, QString> targets[] = {{paths::exportFolder(), exportName}, {copyFolder(), copyName}};
    for (const auto& [folder, name] : targets) {
        const QString path = QDir(folder).filePath(name);
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed write leaves an earlier file of that name intact.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw std::runtime_error(QStringLiteral("فایل %1 نوشته نشد: %2").arg(QDir::toNativeSeparators(path), f.errorString()).toStdString());
        written << path;
    }
    return written;
}

void showPaths(const QStringList& written) {
    for (const QString& path : written) report::host().message(QDir::toNativeSeparators(path));
}

}  // namespace clinic::reception::scripts
