#pragma once
// The grouped summaries the reception templates read, each under its published data-set
// name: one statement over the visit lines of the last search's filter, grouped on one
// column, with its lookup names joined and every amount summed exactly. The search's
// filter is only read: each summary binds its values afresh.
#include "core/export/DataTable.h"
#include "reception/search/ReportFilter.h"

namespace clinic {
class Database;
}

namespace clinic::reception::reporttemplates {

enum class Summary {
    Darman,          // FR_DB_Morajeat_Sarjam_Darman
    CodeErtebat,     // DB_SarJame_Code_Ertebat
    Bimeh,           // DB_S_Bimeh
    Tarikh,          // morajeat_Sarjame_be_tafkik_tarikh
    Bakhsh,          // SarJame_Be_Tafkik_Bakhsh
    Pezeshk,         // SarJame_Be_Tafkik_Pezeshk
    User,            // SarJame_Be_Tafkik_user
    Bimar,           // SarJame_Be_Tafkik_Bimar
    TabaghehDarman,  // SarJam_tabagheh_darman
    Dastyar,         // DB_SarJame_Dastyar
};

QString dataSetName(Summary s);
// statement, when given, receives the statement's text (the debug switch keeps it).
DataTable summary(Database& db, const Conditions& filter, Summary s, QString* statement = nullptr);

// DB_Karkerd_pezeshk: each doctor's paid and insured amounts and discounts with the
// doctor's percentages; s_labratvar 0.
DataTable doctorsWorkShare(Database& db, const Conditions& filter);
// The same with s_labratvar, each doctor's charges of the finished, invoiced and posted
// dental-laboratory orders delivered (taikh_tahvil) from `from` to `to` (0 without
// dentistry): the summary of doctors (row 17) and its desktop copy.
DataTable doctorsWorkShareWithLab(Database& db, const Conditions& filter, const QString& from, const QString& to);

// DB_Tarikh_Shift: the dates of the period on which the user (or assistant) has visit lines,
// with 1 in sh1..sh4 for each shift worked that day. Built in memory, no shared work table.
enum class ShiftPerson { User, Dastyar };
DataTable shiftTable(Database& db, const QString& from, const QString& to, ShiftPerson who, qint64 code);

// The payment kinds of the filter's lines in code order: code_pay, Name_Pay, tedad, s_r_bes.
DataTable paymentKinds(Database& db, const Conditions& filter);

}  // namespace clinic::reception::reporttemplates
