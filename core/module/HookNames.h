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

// The staff desk's people from the parties register, which the accounts answer
// (core/module/StaffParties.h): every party of kind 1 in the order given (one argument, a
// StaffOrder as int), and the parties of a set of codes of any kind (one argument, the codes).
inline constexpr char StaffParties[] = "Staff_Parties";
inline constexpr char PartiesOfCodes[] = "Parties_Of_Codes";

// The contracts of a set of insurers (one argument, the codes) for the registry's membership
// cards; the insurance desk answers them as patients::prints::Contracts.
inline constexpr char InsurerContracts[] = "Insurer_Contracts";

// The names of a set of services (one argument, the codes) as QHash<qint64, QString> by code;
// reception answers them from its catalogue.
inline constexpr char ServiceNames[] = "Service_Names";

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
// doctor (two arguments: from and to date) as QHash<qint64, Money>.
inline constexpr char LabDeduction[] = "Lab_Deduction";
inline constexpr char LabByDoctor[] = "Lab_By_Doctor";

// The patients with a booking (appointments answer) and with a dental chart row or a
// treatment-plan line (dentistry answers) dated between two dates (two arguments: from and
// to), each once as QList<qint64>; the registry's camera import takes them among the patients
// seen. Empty while the desk is not built.
inline constexpr char PatientsBookedBetween[] = "Patients_Booked_Between";
inline constexpr char PatientsChartedBetween[] = "Patients_Charted_Between";

}  // namespace clinic::modules::hooknames
