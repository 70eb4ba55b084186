#pragma once
// The migration steps of the shared records: the patient table bimaran, the prescription
// sheets noskhehha and the visit lines morajeat, with every column and index a desk adds.
#include "core/db/Database.h"

namespace clinic::records::tables {

// bimaran
void birthdayIndex(Database& db);            // the key, the birth date and the birthday run's index
void phoneKeyColumns(Database& db);          // phone numbers and their digits keys, indexed
void patientTable(Database& db);             // every column of the registry, its indexes and search keys
void searchIndexes(Database& db);            // substring search: FTS5 trigram (SQLite) / pg_trgm (PostgreSQL)
void patientIndexes(Database& db);           // row version, registration time, birth day, imaging transfer
void admissionPatientColumns(Database& db);  // the columns admission reads

// noskhehha
void wholeSheetColumns(Database& db);        // the amounts a patient's balance reads
void pharmacySheetColumns(Database& db);     // the pharmacy's sheet and its payment line
void admissionSheetColumns(Database& db);    // the header admission keeps in step with its line
void claimSheetColumns(Database& db);        // what the insurers' claim files write
void sheetColumns(Database& db);             // every other column of sheets and laboratory orders
void wholeSheetIndex(Database& db);          // the sheets that keep their patient's money on themselves
void orderColumns(Database& db);             // the laboratory's typed amounts, unique turns and look-ups

// morajeat
void pendingIssueColumns(Database& db);      // the goods issue of consumption lines
void visitTable(Database& db);               // every column of the visit lines and admission's indexes
void visitIndexes(Database& db);             // the desks' lists, settlements and returns
void insurerLineColumns(Database& db);       // claim files, ceilings, inpatient episodes, referrals
void sheetPaymentChanges(Database& db);      // the refunds and later payments of a sheet's payment
void emptyMonths(Database& db);              // the month of lines saved without it, from their date

}  // namespace clinic::records::tables
