#pragma once
// Names of routines that a lower desk calls and a higher one answers (see NamedHooks.h).

namespace clinic::modules::hooknames {

// The visit search this login made last, as a clinic::VisitSearch (core/state/VisitSearch.h:
// conditions with their values and the period's dates; invalid before any search); the
// reception desk answers it.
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

}  // namespace clinic::modules::hooknames
