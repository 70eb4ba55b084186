#pragma once
// The tariff window's scripts: the listed tariff rows written as INSERT statements for
// another database (with new codes counted from a start code, or with their own codes and
// payers), or as UPDATE statements that carry their prices to the rows of one insurer and
// department sharing their link code. Plain functions: the window passes its listed codes
// in the list's order and the texts of its boxes.
#include "core/db/Database.h"
#include "reception/scripts/SqlScript.h"

#include <functional>
#include <optional>
#include <vector>

namespace clinic::reception::scripts {

// The texts of the page's three boxes, and the names chosen in the window's filter (for the
// file names; empty when none is chosen).
struct TariffScriptInputs {
    QString insurer;      // E_Def_Code_Bimeh
    QString department;   // E_Def_Code_Bakhsh
    QString startCode;    // E_Start_Code_Darman
    QString insurerName, departmentName, categoryName;
};

// A script and the names of its two files (the export copy and the root-folder copy).
struct NamedScript {
    ScriptText text;
    QString exportName, copyName;
};

// The message when a box the script needs is blank or not a whole number.
QString missingDefaultsMessage();

// The tariff rows of these codes, in the order given (codes that no longer exist are left out).
Rows listedServices(Database& db, const std::vector<qint64>& codes);

// INSERT statements giving the rows the codes start + 1, start + 2, ... in their order, and
// the insurer and department of the boxes. No rows: nothing. Blank or bad boxes: InputError.
std::optional<NamedScript> insertWithNewCodes(const Rows& rows, const TariffScriptInputs& in);
// INSERT statements keeping each row's own code, insurer and department.
std::optional<NamedScript> insertWithOwnCodes(const Rows& rows, const TariffScriptInputs& in);
// UPDATE statements for the rows whose link code is longer than two characters, matched by
// link code within the insurer and department of the boxes (which must be whole numbers).
std::optional<NamedScript> updatePrices(const Rows& rows, const TariffScriptInputs& in);

}  // namespace clinic::reception::scripts

namespace clinic::reception::scripts {

enum class TariffScriptKind { NewCodes, OwnCodes, UpdatePrices };

// The tariff window's command for one kind over its listed codes: the notices, the check of
// the boxes, the question (ask; false stops), both files, then the folder of the copy opened
// (INSERT) or each path named (UPDATE). Gives the paths written (none when stopped).
QStringList writeTariffScript(Database& db, TariffScriptKind kind, const std::vector<qint64>& listed,
                              const TariffScriptInputs& in, const std::function<bool(const QString&)>& ask);

}  // namespace clinic::reception::scripts
