#pragma once
// The texts the tooth picker gathers: one entry per tick of a tooth box and, at closing,
// one per extra-tooth box holding a number from 1 to 9. Every entry begins with ",".
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic::dental {

// A tooth box of the picker: CheckBox<number>, captioned with its two-character tooth code.
struct ToothBox {
    int number;
    QString code;      // "11" .. "48", "1A" .. "4E"
    bool primary() const { return code.at(1).isLetter(); }
};

// The 52 boxes: permanent 1 .. 32, primary 33 .. 52.
const std::vector<ToothBox>& toothBoxes();

// "UR", "UL", "LL", "LR" by the tooth code's first character; empty for anything else.
QString quadrantCode(const QString& toothCode);

// The entry a newly ticked box adds: ",UR 1" in quadrant notation, ",11" otherwise.
QString tickEntry(const QString& toothCode, bool quadrantNotation);

// The entries of the four extra-tooth boxes, in box order: ",EZ" + k + the trimmed text for
// each number from 1 to 9; empty boxes and numbers out of range add nothing. A box whose text
// is not a whole number makes the whole closing fail: nothing is added and error says why.
struct ExtraTeeth {
    bool ok = true;
    QString entries;
    QString error;
    int badBox = 0;   // 1 .. 4: the box to correct
};
ExtraTeeth extraTeethEntries(const QStringList& boxTexts);

}  // namespace clinic::dental
