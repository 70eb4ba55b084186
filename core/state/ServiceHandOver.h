#pragma once
// What the service picker and the service catalogue's windows hand each other through the
// login state (the service code itself is AppState::Code_Darman_Entekhabi). 0 / empty means
// nothing was chosen.
#include <QString>

namespace clinic {

struct ServiceHandOver {
    // Handed in to the service picker: the name to search.
    QString Name_Darman_Jostejo;
    // The chosen service's name, link code, category and "not insured" flag.
    QString Name_Darman_Entekhabi;
    QString Code_Ertebat_Entekhabi;
    qint64 Tabagheh_Darman_Entekhabi = 0;
    bool Not_Bimeh_Entekhabi = false;
};

}  // namespace clinic
