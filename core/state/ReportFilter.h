#pragma once
// The one shared filter record of the report windows: the values a user typed or picked,
// typed. Several-choice fields hold lists of codes (never SQL text); each report binds
// them as values. Names follow the fields of the report windows.
#include <QList>
#include <QString>
#include <QStringList>

namespace clinic {

struct ReportFilter {
    QString fday, tday;       // "yyyy/mm/dd"
    QString ftime, ttime;     // workstation date-time text, may be empty
    // Single codes: 0 = not chosen.
    qint64 code_user = 0, code_shift = 0, code_shobeh = 0, code_pay = 0, code_bimeh = 0,
           code_bakhsh = 0, code_pezeshk = 0, code_dastyar = 0, code_darman = 0, code_bimar = 0,
           code_ranandeh = 0, code_yaraneh = 0, code_mokammel = 0;
    QString sh_kargozini;     // personnel number
    QString code_ertebat;     // link code
    // Several choices: the picked codes, and their names for the captions.
    QList<qint64> code_shift_list, code_bimeh_list, code_bakhsh_list, code_pezeshk_list;
    QStringList name_shift_list, name_bimeh_list, name_bakhsh_list, name_pezeshk_list;
    bool open = false;        // set up after the first showing

    // Active_CDS_Filter_Lookup_Combo_Box: a fresh record with both dates on the working date.
    void reset(const QString& workingDate) {
        *this = ReportFilter{};
        fday = tday = workingDate;
        open = true;
    }
    // The launcher empties the several-choice fields each time it is shown.
    void clearLists() {
        code_shift_list.clear(); code_bimeh_list.clear(); code_bakhsh_list.clear(); code_pezeshk_list.clear();
        name_shift_list.clear(); name_bimeh_list.clear(); name_bakhsh_list.clear(); name_pezeshk_list.clear();
    }
};

}  // namespace clinic
