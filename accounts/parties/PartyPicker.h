#pragma once
// How a desk takes a party from the party picker (TF_Moshtari_Kholase): a modal search over
// the parties with a quick add. The picker leaves its choice in the program's hand-back
// values whichever way it closes: Code_Moshtari_Entekhabi (AppState), and
// Code_Tafzil_Entekhabi / Name_Moshtari_Entekhabi (AppState::accounts); nothing chosen is
// code 0 and empty texts. Its inputs are Moshtari_Jostejo (AppState::accounts: a name or bar code to
// search at once) and Code_Moshtari_Entekhabi (a party to show when there is no search text).
#include <QString>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::accounts::parties {

inline const QString PickerWindow = QStringLiteral("TF_Moshtari_Kholase");

struct PartyChoice {
    qint64 code_moshtari = 0;    // 0: nothing chosen
    QString code_tafzil;
    QString name_moshtari;
    bool chosen() const { return code_moshtari > 0; }
};

// Opens the picker modally with the given inputs (search text first; else the party
// `preselect` shown; both empty: an empty list) and returns what it handed back. The
// picker is reached by its window name, so a test may stand in for it with
// modules::setHook(PickerWindow, ...) writing the hand-backs through handBack().
PartyChoice pickParty(AppState& state, QWidget* parent, const QString& search = {}, qint64 preselect = 0);

// What the picker (or the parties register) last handed back.
PartyChoice handedBack(const AppState& state);
// Writes the three hand-back values (a choice with code 0 clears them).
void handBack(AppState& state, const PartyChoice& choice);

}  // namespace clinic::accounts::parties
