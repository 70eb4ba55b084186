/*
 * Turns a shortcut key's preset or a doctor's visit service into a complete visit line and books
 * it without further typing. The entry points only fill in a line; book() then takes it through
 * the permission check, pricing, the repeat restriction, writing and the receipt, and stops at the
 * first step that refuses. Refusals and notices are gathered in the Booking for the caller to
 * show, and its code stays 0 until the line has been written.
 */
#include "reception/shortcuts/ShortcutBooking.h"
#include "reception/admission/InsurerRuleSteps.h"
#include "reception/admission/TariffFill.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/receipt/Receipt.h"
#include "reception/shortcuts/WalkInPatient.h"

namespace clinic::reception::shortcuts {

using admission::DeskContext;
using visit::VisitLine;

namespace {

// Prices the line, writes it (with its walk-in patient row when named) and prints its receipt.
Booking book(DeskContext& ctx, VisitLine& line, Money walkInPrice, qint64 walkInPay, const QString& walkInName) {
    Booking b;
    if (const QString r = reception::admission::canInsert(ctx); !r.isEmpty()) {
        b.messages << r;
        return b;
    }
    // A non-empty answer means that the line could not be priced, so it is refused before anything
    // is written.
    if (const QString missing = reception::admission::Fill_Tarefeh_Darman(ctx, line, true, walkInPrice, walkInPay);
        !missing.isEmpty()) {
        b.messages << missing;
        return b;
    }
    // A booking by key has no place to accept a broken repeat restriction, so such a line is
    // left to the desk's own entry, where the acceptance word is asked. A walk-in has no
    // history of its own to count.
    if (line.integer("code_bimar") > 0 && reception::admission::holdForRestriction(ctx, line).broken) {
        // Only the first line of the refusal text is used; the closing sentence sends the user to
        // the desk's own entry instead.
        b.messages << line.text("sharh_darman").trimmed() + "\r\n" +
                          reception::admission::restrictionRefusal(line).section("\r\n", 0, 0) + "\r\n" +
                          QStringLiteral("این درمان را از سطر پذیرش ثبت کنید تا محدودیت تایید شود");
        return b;
    }
    const reception::admission::SaveOutcome o = writeRoutineLine(ctx, line, walkInName);
    b.messages << o.notices;
    if (!o.saved()) {
        if (!o.message.isEmpty()) b.messages << o.message;
        return b;
    }
    // The code is set before printing, so a receipt that fails adds a message but the booking
    // still counts as made.
    b.code_morajeh = o.code;
    const reception::receipt::ReceiptOutcome r = reception::receipt::Print_Ghabz_Paziresh(ctx, o.code, false, reception::receipt::Output::Printer);
    if (!r.message.isEmpty()) b.messages << r.message;
    return b;
}

}  // namespace

Booking Shortcut_Key_Paziresh(DeskContext& ctx, int codeKey, const WalkInAsk& ask) {
    const std::optional<reception::presets::ShortcutPreset> p = reception::presets::presetOfKey(ctx.db, codeKey);
    // Asked before the preset is tested, with an empty description when the key has none, so the
    // dialog appears in either case.
    const reception::walkin::WalkInAnswer a = ask(p ? p->sharh_darman : QString());
    if (!p || !a.confirmed) return {};
    VisitLine line = reception::admission::newLine(ctx, 0, {});
    line.set("code_bimeh", p->code_bimeh);
    line.set("code_bakhsh", p->code_bakhsh);
    line.set("code_darman", p->code_darman);
    line.set("code_pezeshk", p->code_pezeshk);
    line.set("code_dastyar", p->code_dastyar);
    line.set("code_takhasos", p->code_takhasos);
    line.set("code_yaraneh", p->code_yaraneh);
    line.set("code_mokammel", p->code_mokammel);
    line.set("sharh_darman", p->sharh_darman);
    line.set("tedad_darman", a.count);
    line.set("code_pay", a.codePay);
    line.set("bimar_sarpaei", a.name);
    // The typed name is stored in the line in any case. Only with the setting on is it also passed
    // as the name for a new patient row; an empty name means that none is added.
    const QString patientRow = walkInsGetPatientRows(ctx) ? a.name : QString();
    // An amount left out in the dialog is passed on as zero.
    return book(ctx, line, a.amount.value_or(Money()), a.codePay, patientRow);
}

Booking Add_Quick_Visit(DeskContext& ctx, qint64 codeBimar, const reception::presets::QuickVisit& v) {
    VisitLine line = reception::admission::newLine(ctx, codeBimar, {});
    line.set("code_bimeh", v.code_bimeh);
    line.set("code_bakhsh", v.code_bakhsh);
    line.set("code_darman", v.code_darman);
    line.set("code_pezeshk", v.code_pezeshk);
    for (const char* c : {"code_dastyar", "code_takhasos", "code_yaraneh", "code_mokammel"}) line.set(c, 0);
    line.set("tedad_darman", 1);
    line.set("sharh_darman", ".");
    return book(ctx, line, Money(), 0, {});
}

Booking Visit_By_Radif_Pezeshk(DeskContext& ctx, qint64 radifPezeshk, qint64 codeBimar, qint64 codeBimeh) {
    const reception::presets::QuickVisitLookup found = reception::presets::visitByDoctorRow(ctx.db, radifPezeshk, codeBimeh);
    // No visit found: the code stays 0 and the lookup's refusal becomes the only message.
    if (!found.visit) return Booking{0, {found.refusal}};
    // The doctor becomes the shared choice before booking, and remains so even if the booking is
    // then refused.
    ctx.state.Code_Pezeshk_Entekhabi = found.visit->code_pezeshk;
    return Add_Quick_Visit(ctx, codeBimar, *found.visit);
}

}  // namespace clinic::reception::shortcuts
