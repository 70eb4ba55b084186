#pragma once
// The record page's balance box: entering it refreshes the patient's balance by the one
// balance rule. A browsed patient's figure is stored at once; a row under add or edit keeps
// it in its form until the save writes the row.
#include "core/money/Money.h"
#include <QtGlobal>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace entry {

// Stores bimaran.bedehi of a saved patient (code other than 0) and returns it.
Money writeBalance(Database& db, qint64 code_bimar);

}  // namespace entry

}  // namespace clinic::patients
