// Placeholders until the book's prints land.
#include "appointments/ui/BookCommands.h"

namespace clinic::appointments {
// These commands accept the book's calls and return at once, leaving their arguments unused. A
// program may hold only one definition of each, so this unit cannot be linked together with
// another that defines the same functions.
void printReceipt(AppState&, QWidget*, const BookView&) {}
void receiptTemplate(AppState&, QWidget*, const BookView&, TemplateAction) {}
void printEntryTicket(AppState&, QWidget*, const BookView&) {}
void printCardRowA5(AppState&, QWidget*, const BookView&) {}
void printCardRowA4(AppState&, QWidget*, const BookView&) {}
void previewListA4(AppState&, QWidget*, const BookView&) {}
void previewFullList(AppState&, QWidget*, const BookView&) {}
void previewDoctorDayReceipts(AppState&, QWidget*, const BookView&) {}
void listTemplate(AppState&, QWidget*, const BookView&, int, TemplateAction) {}
}  // namespace clinic::appointments
