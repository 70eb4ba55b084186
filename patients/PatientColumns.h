#pragma once
// The patient table's columns are the shared records' (records/patient/PatientColumns.h): the
// registry reads and writes them by these names.
#include "records/patient/PatientColumns.h"

namespace clinic::patients {

using Kind = records::patient::Kind;
using Column = records::patient::Column;
using records::patient::column;
using records::patient::columns;
using records::patient::ddl;
using records::patient::FamilKey;
using records::patient::NameKey;
using records::patient::PedarKey;

}  // namespace clinic::patients
