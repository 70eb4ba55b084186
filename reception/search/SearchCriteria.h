#pragma once
// What the visit search window holds: single choices as codes (0 = not chosen), the boxes
// as typed, the ticks and the several-choice code lists. Plain values; the filter builder
// reads them, checks the number boxes and turns them into bound conditions.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace clinic::reception::search {

struct TextRange {
    QString from, to;
};

struct SearchCriteria {
    // Dates ("yyyy/mm/dd"), on tarikh_noskheh when byPrescriptionDate, else on tarikh.
    TextRange dates;
    bool byPrescriptionDate = false;
    TextRange visitCodes;

    // Single choices from the lookups and pickers.
    qint64 code_bimar = 0, code_bimeh = 0, code_bakhsh = 0, code_darman = 0, code_pezeshk = 0, code_dastyar = 0,
           code_mokammel = 0, code_yaraneh = 0, code_user = 0, code_sandogh = 0, code_shift = 0, code_pay = 0,
           code_moaref = 0, code_gens = 0, code_nesbat = 0, code_mahale_khedmat = 0, code_tabagheh = 0,
           code_job = 0, code_bimari = 0, code_hadese = 0, code_natije_morajeh = 0, code_ranandeh = 0;
    // The names shown beside the chosen codes, for the report headings (by the code's column).
    QHash<QString, QString> names;

    // Several choices: in force when not empty, and then they replace the single choice.
    QList<qint64> bimehList, bakhshList, pezeshkList;
    QStringList ertebatList;

    // Free boxes, as typed.
    QString code_shobeh, code_tabagheh_darman, sharh_darman, code_sharh_darman, code_ertebat, sh_kargozini,
        code_daro, code_noa_khedmat, code_takhasos, multiShift;

    // Ticks.
    bool notFinished = false, finished = false;
    bool hideRefunds = false, onlyRefunds = false;
    bool karBargashti = false, karKhob = false, karBad = false, karErjaei = false;
    bool elateHadese = false, elateBimari = false;
    bool bedSettled = false, bimehSettled = false;
    // The two stored switches of settinga.
    bool adamMohasebeDarKarkerd = false, adamNamayeshSandoghDarKarkerd = false;

    // Amount and count ranges, as typed.
    TextRange r_bed, r_bes, r_takhfif, r_mabeh, r_mokammel, r_yaraneh, r_bimeh, orzhans;
    // Creation and edit moments, "yyyy/mm/dd HH:mm" (Solar Hijri date, workstation clock).
    TextRange insertTime, editTime;

    // Report parameters only.
    TextRange serviceCount;
    QString paidPercent;
    bool byPatient = false;            // "ترتيب نمايش بيمار"
    bool updateDayDebts = false;       // "بروز رسانی بدهی روز بیماران"
};

}  // namespace clinic::reception::search
