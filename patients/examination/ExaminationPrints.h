#pragma once
// The examination window's prints: three editable templates that read the measurement rows
// (DB_Examination), the questionnaire rows (DB_ExaminationDetail) and the patient's name.
#include "core/report/ReportData.h"

class QWidget;

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace examination {
class ExaminationRows;

// The template of print n (1 to 3), by its path under reports/.
QString examinationTemplate(int n);
// Said instead of a print when the patient has no measurement row.
QString noRowsMessage();

// The data of the templates. Each questionnaire row also carries `questions`: one item per
// question with its `number`, `caption` and `answer` (the ticked boxes' captions and the
// texts typed, joined), so a template need not name every box.
report::ReportData examinationData(Database& db, const ExaminationRows& measurements,
                                   const ExaminationRows& questionnaires);

// Shows (report::ShowMode::Preview) or designs (ShowMode::Design) the template file; with no
// measurement row it says so instead. False when nothing was shown.
bool Print_Examination(Database& db, const AppState& state, const ExaminationRows& measurements,
                       const ExaminationRows& questionnaires, const QString& file, int mode,
                       QWidget* parent = nullptr);

}  // namespace examination

}  // namespace clinic::patients
