#include "core/outside/OutsideProgram.h"
#include "core/report/ReportHost.h"

#include <QProcess>
#include <QStandardPaths>

namespace clinic::outside {

QString notInstalledText(const QString& program) {
    return QStringLiteral(" برنامه «%1» روی این رایانه نصب نیست ").arg(program);
}

QString notStartedText(const QString& program) { return QStringLiteral(" برنامه «%1» اجرا نشد ").arg(program); }

bool start(const QString& program, const QStringList& arguments) {
    const QString name = program.trimmed();
    // A bare name is looked up on the PATH; a path is left to the start to judge.
    const bool found = name.contains('/') || !QStandardPaths::findExecutable(name).isEmpty();
    if (name.isEmpty() || !found) {
        report::host().message(notInstalledText(name));
        return false;
    }
    if (QProcess::startDetached(name, arguments)) return true;
    report::host().message(notStartedText(name));
    return false;
}

}  // namespace clinic::outside
