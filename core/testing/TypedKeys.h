#pragma once
// Typing into a box key by key as a Persian keyboard sends it: each key event carries the
// character itself (QTest::keyClicks sends only Latin-1 characters), so the box's validator
// sees Persian and Arabic-Indic digits as a user's typing gives them. And the machine's
// regional format set for a while, for the boxes that read numbers through their locale.
#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QWidget>

namespace clinic::test {

inline void typeCharacters(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// The default locale for the life of the object, as the machine's regional format would give it.
class RegionalFormat {
public:
    explicit RegionalFormat(const QLocale& l) : m_saved(QLocale()) { QLocale::setDefault(l); }
    ~RegionalFormat() { QLocale::setDefault(m_saved); }
    RegionalFormat(const RegionalFormat&) = delete;
    RegionalFormat& operator=(const RegionalFormat&) = delete;

private:
    QLocale m_saved;
};

}  // namespace clinic::test
