#pragma once
// What the reception desk's pickers and windows hand each other through the program state.
// 0 / empty means nothing was chosen.
#include <QString>
#include <QVariant>

namespace clinic {

struct ReceptionHandOver {
    qint64 Code_Bakhsh_Entekhabi = 0;    // the department chosen or to position on
    qint64 Code_Dastyar_Jari = 0;        // the assistant the service picker offers next
    qint64 Code_Pezeshk_Jari = 0;        // the doctor the service picker offers next
    QString Name_Bakhsh_Entekhabi;
    QString Name_Bimeh_Entekhabi;
    QString Name_Dastyar_Entekhabi;
    bool Paziresh_Line_Editing = false;  // the admission line is being typed into
    // The desk's current patient was identified by his whole card number.
    bool Person_authenticate_with_Card = false;
    // The last visit search of this login (a reception search filter; invalid: none yet).
    QVariant Report_Filter;
};

}  // namespace clinic
