#pragma once
namespace clinic::messaging::gen {
// Registers every generator under its routine name, so the scheduler, the reception, the
// patient registry, caller identification and the queue list reach it by name:
//   list_bimaran_send_tarikh_tavalod       [date]
//   list_bimaran_send_Morajeh_Diroz        []
//   list_bimaran_send_Yadavari_Dorei       [last-visit date]
//   list_bimaran_send_Nazarsanji           [visit date]
//   list_bimaran_send_Bedehi               [date, least debt]
//   Add_List_Auto_SMS_Tashkil_Parvandeh    [patient code]
//   Add_List_Auto_SMS_CallerID             [patient code, text, number]
//   list_bimaran_send_Bedehi_Chand_Mahe    [from, to, least debt]  -> {found, queued, countText}
//   list_bimaran_send_Moayeneh_Dorei       [from, to]              -> {found, queued, countText}
//   list_bimaran_send_Darman_Not_Finished  [from, to]              -> {found, queued, countText}
//   Code_Bimar_With_Mobile                 [mobile]                -> patient code
//   list_bimaran_send_vaght_dehi_Emoz, list_bimaran_send_vaght_dehi_Farda,
//   list_bimaran_send_Vaght_Cancel, list_pezeshkan_send_vaght_bimaran,
//   List_Pezeshkan_Daray_Vaght_Farda       [date]
//   Add_List_Auto_SMS_List_Vaght_Pezeshk   [date, doctor]
//   Add_List_Auto_SMS_Payment              [r_bes, visit, patient, doctor]
//   Add_List_Auto_SMS_Payan_Shift, Add_List_Auto_SMS_Payan_Roz,
//   Add_List_Auto_SMS_Daramad_Roz, Add_List_Auto_SMS_Karkerd_Pezeshkan  []
//   Add_List_Auto_SMS_Sarresid_Cheque      [date]
// Each works on the state's main connection and the program clock, and answers the rows
// queued unless said otherwise.
void registerGenerators();
}  // namespace clinic::messaging::gen
