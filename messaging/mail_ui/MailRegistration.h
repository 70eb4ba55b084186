#pragma once
// The mail desk's entries: the composer window "TMailerForm", the "Backup_Email" menu
// command, and the routines the scheduler and the closing call by name
// ("Ersal_Email_Gozaresh_Roz", "Backup_Email_Support").
namespace clinic::messaging::mail {
void registerMail();
}
