#pragma once
// An insurer's contract details: at most one row per insurer in bimeha_detail, stored and
// shown (the patient cards print the number, dates and tariff code); nothing computes with
// them. Changes need the settings right AB_Tanzimat.
#include "core/db/Database.h"
#include "patients/prints/MemberLayouts.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::insurance::contractdetails {

enum class FieldKind { Text, Integer, Money };

struct ContractField {
    QString column;
    FieldKind kind;
    int size;          // characters of a text column
    QString caption;   // the label beside its box
};

// The columns a user edits, in the window's order.
const std::vector<ContractField>& contractFields();

// Column -> value as the box shows it ("" for an empty column).
using ContractValues = QHash<QString, QString>;

void createTable(Database& db);

std::optional<ContractValues> readContract(Database& db, qint64 codeBimeh);

// What the registry's membership cards print of these insurers' contracts, in one read: the
// contract in force last when an insurer has several. Registered for the registry as
// hooknames::InsurerContracts.
patients::prints::Contracts cardContracts(Database& db, const QList<qint64>& codesBimeh);
void registerCardContracts();

// A new row's values: contract number "0000", start and end the working date.
ContractValues newContract(const AppState& state);

bool mayChange(const AppState& state);
QString noRightMessage();        // " عدم مجوز "
QString alreadyAddedMessage();   // ". مورد اضافه شده است "

// Each returns an empty text when done, else why nothing was changed. readContract's values
// carry the row's version (rowversion::Column); an edit or a delete names the version read and
// throws StaleRowError when another workstation changed or deleted the row since.
QString insertContract(Database& db, const AppState& state, qint64 codeBimeh, const ContractValues& values);
QString updateContract(Database& db, const AppState& state, qint64 codeBimeh, const ContractValues& values,
                       qint64 asRead);
QString deleteContract(Database& db, const AppState& state, qint64 codeBimeh, qint64 asRead);

}  // namespace clinic::insurance::contractdetails
