/*
 * Writes a zip in one pass: the local header and deflated data of an entry go straight to the
 * file, while its central directory record gathers in memory and follows after the last entry with
 * the end record. A repeated chunk is deflated once and its bytes written again, and the CRC and
 * sizes are computed from the pieces, so the expanded entry is never held in memory. The workbook
 * writer only wraps the given XML into sheet parts and hands them to the same zip writer.
 */
#include "core/testing/HandMadeZip.h"

#include <QFile>
#include <zlib.h>

namespace clinic::test {

namespace {

// Low byte first, as zip wants its numbers: 0x0800 goes out as 00 08. Bits above the sixteenth are
// dropped.
void put16(QByteArray& b, quint32 v) {
    b += char(v & 0xff);
    b += char((v >> 8) & 0xff);
}
// The low half goes first, so 0x04034b50 goes out as 50 4b 03 04, the "PK" mark of a local header.
void put32(QByteArray& b, quint32 v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// Raw deflate of one piece ended by a full flush: the next piece refers to nothing before it,
// so a flushed piece can be repeated as it is.
QByteArray deflatePiece(z_stream& z, const QByteArray& in, int flush) {
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    char buf[65536];
    // A full buffer may mean that more output is pending, so deflate is called again until it
    // leaves room in the buffer.
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        deflate(&z, flush);
        out.append(buf, qsizetype(sizeof buf - z.avail_out));
    } while (z.avail_out == 0);
    return out;
}

}  // namespace

bool writeHandMadeZip(const QString& path, const std::vector<ZipEntrySpec>& entries) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray central;
    for (const ZipEntrySpec& e : entries) {
        z_stream z{};
        // The negative window bits give raw deflate without zlib's own header and checksum, which
        // is the form a zip entry holds.
        if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
        // One z_stream runs through head, chunk and tail in this order, so that the pieces join
        // into a single deflate stream. Only the tail, finished with Z_FINISH, carries the final
        // block; it is needed even when the tail is empty, and it must not come before a repeat.
        const QByteArray head = deflatePiece(z, e.head, Z_FULL_FLUSH);
        const QByteArray middle = e.repeats > 0 ? deflatePiece(z, e.chunk, Z_FULL_FLUSH) : QByteArray();
        const QByteArray tail = deflatePiece(z, e.tail, Z_FINISH);
        deflateEnd(&z);
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(e.head.constData()), uInt(e.head.size()));
        const uLong chunkCrc = crc32(0, reinterpret_cast<const Bytef*>(e.chunk.constData()), uInt(e.chunk.size()));
        // crc32_combine gives the CRC of two joined pieces from their CRCs and the length of the
        // second, so the repeats need no expanded bytes.
        for (qint64 i = 0; i < e.repeats; ++i) crc = crc32_combine(crc, chunkCrc, z_off_t(e.chunk.size()));
        crc = crc32_combine(crc, crc32(0, reinterpret_cast<const Bytef*>(e.tail.constData()), uInt(e.tail.size())),
                            z_off_t(e.tail.size()));
        // With a head of 10 bytes, a chunk of 1000 repeated 3 times and a tail of 5, this is 3015.
        const qint64 expanded = e.head.size() + e.repeats * e.chunk.size() + e.tail.size();
        // Zero counts as a claimed size; only a negative value selects the true one.
        const qint64 recorded = e.recordedSize >= 0 ? e.recordedSize : expanded;
        const qint64 compressed = head.size() + e.repeats * middle.size() + tail.size();
        const QByteArray name = e.name.toUtf8();
        // Taken before the local header is written, because the central record must point at the
        // start of that header.
        const qint64 offset = f.pos();

        QByteArray local;
        put32(local, 0x04034b50);
        put16(local, 20);
        put16(local, 0x0800);   // names in UTF-8
        put16(local, 8);        // deflated
        put16(local, 0);
        put16(local, 0x21);     // 1980-01-01
        put32(local, quint32(crc));
        // The size fields are 32 bits wide and no zip64 record is written, so a size of 4 GiB or
        // more keeps only its low 32 bits.
        put32(local, quint32(compressed));
        put32(local, quint32(recorded));
        put16(local, quint32(name.size()));
        put16(local, 0);
        local += name;
        f.write(local);
        f.write(head);
        for (qint64 i = 0; i < e.repeats; ++i) f.write(middle);
        f.write(tail);

        // The central record repeats the flags, method, CRC and sizes of the local header. A
        // change to one has to be made in the other, or the two disagree about the entry.
        put32(central, 0x02014b50);
        put16(central, 20);
        put16(central, 20);
        put16(central, 0x0800);
        put16(central, 8);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, quint32(crc));
        put32(central, quint32(compressed));
        put32(central, quint32(recorded));
        put16(central, quint32(name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, quint32(offset));
        central += name;
    }
    const qint64 centralAt = f.pos();
    QByteArray end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    // The count is written twice, for this disk and for the whole archive, which are the same in a
    // one-file zip. It has 16 bits, so 65535 entries is the most it can tell.
    put16(end, quint32(entries.size()));
    put16(end, quint32(entries.size()));
    put32(end, quint32(central.size()));
    put32(end, quint32(centralAt));
    put16(end, 0);
    f.write(central);
    f.write(end);
    return f.error() == QFileDevice::NoError;
}

bool writeHandMadeWorkbook(const QString& path, const QByteArray& rowsXml, const QByteArray& sharedStrings,
                           const QByteArray& styles) {
    std::vector<ZipEntrySpec> entries{
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets>"
         "<sheet name=\"Sheet1\" sheetId=\"1\"/></sheets></workbook>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + rowsXml +
             "</sheetData></worksheet>"},
    };
    // An empty argument leaves the whole part out instead of writing an empty one. The XML is put
    // in as given, without escaping, so a test can pass markup that a writer library would refuse.
    if (!sharedStrings.isEmpty())
        entries.push_back({"xl/sharedStrings.xml",
                           "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + sharedStrings +
                               "</sst>"});
    if (!styles.isEmpty())
        entries.push_back({"xl/styles.xml",
                           "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + styles +
                               "</styleSheet>"});
    return writeHandMadeZip(path, entries);
}

}  // namespace clinic::test
