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

namespace clinic::modules::hooknames {

// The catalogue's names of the service codes in the one argument (a QList<qint64>), as a
// QHash<qint64, QString> (a code without a row is left out); reception answers.
inline constexpr char ServiceNames[] = "Service_Names";

// The slots booked for a patient on each date of the first argument (a QStringList), as a
// QHash<QString, qint64> (a date without one is left out); with the second argument true,
// slots without a time ('00:00') are left out. Reception answers; empty while it is not built.
inline constexpr char BookedSlotsOn[] = "Booked_Slots_On";

// How many queued messages dated between the two arguments (bounds included) the provider
// accepted; the messaging desk answers (0 while it is not built).
inline constexpr char MessagesSentBetween[] = "Messages_Sent_Between";

// The warehouse documents of a kind (first argument) dated between the second and third, in id
// order with their lines in row order, as accounts::vouchers::GoodsDocuments; the warehouse
// answers (none while it is not built).
inline constexpr char GoodsDocumentsBetween[] = "Goods_Documents_Between";

}  // namespace clinic::modules::hooknames

namespace clinic::modules::hooknames {

// The cheques of a positive amount falling due between the two arguments (bounds included),
// by due date, as modules::DueCheques (core/module/DueCheques.h); the accounts answer (none
// while they are not built).
inline constexpr char ChequesDueBetween[] = "Cheques_Due_Between";

}  // namespace clinic::modules::hooknames

namespace clinic::modules::hooknames {

// The appointment slots of a day (first argument) for the reminders, in time order: the
// second argument is messaging::gen::SlotChoice, the third a doctor's code or invalid for
// every doctor; as messaging::gen::DaySlots. Reception answers (none while it is not built).
inline constexpr char DaySlots[] = "Day_Slots";

}  // namespace clinic::modules::hooknames

namespace clinic::modules::hooknames {

// How many rows of a desk beside or above the accounts refer to a party, so that a party in
// use is not deleted: the warehouse's documents by the party's detail code (one argument,
// code_tafzil; the warehouse answers) and the attendance and work rows by the party's code
// (one argument, code_moshtari; the staff desk answers). 0 while the desk is not built.
inline constexpr char PartyWarehouseDocuments[] = "Party_Warehouse_Documents";
inline constexpr char PartyStaffRows[] = "Party_Staff_Rows";

}  // namespace clinic::modules::hooknames

namespace clinic::modules::hooknames {

// The patients' classes and jobs (code lists of the patient form) in code order, as a
// QList<QPair<qint64, QString>> of code and name; the accounts' parties carry the same codes.
// The patients' desk answers (none while it is not built).
inline constexpr char PatientClasses[] = "Patient_Classes";
inline constexpr char PatientJobs[] = "Patient_Jobs";

}  // namespace clinic::modules::hooknames

namespace clinic::modules::hooknames {

// The rows of the codes in the one argument (a QList<qint64>) with their names and accounts,
// as accounts::vouchers::AccountSourceRows, for the accounting vouchers: the goods (the
// warehouse answers) and the services (reception answers). None while the desk is not built.
inline constexpr char GoodsAccounts[] = "Goods_Accounts";
inline constexpr char ServiceAccounts[] = "Service_Accounts";

}  // namespace clinic::modules::hooknames
