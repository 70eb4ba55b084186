#pragma once
// Admission's appointment command: hands the current visit to the appointment book, which
// then lists that patient's slots and stamps every slot posted while it stays so with the
// visit code. A visit not saved yet (no visit or patient code) hands nothing over.
#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::reception::admission {

QString unknownVisitForAppointment();  // "  کد بیمار و کد مراجعه نامشخص است  "

// Sets Code_Bimar_Entekhabi and Code_Morajeh_Vaght_Dehi; returns the refusal (nothing set)
// when either code is 0.
QString handVisitToAppointments(AppState& state, qint64 code_morajeh, qint64 code_bimar);

}  // namespace clinic::reception::admission
