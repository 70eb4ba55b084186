#pragma once
// The printed list of letters ("ليست نامه ها"): A4 portrait, the letters in the order the
// window shows them, with the printing date and time, page numbers and the count.
#include "core/report/ReportRenderer.h"
#include "patients/letters/LetterBook.h"

namespace clinic::patients::letters {

report::Rendered letterListReport(const std::vector<Letter>& letters);
// Shows the list in the print preview.
void previewLetterList(const std::vector<Letter>& letters);

}  // namespace clinic::patients::letters
