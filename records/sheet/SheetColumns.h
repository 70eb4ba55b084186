#pragma once
// Columns of the prescription sheets (noskhehha) that desks other than the sheets' own read.

namespace clinic::records::sheet {

// A sheet that counts in its patient's balance as one amount (the pharmacy's sheets, and
// those with a payment line) rather than line by line.
inline constexpr const char* kWholeSheet = "mandeh_ba_noskheh";

}  // namespace clinic::records::sheet
