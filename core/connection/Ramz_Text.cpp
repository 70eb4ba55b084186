#include "core/connection/Ramz_Text.h"
#include "core/state/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sodium.h>
#include <unistd.h>
#include <cerrno>

namespace clinic {

namespace {
const QString kPrefix = QStringLiteral("v1:");

void initSodium() {
    static const int rc = sodium_init();
    if (rc < 0) throw SecretError(QStringLiteral(" کتابخانه رمزنگاری (libsodium) آماده نشد "));
}

QByteArray readKeyFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SecretError(QStringLiteral(" کلید این نصب «%1» خوانده نشد: %2 ").arg(path, f.errorString()));
    const QByteArray key = f.readAll();
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw SecretError(QStringLiteral(" کلید این نصب «%1» آسیب دیده است ").arg(path));
    // Only the owner may read the key; a copy that became readable by others is closed again.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (f.permissions() & others) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

// Writes a new key beside the final name (QTemporaryFile creates it readable by its owner
// only) and links it into place; link() never replaces an existing key, so two programs
// starting at once end up with the same one.
void createKeyFile(const QString& path) {
    QTemporaryFile tmp(path + QStringLiteral(".XXXXXX"));
    if (!tmp.open()) throw SecretError(QStringLiteral(" کلید این نصب «%1» نوشته نشد ").arg(path));
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), size_t(key.size()));
    const bool written = tmp.write(key) == key.size() && tmp.flush();
    sodium_memzero(key.data(), size_t(key.size()));
    if (!written) throw SecretError(QStringLiteral(" کلید این نصب «%1» نوشته نشد ").arg(path));
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray from = QFile::encodeName(tmp.fileName());
    const QByteArray to = QFile::encodeName(path);
    if (::link(from.constData(), to.constData()) != 0 && errno != EEXIST)
        throw SecretError(QStringLiteral(" کلید این نصب «%1» نوشته نشد ").arg(path));
}
}  // namespace

namespace secrets {

QByteArray installationKey(bool create) {
    initSodium();
    const QString path = paths::installationKeyFile();
    if (!QFileInfo::exists(path)) {
        if (!create)
            throw SecretError(QStringLiteral(" کلید این نصب «%1» پیدا نشد؛ رمزهای ذخیره شده را باید دوباره وارد کنید ")
                                  .arg(path));
        createKeyFile(path);
    }
    return readKeyFile(path);
}

bool looksProtected(const QString& stored) { return stored.startsWith(kPrefix); }

QString protect(const QString& plain) {
    if (plain.isEmpty()) return {};
    QByteArray key = installationKey(true);
    const QByteArray msg = plain.toUtf8();
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + msg.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(msg.constData()),
                          size_t(msg.size()), nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), size_t(key.size()));
    return kPrefix + QString::fromLatin1(out.toBase64());
}

QString unprotect(const QString& stored) {
    if (stored.isEmpty()) return {};
    if (!looksProtected(stored)) throw SecretError(QStringLiteral(" رمز ذخیره شده به شکل محافظت شده نیست؛ آن را دوباره وارد کنید "));
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    if (raw.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        throw SecretError(QStringLiteral(" رمز ذخیره شده آسیب دیده است؛ آن را دوباره وارد کنید "));
    QByteArray key = installationKey(false);
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    const size_t boxLen = size_t(raw.size()) - crypto_secretbox_NONCEBYTES;
    QByteArray plain(int(boxLen - crypto_secretbox_MACBYTES), '\0');
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, boxLen, nonce,
                                              reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), size_t(key.size()));
    if (rc != 0)
        throw SecretError(QStringLiteral(" رمز ذخیره شده با کلید این نصب خوانده نمی شود؛ آن را دوباره وارد کنید "));
    return QString::fromUtf8(plain);
}

}  // namespace secrets

QString Ramz_Text(const QString& text, int mode) {
    return mode == 1 ? secrets::protect(text) : secrets::unprotect(text);
}

}  // namespace clinic
