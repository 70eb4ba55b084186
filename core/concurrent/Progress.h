#pragma once
// What long work (a backup, a restore, a claim file, a report run) tells whoever waits for
// it, and how it learns that the user asked it to stop. The work calls these from its own
// thread and never touches a window; the window layer (OffWindow.h) shows them in a box.
//   Stopping is the work's own decision: it checks stopRequested() where stopping leaves
// nothing half-written, cleans up, and reports that it stopped; past the point where it can
// no longer go back it says so with allowStop(false), and the box greys its button.
#include <QMutex>
#include <QString>

#include <atomic>

namespace clinic::progress {

class Progress {
public:
    virtual ~Progress() = default;
    // `done` of `total` units; a total of 0 is unknown (a busy bar). An empty text keeps the
    // one shown.
    virtual void report(qint64 done, qint64 total, const QString& text = {}) = 0;
    // The user asked the work to stop.
    virtual bool stopRequested() const = 0;
    // Whether a stop is still safe (true at the start).
    virtual void allowStop(bool allowed) = 0;
};

// For callers that show nothing and never stop the work (the scheduler, the tests).
Progress& none();

// Progress shared between the work's thread (which writes it) and the window (which reads it
// on a timer and asks for the stop).
class SharedProgress final : public Progress {
public:
    void report(qint64 done, qint64 total, const QString& text = {}) override;
    bool stopRequested() const override { return m_stop.load(); }
    void allowStop(bool allowed) override { m_stoppable = allowed; }

    void requestStop() { m_stop = true; }
    bool stoppable() const { return m_stoppable.load(); }
    struct Snapshot {
        qint64 done = 0, total = 0;
        QString text;
    };
    Snapshot snapshot() const;

private:
    mutable QMutex m_mutex;
    Snapshot m_now;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_stoppable{true};
};

// What work that stopped on request says it did: nothing.
QString stoppedText();

// "1,234 از 5,678" (Persian digits are left to the font): the row counts a box shows.
QString countText(qint64 done, qint64 total);

}  // namespace clinic::progress
