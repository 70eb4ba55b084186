#include "core/help_videos/HelpVideos.h"
#include "core/state/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace clinic::helpvideos {

namespace {
const QStringList& playable() {
    static const QStringList ext = {"mp4", "webm", "ogv"};
    return ext;
}
}  // namespace

QString helpFolder() { return paths::sub(QStringLiteral("_Help_File_")); }

QString searchPrompt() { return QString::fromUtf8("جستجوی نام فایل ؟"); }

bool isListed(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    return playable().contains(ext) || ext == QLatin1String("swf");
}

QStringList listFiles(const QString& folder, const QString& search) {
    const QString text = search == searchPrompt() ? QString() : search;
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
        if (isListed(name) && QFileInfo(name).completeBaseName().contains(text, Qt::CaseInsensitive)) out << name;
    return out;
}

bool needsConversion(const QString& path) { return QFileInfo(path).suffix().toLower() == QLatin1String("swf"); }

QString conversionMessage(const QString& path) {
    return QString::fromUtf8("فایل ") + QFileInfo(path).fileName() +
           QString::fromUtf8(" از نوع فلش است و پخش نمی شود؛ آن را به یکی از قالب های mp4، webm یا ogv تبدیل کنید");
}

QString openFilter() {
    return QString::fromUtf8("فایل های آموزشی (*.mp4 *.webm *.ogv *.swf);;همه فایل ها (*)");
}

}  // namespace clinic::helpvideos
