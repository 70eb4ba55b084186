// The book's print commands: each builds its data (PrintForms) and hands the template to
// the report routines, which show, print, design or locate it.
#include "appointments/prints/PrintForms.h"
#include "appointments/book_ui/BookCommands.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/report_ui/TF_Radif_Parvandeh.h"
#include "core/state/AppState.h"

#include <QFileInfo>

namespace clinic::appointments {

namespace {

using namespace prints;

// Two dates travel side by side: workingDate is the program's, from the state, while tarikh is the
// one the book view shows. They can differ, so don't swap them.
PrintSource sourceOf(const AppState& state, const BookView& view) {
    PrintSource s;
    s.listedIds = view.listedIds;
    s.currentId = view.currentId;
    s.workingDate = state.Program_Tarikh;
    s.name_pezeshk = view.name_pezeshk;
    s.tarikh = view.tarikh;
    s.name_week = view.name_week;
    return s;
}

// For the templates with no editing command of their own here: the relative name is resolved and
// handed on without the check that present makes.
void run(const QString& relative, int mode, const report::ReportData& data) {
    report::FR_All_Report_Show_Design(report::templatePath(relative), mode, data);
}

// The book's own editable templates say which file they missed in their own words.
bool present(const QString& path) {
    if (QFileInfo::exists(path)) return true;
    report::host().message(QStringLiteral(" There is no file  :  ") + path);
    return false;
}

// Target needs only the relative name, so it returns before the file is looked for and ignores
// data. showMode counts for the remaining actions except Design, which brings its own mode.
void editable(const QString& relative, TemplateAction a, int showMode, const report::ReportData& data) {
    if (a == TemplateAction::Target) {
        report::targetReport(relative);
        return;
    }
    const QString path = report::templatePath(relative);
    // Checked before the report routine is called, so a missing file ends with present's message
    // and nothing is opened.
    if (!present(path)) return;
    report::FR_All_Report_Show_Design(path, a == TemplateAction::Design ? report::ShowMode::Design : showMode, data);
}

// Asks for the row first, then builds the page for it. The paper decides both the page and whether
// a row without a page is explained to the user.
void cardRow(AppState& state, QWidget* parent, const BookView& view, CardPaper paper) {
    if (view.currentId <= 0) return;
    const int row = report::askCardRow(parent);
    if (const auto page = cardRowPage(*state.db, view.currentId, row, paper)) {
        // No page can have several causes. Only a row inside kFirst to kLast on A5 gets the
        // message that it lies below the sheet; a row outside that range, or any failure on A4,
        // ends silently.
        report::printPositioned(*page);
    } else if (paper == CardPaper::A5 && row >= report::cardrow::kFirst && row <= report::cardrow::kLast) {
        prompting::tell(parent, prints::rowBelowA5Sheet());
    }
}

}  // namespace

void printReceipt(AppState& state, QWidget*, const BookView& view) {
    // An id of 0 or less means no booking is selected, and the command then does nothing.
    if (view.currentId <= 0) return;
    run(templates::Receipt, report::ShowMode::Print, receiptData(*state.db, sourceOf(state, view)));
}

// Skips building the receipt for Target, which reads no data. There is no check of the selection
// here, unlike in printReceipt, so receiptData can be called with a currentId of 0 or less.
void receiptTemplate(AppState& state, QWidget*, const BookView& view, TemplateAction a) {
    const report::ReportData data = a == TemplateAction::Target ? report::ReportData{}
                                                                : receiptData(*state.db, sourceOf(state, view));
    editable(templates::ReceiptTemplate, a, report::ShowMode::Print, data);
}

void printEntryTicket(AppState& state, QWidget*, const BookView& view) {
    if (view.currentId <= 0) return;
    run(templates::EntryTicket, report::ShowMode::Print, entryTicketData(*state.db, sourceOf(state, view)));
}

void printCardRowA5(AppState& state, QWidget* parent, const BookView& view) {
    cardRow(state, parent, view, CardPaper::A5);
}

void printCardRowA4(AppState& state, QWidget* parent, const BookView& view) {
    cardRow(state, parent, view, CardPaper::A4);
}

// This preview and the two after it pass the same bookData and differ only in the template. None
// needs a selected booking, as they print from the whole view.
void previewListA4(AppState& state, QWidget*, const BookView& view) {
    run(templates::ListA4, report::ShowMode::Preview, bookData(*state.db, sourceOf(state, view)));
}

void previewFullList(AppState& state, QWidget*, const BookView& view) {
    run(templates::FullList, report::ShowMode::Preview, bookData(*state.db, sourceOf(state, view)));
}

void previewDoctorDayReceipts(AppState& state, QWidget*, const BookView& view) {
    run(templates::DoctorDay, report::ShowMode::Preview, bookData(*state.db, sourceOf(state, view)));
}

// Template 0 takes the book's own path through editable for every action, and so does Target for
// any n. For example, n=2 with Target only locates the file, while n=2 with Design reaches
// designReport below.
void listTemplate(AppState& state, QWidget*, const BookView& view, int n, TemplateAction a) {
    // Only 0 to 3 name a template; any other number is ignored before the name is looked up.
    if (n < 0 || n > 3) return;
    const QString relative = templates::listTemplate(n);
    if (n == 0 || a == TemplateAction::Target) {
        editable(relative, a, report::ShowMode::Preview,
                 a == TemplateAction::Target ? report::ReportData{} : bookData(*state.db, sourceOf(state, view)));
        return;
    }
    // 1 to 3 go through the main report routines, with their own message for a missing file.
    const report::ReportData data = bookData(*state.db, sourceOf(state, view));
    // Target has already returned above, so whatever is not Design here is a request to show.
    if (a == TemplateAction::Design) report::designReport(relative, data);
    else report::showReport(relative, data);
}

}  // namespace clinic::appointments
