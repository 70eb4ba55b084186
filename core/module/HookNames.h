#pragma once
// Names of routines that a lower desk calls and a higher one answers (see NamedHooks.h).

namespace clinic::modules::hooknames {

// The visit search this login made last, as the plain map {where, params, from, to} that the
// statement lists accept (invalid before any search); the reception desk answers it.
inline constexpr char LastVisitSearch[] = "Last_Visit_Search";

// Whether the manager's summary of a date (the one argument) went out already; the mail desk
// answers it from its own record (false while no mail desk is built).
inline constexpr char DailyEmailSent[] = "Daily_Email_Sent";

// The alarms after login: how many goods reached their reorder level (the warehouse answers),
// how many cheques fall due on a date (the one argument; the accounts answer) and how many
// dental laboratory orders have their alarm on a date (dentistry answers). 0 while the desk
// is not built.
inline constexpr char GoodsAtReorderLevel[] = "Goods_At_Reorder_Level";
inline constexpr char ChequesDueOn[] = "Cheques_Due_On";
inline constexpr char LabOrdersAlarmedOn[] = "Lab_Orders_Alarmed_On";

// The counters after login: how many visit lines paid money back (a negative payment) dated
// between two dates (the two arguments, both included); the shared records answer it (0 while
// they are not built).
inline constexpr char NegativePaymentsBetween[] = "Negative_Payments_Between";

// The latest date of the data after login, each answered by the desk that owns the rows
// (empty while that desk is not built): the visit lines and patients' files (the shared
// records), the image bank's pictures (the patients' desk), the hospital bills (insurance).
inline constexpr char LatestRecordsDate[] = "Latest_Records_Date";
inline constexpr char LatestPictureDate[] = "Latest_Picture_Date";
inline constexpr char LatestHospitalBillDate[] = "Latest_Hospital_Bill_Date";

}  // namespace clinic::modules::hooknames
