/*
 * Appends a keyed hash to a finished file and checks it again while copying the file without it.
 * sealFile and copyUnsealed share the trailer layout, the derived key and the Hasher, so a change
 * to any of these must be made for both and makes files sealed earlier fail the check. A failed
 * check is not an error: the copy is complete, error is empty and trusted stays false.
 */
#include "core/backup/BackupSeal.h"
#include "core/connection/Ramz_Text.h"
#include "core/state/Paths.h"

#include <QFile>
#include <QtEndian>
#include <optional>
#include <sodium.h>

namespace clinic::backup {

namespace {

// Trailer: the keyed hash, the payload's length (big-endian) and a mark.
constexpr char kMark[8] = {'P', 'Z', 'V', 'N', 'S', 'E', 'A', 'L'};
constexpr int kMacBytes = crypto_generichash_BYTES;   // 32
// 32 + 8 + 8 = 48 bytes, in the order hash, length, mark.
constexpr int kTrailerBytes = kMacBytes + 8 + 8;
constexpr qint64 kChunk = 1 << 20;

// The sealing key is derived from the installation key for this use only, so the key that
// encrypts the stored passwords never serves as a hashing key too. Empty when there is none.
QByteArray sealKey(bool create) {
    QByteArray master;
    try {
        master = secrets::installationKey(create);
    } catch (const SecretError&) {
        return {};
    }
    QByteArray key(crypto_generichash_KEYBYTES, '\0');
    // The number 1 and the eight-character context select this subkey; with another value for
    // either, existing seals would no longer match.
    crypto_kdf_derive_from_key(reinterpret_cast<unsigned char*>(key.data()), size_t(key.size()), 1, "clbackup",
                               reinterpret_cast<const unsigned char*>(master.constData()));
    // Wipes this copy of the installation key as soon as the subkey exists.
    sodium_memzero(master.data(), size_t(master.size()));
    return key;
}

// One hash computation: pieces are added in file order and finish is called once, after which the
// state cannot take more.
struct Hasher {
    crypto_generichash_state state;
    explicit Hasher(const QByteArray& key) {
        crypto_generichash_init(&state, reinterpret_cast<const unsigned char*>(key.constData()), size_t(key.size()),
                                kMacBytes);
    }
    void add(const char* data, qint64 n) {
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(data), quint64(n));
    }
    QByteArray finish(qint64 length) {
        char len[8];
        qToBigEndian<quint64>(quint64(length), len);
        // The length goes into the hash after the payload, in the same big-endian form the trailer
        // stores.
        add(len, 8);
        QByteArray mac(kMacBytes, '\0');
        crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(mac.data()), size_t(mac.size()));
        return mac;
    }
};

}  // namespace

QString sealFile(const QString& path) {
    const QByteArray key = sealKey(true);
    if (key.isEmpty()) return QStringLiteral("the installation key %1 cannot be read").arg(paths::installationKeyFile());
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return path + QStringLiteral(": ") + f.errorString();
    // Taken before anything is appended: it is both the hashed length and the place where the
    // trailer starts. Sealing a file twice would cover the first trailer as payload, and
    // copyUnsealed strips only the last one.
    const qint64 length = f.size();
    Hasher h(key);
    QByteArray buf;
    while (!f.atEnd()) {
        buf = f.read(kChunk);
        // An empty read before the end is a read error; without this return the loop would not
        // end.
        if (buf.isEmpty()) return path + QStringLiteral(": ") + f.errorString();
        h.add(buf.constData(), buf.size());
    }
    QByteArray trailer = h.finish(length);
    char len[8];
    qToBigEndian<quint64>(quint64(length), len);
    trailer.append(len, 8).append(kMark, 8);
    if (!f.seek(length) || f.write(trailer) != trailer.size() || !f.flush())
        return path + QStringLiteral(": ") + f.errorString();
    return {};
}

Unsealed copyUnsealed(const QString& from, const QString& to, progress::Progress& progress) {
    Unsealed out;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        out.error = from + QStringLiteral(": ") + in.errorString();
        return out;
    }
    // Read once: the trailer decides how much is payload, and the copy is hashed as it is
    // written, so a file changed meanwhile cannot pass with other content.
    const qint64 size = in.size();
    QByteArray trailer;
    if (size >= kTrailerBytes && in.seek(size - kTrailerBytes)) trailer = in.read(kTrailerBytes);
    // The mark alone is not enough: the stored length must also fit the file. A file of 1048 bytes
    // counts as sealed only if its trailer says 1000; otherwise all 1048 bytes are payload.
    const bool hasTrailer = trailer.size() == kTrailerBytes && trailer.endsWith(QByteArray(kMark, 8)) &&
                            qFromBigEndian<quint64>(trailer.constData() + kMacBytes) == quint64(size - kTrailerBytes);
    const qint64 payload = hasTrailer ? size - kTrailerBytes : size;
    const QByteArray key = hasTrailer ? sealKey(false) : QByteArray();
    // NewOnly refuses an existing file, so a leftover copy has to go first.
    QFile::remove(to);
    QFile copy(to);
    if (!in.seek(0) || !copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        out.error = to + QStringLiteral(": ") + copy.errorString();
        return out;
    }
    copy.setPermissions(paths::kOwnerOnlyFile);
    // Stays empty without a trailer or a key; the copy is then made all the same, only unchecked.
    std::optional<Hasher> h;
    if (!key.isEmpty()) h.emplace(key);
    qint64 left = payload;
    while (left > 0) {
        if (progress.stopRequested()) {
            copy.close();
            QFile::remove(to);
            out.stopped = true;
            out.error = progress::stoppedText();
            return out;
        }
        progress.report(payload - left, payload, QStringLiteral("خواندن فايل پشتيبان"));
        // Limited to what is left, so the trailer never reaches the copy: a payload of 2.5 MiB is
        // read as 1, 1 and 0.5 MiB.
        const QByteArray buf = in.read(qMin(left, kChunk));
        if (buf.isEmpty() || copy.write(buf) != buf.size()) {
            out.error = QStringLiteral("%1: %2").arg(from, buf.isEmpty() ? in.errorString() : copy.errorString());
            return out;
        }
        if (h) h->add(buf.constData(), buf.size());
        left -= buf.size();
    }
    // Flushed before the verdict, so buffered data that cannot be written ends in an error and not
    // in a trusted copy.
    if (!copy.flush()) {
        out.error = to + QStringLiteral(": ") + copy.errorString();
        return out;
    }
    if (h) {
        const QByteArray mac = h->finish(payload);
        // Compares only the first 32 bytes of the trailer, its hash, in constant time.
        out.trusted = sodium_memcmp(mac.constData(), trailer.constData(), size_t(kMacBytes)) == 0;
    }
    return out;
}

}  // namespace clinic::backup
