#pragma once
// Puts the grouped summaries in the admission window's "سرجمع QR" menu and the departments'
// work of a day in its receipts menu.
namespace clinic::reception::summaries {
void registerSummaries();
}
