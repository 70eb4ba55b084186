#pragma once
// What a laboratory command answers: done or refused with the desk's message, and the code
// of the row it wrote.
#include <QString>

namespace clinic::dental::lab {

struct Outcome {
    bool ok = false;
    QString message;   // the refusal (empty when done, or when refused without a word)
    qint64 code = 0;
    static Outcome done(qint64 code = 0) { return {true, {}, code}; }
    static Outcome refused(const QString& message) { return {false, message, 0}; }
};

}  // namespace clinic::dental::lab
