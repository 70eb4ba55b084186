#pragma once
namespace clinic::messaging::sms {
// Registers the senders and the provider's online and credit calls as named hooks, so the
// scheduler and the main window reach them by routine name:
//   "Auto_Sened_SMS"               [tarikh, saat, code_babat]   -> rows sent
//   "Sened_All_SMS_IN_Condition"   [tarikh, saat]               -> rows sent
//   "Sened_Top_SMS_Babat"          [code_babat, count]          -> rows sent
//   "Auto_Sened_SMS_Emroz"         [code_babat]                 -> rows sent
//   each top-five and heading sender (namedSenders())  []      -> rows sent
//   "SMS_IsOnline"                 []                           -> bool
//   "SMS_Credit"                   []                           -> qint64 credit (0 unknown)
// All work on the state's main connection.
void registerSenderHooks();
}  // namespace clinic::messaging::sms
