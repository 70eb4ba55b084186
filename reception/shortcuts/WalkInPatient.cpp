/*
 * Decides what a typed walk-in name means for a visit line and writes the line, together with a
 * new patient row where one is wanted. Typing only changes the line in memory through
 * applyWalkInEntry; the patient row is created at saving. Both save paths meet in
 * writeWithPatient, which keeps the patient and the line in one unit of work, so that a refused
 * line leaves no patient behind.
 */
#include "reception/shortcuts/WalkInPatient.h"
#include "core/db/CodeAllocator.h"
#include "core/lookup/Lookups.h"
#include "patients/PatientCodes.h"
#include "patients/PatientListStatus.h"
#include "core/log/Trace.h"
#include "messaging/caller_id/PhoneKeys.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::reception::shortcuts {

using admission::DeskContext;
using admission::SaveOutcome;
using visit::VisitLine;

namespace {

constexpr int MinimumWalkInName = 4;

// Thrown out of the transaction to roll back the patient row with a line that was not written.
struct NotWritten {
    SaveOutcome outcome;
};

SaveOutcome writeWithPatient(DeskContext& ctx, VisitLine& line, const QString& name,
                             const std::function<SaveOutcome(VisitLine&)>& write) {
    SaveOutcome out;
    VisitLine written;
    try {
        withRetry(ctx.db, [&] {
            VisitLine w = line;   // each attempt starts from the line as typed
            if (!name.isEmpty()) w.set("code_bimar", addWalkInPatient(ctx.db, name));
            out = write(w);
            // A refused line is an ordinary return value, which would let the patient row be kept;
            // throwing is what undoes it.
            if (!out.saved()) throw NotWritten{out};
            written = w;
        });
    } catch (const NotWritten& n) {
        return n.outcome;
    }
    // The caller's line takes the new patient code only after success; a refused line stays as
    // typed.
    line = written;
    if (!name.isEmpty()) {
        ctx.state.Code_Bimar_Entekhabi = line.integer("code_bimar");
        walkInPatientWritten(ctx);
    }
    return out;
}

}  // namespace

void walkInPatientWritten(DeskContext& ctx) {
    Add_Debug_Log(ctx.state, QStringLiteral("Add_Bimar_SarPaei_Return_Code   deley for open close bimaran"));
    patients::rereadPatientList(ctx.db, ctx.state);
}

bool walkInsGetPatientRows(const DeskContext& ctx) { return ctx.settings.a("bimar_sarpaei_with_code_bimar"); }

qint64 addWalkInPatient(Database& db, const QString& name) {
    const qint64 code = patients::proposeCode(db, patients::CodeSeries::TemporaryDown, 0);
    // The whole typed name goes into famil, with "-" standing in name.
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) VALUES (?,?,?,?)", {code, "-", name, 1});
    // No phones yet: the keys are written empty, as the registry's save would.
    messaging::callerid::writePatientPhoneKeys(db, code);
    return code;
}

// Three letters such as "Ali" are too short and change nothing, while "Reza" with four is
// accepted. Emptied text brings back the line's own patient if it has one and patient rows are in
// use; otherwise the line has no patient.
WalkInEntry walkInEntry(const QString& typed, bool lineBeingTyped, bool withPatientRows, qint64 lineCodeBimar) {
    if (!lineBeingTyped) return WalkInEntry::Unchanged;
    if (typed.size() < MinimumWalkInName) {
        if (!typed.trimmed().isEmpty()) return WalkInEntry::Unchanged;
        return withPatientRows && lineCodeBimar != 0 ? WalkInEntry::LinePatient : WalkInEntry::NoPatient;
    }
    return withPatientRows ? WalkInEntry::NewPatientOnSave : WalkInEntry::NoPatient;
}

// Returns the patient code the line now has, 0 for none yet, or no value when the line was left
// alone.
std::optional<qint64> applyWalkInEntry(DeskContext& ctx, VisitLine& line, const QString& typed, bool lineBeingTyped) {
    const qint64 patient = line.integer("code_bimar");
    switch (walkInEntry(typed, lineBeingTyped, walkInsGetPatientRows(ctx), patient)) {
    case WalkInEntry::Unchanged:
        return std::nullopt;
    case WalkInEntry::LinePatient:
        line.set("bimar_sarpaei", records::Name_Kamel_Bimar_With_Code(ctx.db, patient));
        return patient;
    case WalkInEntry::NoPatient:
    case WalkInEntry::NewPatientOnSave:
        line.set("bimar_sarpaei", typed);
        line.set("code_bimar", 0);
        return 0;
    }
    return std::nullopt;
}

// The code must still be 0, so a line that already has a patient does not get a second one.
bool needsWalkInPatient(const DeskContext& ctx, const VisitLine& line) {
    return walkInsGetPatientRows(ctx) && line.integer("code_bimar") == 0 &&
           line.text("bimar_sarpaei").size() >= MinimumWalkInName;
}

SaveOutcome saveTypedLine(DeskContext& ctx, VisitLine& line, bool inserting) {
    if (!needsWalkInPatient(ctx, line)) return reception::admission::saveLine(ctx, line, inserting);
    return writeWithPatient(ctx, line, line.text("bimar_sarpaei"),
                            [&](VisitLine& w) { return reception::admission::saveLine(ctx, w, inserting); });
}

SaveOutcome writeRoutineLine(DeskContext& ctx, VisitLine& line, const QString& walkInName) {
    const int saved = ctx.tag;
    ctx.tag = reception::admission::TagShortcut;
    // Puts the desk's tag back on leaving, also when the write throws, so later typed lines are
    // not treated as shortcut bookings.
    struct Restore {
        DeskContext& c;
        int tag;
        ~Restore() { c.tag = tag; }
    } restore{ctx, saved};
    return writeWithPatient(ctx, line, walkInName,
                            [&](VisitLine& w) { return reception::admission::writeLine(ctx, w, true); });
}

}  // namespace clinic::reception::shortcuts
