#include "core/app/Wallpaper.h"

#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"

#include <QDir>

namespace clinic {

QString WallpaperRotation::folderOf(const QString& programPath) {
    return QDir(programPath).filePath(QStringLiteral("Wallpaper"));
}

bool WallpaperRotation::start(const QString& folder) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return m_running;
    m_files.clear();
    const QStringList names = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Readable,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString& n : names) m_files << dir.filePath(n);
    m_index = -1;
    m_running = m_files.size() > 1;
    return m_running;
}

void WallpaperRotation::setSecondsText(const QString& text, const QString& folder) {
    // The box's hint names it; letters are refused with it rather than read as 0.
    const auto seconds = text::readInteger(text.trimmed(), QStringLiteral("تايمر تغيير عكس زمينه"), QStringLiteral("Edit_Wallpaper_Timer"));
    if (!seconds || *seconds <= 5 || !QDir(folder).exists()) return;
    start(folder);
    m_intervalMs = int(qMin<qint64>(*seconds, 24 * 3600) * 1000);
}

QString WallpaperRotation::next() {
    if (m_files.isEmpty()) return {};
    m_index = (m_index + 1) % int(m_files.size());
    return m_files[m_index];
}

}  // namespace clinic
