#pragma once
// How another desk works on the admission desk's current visit line: it reads the line, edits
// it or appends a line, and admission's own rules for a posted line run as for its own save
// (the before-post refusals, the numbers, the bookkeeping). A routine's quiet edit keeps the
// desk's after-save prompts silent (the desk's Tag at 10 for the write); an appended line is
// followed by the desk's after-save steps. A refusal raises AdmissionRefused and nothing is
// written: the caller stops there.
#include "reception/admission/VisitSave.h"
#include "reception/visit/VisitLine.h"
#include <QVariantHash>
#include <functional>
#include <optional>
#include <stdexcept>

namespace clinic::reception::admission {

// A write the admission desk refused, with the desk's own message.
class AdmissionRefused : public std::runtime_error {
public:
    explicit AdmissionRefused(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

namespace session {

// The desk's current visit line as stored; empty without an open admission desk or while
// the desk has no saved line current.
std::optional<reception::visit::VisitLine> currentLine();

// Applies fn to the current line and stores it; silent keeps the desk's after-save prompts
// quiet. Returns the line as stored. Refuses without an open desk, without a current line,
// while the desk is typing a line of its own, or when the save refuses.
reception::visit::VisitLine editCurrent(const std::function<void(reception::visit::VisitLine&)>& fn, bool silent = true);

// Appends a line to the desk with these column values over the desk's new-line defaults; a
// line naming its service without a price is priced from the tariff. The line becomes the
// desk's current line. Returns it as stored.
reception::visit::VisitLine appendLine(const QVariantHash& values);
// The same, with a write of the caller's that joins the line's transaction: it runs after the
// line is written and may refuse by throwing AdmissionRefused, which leaves nothing written.
reception::visit::VisitLine appendLine(const QVariantHash& values, const AlongsideWrite& alongside);

// The new line the desk is typing (not yet stored); empty without a desk or while it is not
// typing a new line.
std::optional<reception::visit::VisitLine> typingLine();
// Puts the text into the description (`sharh_darman`) of the new line being typed, replacing
// it, without posting: the desk stores it with its own save. False unless a new line is typed.
bool setTypingDescription(const QString& text);

QString noDeskMessage();
QString noCurrentLineMessage();

}  // namespace session
}  // namespace clinic::reception::admission
