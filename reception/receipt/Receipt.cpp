/*
 * Gathers one visit line into report data and sends it through one or two templates to the
 * printer, a preview or a PDF. The print entry point first refuses a line still being typed and a
 * reprint without the right, then builds the data once for both the receipt and the doctor's copy.
 * Settings choose the templates and the parts shown. The count in morajeat.tedad_print is read
 * before printing to recognise a reprint, and raised after output has come out.
 */
#include "reception/receipt/Receipt.h"
#include "reception/receipt/StraightPrint.h"
#include "patients/PatientCodes.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/visit/VisitListQuery.h"
#include "accounts/balance/PatientBalance.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/date/DateText.h"
#include "core/time/Clock.h"

#include <QFileInfo>

namespace clinic::reception::receipt {

using admission::DeskContext;

report::ReportData receiptData(DeskContext& ctx, qint64 code) {
    report::ReportData d;
    Conditions f;
    f.add("m.code_morajeh=?", {code});
    // The visit list's own statement is used with a one-line filter, so the receipt reads its
    // names and amounts from the same query as the list.
    const Row r = ctx.db.first(visit::listStatement(ctx.db, f, {}), f.values());
    const auto& set = ctx.settings;
    for (const char* c : {"code_morajeh", "radif_morajeh", "code_nobat", "code_bimar", "code_darman", "tedad_darman"})
        d.set(c, r.integer(c));
    for (const char* c : {"tarikh", "bimar_sarpaei", "sh_kargozini", "sharh_darman", "name_bimar", "name_bimeh",
                          "name_bakhsh", "name_darman", "name_pezeshk", "name_dastyar", "name_user_insert", "Name_Pay",
                          "name_shift", "name_sandogh"})
        d.set(c, r.text(c));
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_bed", "r_bes"})
        d.set(c, Money::fromVariant(r[c]));
    // The discount printed is every discount the payable leaves out, the clinic's and the
    // doctor's, so the receipt's figures add up to its payable.
    d.set("r_takhfif", Money::fromVariant(r["r_takhfif"]) + Money::fromVariant(r["r_takhfif_p"]));
    // Code 0 means a visit without a patient file: no balance is looked up, the debt stays a zero
    // Money, and show_bedehi below is forced off whatever the setting says.
    const bool walkIn = r.integer("code_bimar") == 0;
    d.setFlag("walk_in", walkIn);
    d.set("s_r_mandeh", walkIn ? Money() : accounts::mandehBimar(ctx.db, r.integer("code_bimar")));
    d.set("onvan", set.sText("onvan"));
    d.set("address", set.sText("address"));
    d.set("onvan_balay_ghabz", set.sText("onvan_balay_ghabz"));
    d.setFlag("chap_saat", set.s("chap_saat_ghabz_paziresh"));
    const QDateTime now = Clock::now();
    d.set("print_time", date::dateTimeText(now));
    // The optional parts of the full receipt and of the doctor's copy.
    d.setFlag("show_takhfif", set.s("print_takhfif_dar_ghabz"));
    d.setFlag("show_dastyar", set.s("show_dastyar_ghabz"));
    d.setFlag("show_bimeh", set.s("show_bimeh_ghabz"));
    d.setFlag("show_bakhsh", set.s("show_bakhsh_ghabz"));
    d.setFlag("show_noa_pay", set.s("show_noa_pay_ghabz"));
    d.setFlag("show_mabeh", set.s("show_mabeh_ghabz"));
    d.setFlag("show_bedehi", set.s("show_bedehi_ghabz") && !walkIn);
    // The centre's logo: the JPEG that starts somewhere inside the stored data.
    const QByteArray blob = set.setting.value("ARM_Markaz").toByteArray();
    const qsizetype at = patients::JpegStartsInBlob(blob);
    // A negative position means no JPEG was found. Otherwise the bytes before it are dropped: with
    // a start at 78, encoding begins at byte 78.
    const bool logo = at >= 0 && set.s("Show_Arm_on_Ghabz");
    d.setFlag("show_logo", logo);
    d.set("logo", logo ? QString::fromLatin1("data:image/jpeg;base64," + blob.mid(at).toBase64()) : QString());
    return d;
}

namespace {
bool came_out(report::Outcome o) { return o == report::Outcome::Printed || o == report::Outcome::PdfWritten; }

report::Outcome run(const QString& relative, const report::ReportData& data, Output output, const QString& pdfPath) {
    const QString path = report::templatePath(relative);
    switch (output) {
    case Output::Printer: {
        // Straight to the printer, as the cash desk's receipts: no dialog, whoever prints.
        const report::Rendered r = report::renderFile(path, data);
        // The template's base name and the visit code name the output: reception/ghabz_1.html for
        // visit 1234 gives ghabz_1_1234.
        const QString name = QFileInfo(relative).completeBaseName() + '_' + data.values().value("code_morajeh").toString();
        return printStraight(r, name) ? report::Outcome::Printed : report::Outcome::NotPrinted;
    }
    case Output::Preview: return report::FR_All_Report_Show_Design(path, report::ShowMode::Preview, data);
    case Output::Pdf: return report::writeReportPdf(path, data, pdfPath);
    }
    // Reached only when output holds none of the three enumerators.
    return report::Outcome::Missing;
}
}  // namespace

ReceiptOutcome Print_Ghabz_Paziresh(DeskContext& ctx, qint64 code, bool lineBeingTyped, Output output,
                                    const QString& pdfPath) {
    ReceiptOutcome out;
    if (lineBeingTyped) {
        out.message = reception::admission::msg::SaveBeforePrint;
        return out;
    }
    // A NULL count converts to 0 and so reads as never printed.
    const qint64 printedBefore =
        ctx.db.scalar("SELECT tedad_print FROM morajeat WHERE code_morajeh=?", {code}).toLongLong();
    // The first print is open to whoever reaches this point; from a count of 1 upwards the right
    // is required, and the check covers preview and PDF as well as the printer.
    if (printedBefore > 0 && !ctx.right("ab_print_tekrari_ghabz")) {
        // The editable template says why; the printed layouts print nothing and say nothing.
        if (ctx.settings.d("Enable_Auto_Ghabz_with_FR")) out.message = reception::admission::msg::NoReprint;
        return out;
    }
    const report::ReportData data = receiptData(ctx, code);
    bool any = false;
    // The editable receipt is a single page: in this mode neither the small template nor the
    // doctor's copy is considered.
    if (ctx.settings.d("Enable_Auto_Ghabz_with_FR")) {
        any = came_out(run(FullTemplate, data, output, pdfPath));
    } else {
        any = came_out(run(ctx.settings.s("print_ghabz_small") ? SmallTemplate : FullTemplate, data, output, pdfPath));
        if (ctx.settings.s("print_ghabz_pezeshk")) {
            QString doctorPdf = pdfPath;
            if (output == Output::Pdf) doctorPdf.replace(".pdf", "_pezeshk.pdf");
            // run stands left of the || on purpose: with any first, a successful receipt would
            // short-circuit it and the doctor's copy would not be produced.
            any = came_out(run(DoctorTemplate, data, output, doctorPdf)) || any;
        }
    }
    // Counted only when a receipt really came out.
    if (any) {
        // Runs once per call, so a receipt and a doctor's copy together add 1. COALESCE is needed
        // because NULL + 1 would stay NULL in SQL.
        ctx.db.exec("UPDATE morajeat SET tedad_print=COALESCE(tedad_print,0)+1, row_version=row_version+1"
                    " WHERE code_morajeh=?", {code});
        out.printed = true;
    }
    return out;
}

}  // namespace clinic::reception::receipt
