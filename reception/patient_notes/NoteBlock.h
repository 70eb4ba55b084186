#pragma once
// The generated part of a patient's note. The visits listing and the balances per doctor sit
// between two marker lines of their own in `bimaran.tozihat`, so a rebuild replaces only that
// block and whatever the receptionist typed above or below it stays.
#include <QString>
#include <QStringList>

namespace clinic::reception::patientnotes {

// The marker lines around the generated block.
QString blockBegin();
QString blockEnd();

// The note with its generated block replaced by these lines (between the markers). A note
// without a block keeps its text and gets the block after it; a block whose end line was
// removed by hand runs to the end of the note.
QString withBlock(const QString& note, const QStringList& lines);

}  // namespace clinic::reception::patientnotes
