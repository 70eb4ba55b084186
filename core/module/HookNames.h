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

// Starts listening for the card terminals' answers, and called again listens for the
// terminal rows added since; the accounts desk answers.
inline constexpr char StartTerminalAnswers[] = "Start_Terminal_Answers";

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

namespace clinic::modules::hooknames {

// The staff desk's people from the parties register, which the accounts answer
// (core/module/StaffParties.h): every party of kind 1 in the order given (one argument, a
// StaffOrder as int), and the parties of a set of codes of any kind (one argument, the codes).
inline constexpr char StaffParties[] = "Staff_Parties";
inline constexpr char PartiesOfCodes[] = "Parties_Of_Codes";

// The contracts of a set of insurers (one argument, the codes) for the registry's membership
// cards; the insurance desk answers them as patients::prints::Contracts.
inline constexpr char InsurerContracts[] = "Insurer_Contracts";

// The warehouse's goods register for the desks below it: the active goods marked as drugs as
// patients::medication::Drugs in name order (no argument), and the names of a set of goods
// among the active ones as QHash<qint64, QString> by code (one argument, the codes).
inline constexpr char ActiveDrugs[] = "Active_Drugs";
inline constexpr char ActiveGoodsNames[] = "Active_Goods_Names";

// The tariff window's command that copies its drug rows into the goods register (three
// arguments: the window as QObject*, the rows as reception::goodsissue::DrugRows and the chosen
// GoodsClass); the warehouse explains, asks, copies and says how many went.
inline constexpr char CopyDrugsToGoods[] = "Copy_Drugs_To_Goods";

// The dental laboratory's charges that reception's work shares deduct; dentistry answers
// them: a person's (four arguments: doctor, assistant, from and to date) as Money, and per
// doctor (from and to date, and true to read the delivery date instead of the alarm date)
// as QHash<qint64, Money>.
inline constexpr char LabDeduction[] = "Lab_Deduction";
inline constexpr char LabByDoctor[] = "Lab_By_Doctor";

// The patients with a booking (appointments answer) and with a dental chart row or a
// treatment-plan line (dentistry answers) dated between two dates (two arguments: from and
// to), each once as QList<qint64>; the registry's camera import takes them among the patients
// seen. Empty while the desk is not built.
inline constexpr char PatientsBookedBetween[] = "Patients_Booked_Between";
inline constexpr char PatientsChartedBetween[] = "Patients_Charted_Between";

}  // namespace clinic::modules::hooknames
