#pragma once
// Workbooks of the accounting link: written under Export/Link_Hesabdari of the program
// folder as <prefix><stamp>.xlsx, the folders created when missing.
#include <QString>

namespace clinic {
class DataTable;
}

namespace clinic::accounts::vouchers {

enum class WorkbookKind {
    Plain,   // the core's ordinary workbook export
    Text,    // sheet "List of Data", every cell in the text format
};

// The folder of the accounting link's workbooks (created when missing).
QString voucherWorkbookFolder();

// Writes the rows to a new file and returns it; empty when it could not be written. Two
// writes within one second get files of their own.
QString writeVoucherWorkbook(const DataTable& rows, const QString& prefix, WorkbookKind kind = WorkbookKind::Plain);

}  // namespace clinic::accounts::vouchers
