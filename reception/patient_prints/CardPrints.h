#pragma once
// Prints of the current visit line on the patient's pre-printed paper record card, at the
// row the receptionist names in the row prompt.
#include "core/export/DataTable.h"
#include "core/money/Money.h"
#include "core/report/PositionedPage.h"
#include "reception/admission/DeskMenu.h"

#include <functional>

namespace clinic::reception::patientprints {

// The row prompt: the row given, -1 when it was closed without one.
using RowAsk = std::function<int()>;

// One card row (rows 0 to 27 of the A4 card): its number, date, service, description,
// payable, paid and balance of the line. Any other row prints nothing.
report::PositionedPage cardRowPage(const DataTable& line, int row);
void printCardRow(admission::DeskView& v, const RowAsk& askRow);

// The five lines of the line's group on the card with eight places: date, patient, insurer,
// department and dentist; service; description; amounts; shift, user, payment, receipt and
// the patient's whole balance.
QStringList cardGroupLines(const DataTable& line, const Money& patientBalance);
inline constexpr int kGroupPlaces = 8;
// The group at place `row` (1 to 8), with the printing time; any other row gives an empty page.
report::PositionedPage cardGroupPage(const QStringList& lines, int row);
// Refuses a line being typed; a row of the card (0 to 27) prints, an empty page outside the
// eight places; a row the card does not have is refused with a message.
void printCardGroup(admission::DeskView& v, const RowAsk& askRow);

// "  رديف چاپ نامعتبر مي باشد "
QString invalidRowMessage();

}  // namespace clinic::reception::patientprints
