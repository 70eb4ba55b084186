#include "reception/patient_notes/NoteBlock.h"

namespace clinic::reception::patientnotes {

namespace {
// The block's own line ends; the text around it keeps whatever line ends it had.
const QString kBreak = QStringLiteral("\n");

// Start of the line holding pos.
qsizetype lineStart(const QString& text, qsizetype pos) {
    return pos == 0 ? 0 : text.lastIndexOf('\n', pos - 1) + 1;
}
}  // namespace

QString blockBegin() { return QStringLiteral("=== مراجعات و مانده بدهكاري (ساخته برنامه؛ در بروز رساني بازنويسي مي شود) ==="); }
QString blockEnd() { return QStringLiteral("=== پايان مراجعات و مانده بدهكاري ==="); }

QString withBlock(const QString& note, const QStringList& lines) {
    const QString block = blockBegin() + kBreak + (lines.isEmpty() ? QString() : lines.join(kBreak) + kBreak) + blockEnd();
    const qsizetype begin = note.indexOf(blockBegin());
    if (begin < 0) {
        if (note.trimmed().isEmpty()) return block;
        QString before = note;
        if (!before.endsWith('\n')) before += kBreak;
        return before + block;
    }
    const qsizetype from = lineStart(note, begin);
    const qsizetype end = note.indexOf(blockEnd(), begin + blockBegin().size());
    if (end < 0) return note.left(from) + block;
    // The end marker's line break stays with the text after it.
    return note.left(from) + block + note.mid(end + blockEnd().size());
}

}  // namespace clinic::reception::patientnotes
