#pragma once
// A patient's referral letters: recorded for admission's patient and supplementary insurer,
// linked to visit lines through morajeat.code_moarefi, deleted with every link to them.
#include "core/db/Database.h"
#include "core/state/AppState.h"

#include <optional>
#include <set>

namespace clinic::insurance::referrals {

// What a command did: an empty message means done.
struct Outcome {
    QString message;
    qint64 code = 0;
    qint64 version = 0;   // the row_version an edit left the letter at
    bool ok() const { return message.isEmpty(); }
};

// The letter as the three entry fields hold it.
struct Typed {
    QString number, issued, validUntil;
};

// A letter number: digits only, one to nine of them, above 0; else 0.
qint64 letterNumber(const QString& typed);
// The year two-digit dates are placed against: the working date's (today's without one).
int workingYear(const AppState& state);

// The patient's letters, oldest first (issue date, then number).
Rows patientLetters(Database& db, qint64 codeBimar);
// The patient and the supplementary insurer of a visit line (zeros when the line went).
struct LineParties {
    qint64 codeBimar = 0, codeMokammel = 0;
};
LineParties lineParties(Database& db, qint64 lineCode);
Row letter(Database& db, qint64 code);

// Records a letter of the patient and insurer: a whole number above 0 (nine digits at most)
// and two real dates, then the insert right.
Outcome addLetter(Database& db, const AppState& state, const Typed& typed, qint64 codeBimar, qint64 codeMokammel);

// "Is this letter correct, record it?" and "delete this letter?" for one letter.
QString linkQuestion(const Row& letter);
QString deleteQuestion(const Row& letter);

bool mayDelete(const AppState& state);
bool mayEdit(const AppState& state);

// Deletes the letter and, in the same transaction, clears the link of every visit line that
// carries it; admission's current line is cleared through the admission session so that the
// desk keeps what is stored. A refusal of the desk leaves everything as it was. `asRead` is the
// letter's row_version as shown: a letter changed or deleted at another workstation since is
// refused with the stale-row message; so is one whose linked lines (`linesShown`, the visit
// line codes the desk listed under it) are no longer those shown, so that a line another
// desk linked meanwhile is not let go of unseen.
Outcome deleteLetter(Database& db, const AppState& state, qint64 code, qint64 asRead,
                     const std::optional<std::set<qint64>>& linesShown = std::nullopt);

}  // namespace clinic::insurance::referrals
