#pragma once
// The wallpaper rotation of the main window's background: the pictures (*.jpg, any case)
// of the Wallpaper folder under the program folder, shown one after the other every
// interval; no picture is selected before the first tick, so the first tick shows the first.
#include <QString>
#include <QStringList>

namespace clinic {

class WallpaperRotation {
public:
    static constexpr int DefaultIntervalMs = 60000;

    // The folder of the program folder that holds the pictures.
    static QString folderOf(const QString& programPath);

    // Points the list at the folder (sorted by name); runs when it holds more than one
    // picture. A missing folder leaves everything as it was. Returns whether it runs.
    bool start(const QString& folder);
    // The seconds box: an empty box or a number of 5 or less changes nothing; a larger number
    // (with the folder present) points the list at the folder and sets the interval. Throws
    // InputError for a text that is not a number.
    void setSecondsText(const QString& text, const QString& folder);
    // The next picture (after the last, the first); empty when the list is empty.
    QString next();

    bool running() const { return m_running; }
    int intervalMs() const { return m_intervalMs; }
    const QStringList& files() const { return m_files; }

private:
    QStringList m_files;
    int m_index = -1;
    int m_intervalMs = DefaultIntervalMs;
    bool m_running = false;
};

}  // namespace clinic
