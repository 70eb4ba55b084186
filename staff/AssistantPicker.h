#pragma once
// The assistant picker's logic: the opening list, the search, this user's ticks and what
// the picker hands back when it closes. The window TForm_Dastyaran is a thin view over these.
#include <QString>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::staff {

namespace assistants {

struct Assistant {
    qint64 code_dastyar = 0;
    QString name_dastyar;
    double darsad = 0;
    qint64 code_takhasos_dastyar = 0;
    bool active = true;
    bool ticked = false;   // this user's tick ("*")
};

// Active assistants, this user's ticked ones first.
std::vector<Assistant> openingList(Database& db, const AppState& state);
// Empty text: every assistant, inactive ones too, ticked first. Otherwise the assistants,
// active or not, whose name contains the text (yeh/kaf forms folded), and the one whose
// code is the text when it is a whole number; by name.
std::vector<Assistant> search(Database& db, const AppState& state, const QString& text);

// Flips this user's tick of the assistant; other users' ticks stay.
void toggleTick(Database& db, const AppState& state, qint64 code_dastyar);

// Closing the picker, whatever closes it: Code_Dastyar_Entekhabi becomes the current row's
// code, 0 with no row.
void closePicker(AppState& state, const Assistant* current);

}  // namespace assistants

}  // namespace clinic::staff
