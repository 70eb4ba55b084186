#include "core/concurrent/Progress.h"

#include <QLocale>

namespace clinic::progress {

namespace {
class Silent final : public Progress {
public:
    void report(qint64, qint64, const QString&) override {}
    bool stopRequested() const override { return false; }
    void allowStop(bool) override {}
};
}  // namespace

Progress& none() {
    static Silent silent;
    return silent;
}

void SharedProgress::report(qint64 done, qint64 total, const QString& text) {
    QMutexLocker lock(&m_mutex);
    m_now.done = done;
    m_now.total = total;
    if (!text.isEmpty()) m_now.text = text;
}

SharedProgress::Snapshot SharedProgress::snapshot() const {
    QMutexLocker lock(&m_mutex);
    return m_now;
}

QString stoppedText() { return QStringLiteral(" عمليات به درخواست كاربر متوقف شد و چيزي تغيير نكرد "); }

QString countText(qint64 done, qint64 total) {
    const QLocale c = QLocale::c();
    return total > 0 ? QStringLiteral("%1 از %2").arg(c.toString(done), c.toString(total)) : c.toString(done);
}

}  // namespace clinic::progress
