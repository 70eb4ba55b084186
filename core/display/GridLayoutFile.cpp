/*
 * Keeps a header's saved state as Base64 text in a file and puts it back. Saving and restoring
 * both find the file through gridLayoutPath, so a layout comes back only for the same program path
 * and name it was saved under.
 */
#include "core/display/GridLayoutFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>

namespace clinic::display {

QString gridLayoutPath(const QString& programPath, const QString& name) {
    // The one arg call fills both places: name Queue gives DBGrid/Queue/Queue.txt.
    return QDir(programPath).filePath(QStringLiteral("DBGrid/%1/%1.txt").arg(name));
}

QString saveGridLayout(const QHeaderView& header, const QString& programPath, const QString& name) {
    const QString file = gridLayoutPath(programPath, name);
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return QStringLiteral("Can not create ") + QFileInfo(file).absolutePath();
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return f.errorString();
    if (f.write(header.saveState().toBase64()) < 0) return f.errorString();
    return {};
}

bool restoreGridLayout(QHeaderView& header, const QString& programPath, const QString& name) {
    QFile f(gridLayoutPath(programPath, name));
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Decoding is strict: a stray character gives an empty array, which counts as no layout.
    // Trimming first keeps a line end after the text from causing that.
    const QByteArray state = QByteArray::fromBase64(f.readAll().trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (state.isEmpty()) return false;
    // A damaged or foreign file must not leave the grid half laid out: keep the layout to
    // fall back to.
    const QByteArray before = header.saveState();
    if (header.restoreState(state)) return true;
    header.restoreState(before);
    return false;
}

}  // namespace clinic::display
