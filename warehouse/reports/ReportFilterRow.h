#pragma once
// The one set of filters of the warehouse reports window, and the 19 named texts every
// warehouse report receives from it, in the order they are set.
#include "core/procedures/Procedures.h"
#include <QString>

namespace clinic::warehouse {

struct ReportFilterRow {
    QString from_tarikh, to_tarikh;
    qint64 code_kala = 0, code_anbar = 0;
    QString code_tafzil;
    qint64 code_goroh_kala = 0, code_tabagheh_kala = 0, code_pa = 0, code_pb = 0;
    QString code_noa_kala;   // typed in a box; must be a whole number when filled
    QString onvan, address;
    QString from_exp_tarikh, to_exp_tarikh, from_time, to_time;
    // Names shown beside the codes (and printed with the filters).
    QString name_kala, Name_Anbar, Name_Moshtari, name_goroh, name_tabagheh, name_pa, name_pb, name_noa_kala;
};

// The movement type group: its item number goes as is (0 all, 1 in, 2 out, 3 opening).
enum class MovementType { All = 0, In = 1, Out = 2, Opening = 3 };

// A new filter row: both dates the working date, everything else empty.
ReportFilterRow freshFilterRow(const QString& workingDate);

// The parameter names in the order they are set.
const QStringList& reportArgumentNames();
// Codes of 0 go as empty text, as an empty box would.
procedures::Params reportArguments(const ReportFilterRow& f, MovementType movement);

// The trace of a call: "EXEC name @from_tarikh='...', ..." (apostrophes doubled).
QString execText(const QString& spName, const procedures::Params& args);

}  // namespace clinic::warehouse
