#pragma once
// Where the desk applies the insurer rules to the line being typed: the tariff share and
// service ceiling at save, the patient's period ceiling at save, the family and personal
// ceiling warnings when the paid amount is entered, and the repeat restriction after the
// tariff fill, whose breach holds the line until the acceptance word was typed for it.
#include "reception/insurer_rules/InsurerRules.h"
#include "reception/visit/VisitLine.h"

namespace clinic::reception::admission {

struct DeskContext;

// The code of a line that is stored already (opened for editing, or refused at save after
// it was read): its saved amounts are left out of every sum. Nothing for a new line.
std::optional<qint64> editedCode(const visit::VisitLine& line);

// The tariff share and service ceiling of the line (service, patient, insurer share
// rounded to a whole amount, count).
insurerrules::TariffCheck tariffRules(DeskContext& ctx, const visit::VisitLine& line);

// What is left of the insurer's ceiling for the line's patient on the line's date (the
// database's operation), the line itself left out: when the line is being edited and, as
// stored, lay in the operation's period under the same patient and insurer, its saved share
// is taken off what the operation counted as used.
Money insurerCeilingLeft(DeskContext& ctx, const visit::VisitLine& line);

// What is left of the patient's own ceiling in the period, the line itself left out.
Money periodCeilingLeft(DeskContext& ctx, const visit::VisitLine& line, const QString& from, const QString& to,
                        Money ceiling);

// The warnings of the paid-amount proposal, in the order they are shown; none of them
// blocks the line. Empty unless the line's insurer keeps a family or personal ceiling.
QStringList ceilingWarnings(DeskContext& ctx, const visit::VisitLine& line);

// The repeat restriction after the tariff fill. A breach marks the line held (an earlier
// acceptance of the same restriction for this line stands); a line that breaks nothing
// is released. Returns the check, so the window can show its message and the box.
insurerrules::RestrictionCheck holdForRestriction(DeskContext& ctx, visit::VisitLine& line);
// The held line's refusal at save (empty when the line may be saved).
QString restrictionRefusal(const visit::VisitLine& line);
bool restrictionHeld(const visit::VisitLine& line);
// The acceptance word was typed: the line is released and an audit row names the user and
// the restriction accepted.
void acceptRestriction(DeskContext& ctx, visit::VisitLine& line);

}  // namespace clinic::reception::admission
