#pragma once
// Writing a package voucher to a workbook under Export/Link_Hesabdari of the program
// folder, as the packages import it: only a list of more than two rows is written (the
// packages take nothing from a header and a single line).
#include "core/export/DataTable.h"

#include <QString>

namespace clinic::books {

struct WorkbookResult {
    enum Outcome { Written, TooFewRows, Failed } outcome = TooFewRows;
    QString file;     // the written file
    QString folder;   // Export/Link_Hesabdari
};

// Writes the table to <folder>/<namePrefix><stamp>.xlsx.
WorkbookResult writeBookWorkbook(const DataTable& table, const QString& namePrefix);

// The workbook outcome as the window shows it: the folder opened on success, a message
// when the file could not be written, nothing when there was too little to write.
void showWorkbookResult(const WorkbookResult& result);

}  // namespace clinic::books
