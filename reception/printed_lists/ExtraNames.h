#pragma once
// Names a printed list shows beyond the window's own lookups (workplace, relation, accident,
// outcome, the insured person of the patient): read for the listed codes only, one statement
// per lookup, and added as columns. A lookup table this database lacks gives empty names.
#include "core/export/DataTable.h"

namespace clinic::reception::printedlists {

struct NameSource {
    const char* codeField;    // the listed rows' code
    const char* table;        // the lookup table
    const char* key;          // its key
    const char* nameField;    // its column, added to the rows under the same name
};

inline const NameSource MahaleKhedmat{"code_mahale_khedmat", "mahale_khedmat", "code_mahale_khedmat", "name_mahale_khedmat"};
inline const NameSource Nesbat{"code_nesbat", "nesbat", "code_nesbat", "name_nesbat"};
inline const NameSource Hadese{"code_hadese", "hadese", "code_hadese", "name_hadese"};
inline const NameSource Natije{"code_natije_morajeh", "natije_morajeh", "code_natije_morajeh", "name_natije_morajeh"};
inline const NameSource InsuredPerson{"code_bimar", "bimaran", "code_bimar", "name_bimeh_shodeh_asli"};

DataTable withNames(Database& db, const DataTable& rows, const QList<NameSource>& sources);

}  // namespace clinic::reception::printedlists
