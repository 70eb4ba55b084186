#pragma once
// Which columns of which tables hold a patient's code (bimaran.code_bimar). When a patient's
// code changes every such column follows it, and a patient is not deleted while any of them
// still holds the code. The patient file is the registry's, but most tables that hold a
// patient's code belong to desks above it: each desk adds the lines of its own tables when
// its module registers, so a desk that starts to store a patient's code adds its line where
// it makes the table (a test over a new database's whole schema fails on a column no desk
// listed).
#include <QString>
#include <vector>

namespace clinic::patientcodes {

struct PatientCodeColumn {
    QString table;
    QString column;
};

// Every desk's lines in the order the desks registered them.
const std::vector<PatientCodeColumn>& patientCodeColumns();
// A desk's lines; a line already listed is kept once (the desks may register again).
void addPatientCodeColumns(const std::vector<PatientCodeColumn>& columns);

}  // namespace clinic::patientcodes
