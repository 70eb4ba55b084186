#pragma once
// Inpatient episodes: a new episode's defaults, its save, the newest episodes for the list,
// and its delete together with its service lines. The rights are checked here, the questions
// asked through the caller's prompts, so that the window stays a view.
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "reception/admission/DeskContext.h"
#include "reception/credits/CreditLine.h"

#include <QVariantHash>
#include <map>

namespace clinic::insurance::inpatient {

// Yes/No questions and messages (the window shows boxes; tests answer them).
using Prompts = reception::credits::Prompts;

// The columns of an episode that the window edits and saves.
const QStringList& episodeColumns();

// An episode as the window holds it: column values by lower-case name; code 0 until stored.
struct Episode {
    QVariantHash values;
    qint64 code() const { return values.value("code_bastari").toLongLong(); }
    qint64 integer(const char* c) const { return values.value(c).toLongLong(); }
    QString text(const char* c) const { return values.value(c).toString(); }
    void set(const char* c, const QVariant& v) { values.insert(QString::fromLatin1(c), v); }
};

// Add_Bastari: asks, checks the right, and returns the new (unsaved) episode with main
// insurer 10, subsidy provider 1, supplementary insurer 1, ward 1, the working date and the
// creating user; nothing when refused or declined.
std::optional<Episode> newEpisode(const AppState& state, const Prompts& p);

// Save_Bastari after the Yes: inserts a new episode (its code is set) or writes the edited
// columns of a stored one under the row_version it was loaded with (StaleRowError when
// another workstation saved or deleted it since; the episode's version moves on otherwise).
void saveEpisode(Database& db, Episode& e);

// Edit_Bastari before the Yes: the refusal, or empty.
QString editRefusal(const AppState& state);

// One stored episode (empty values when there is none).
Episode loadEpisode(Database& db, qint64 code);

// The newest 100 episodes, newest first, with the names the list shows (name_bimar,
// name_pezeshk_moshaver, name_pezeshk_moaref, name_bimeh, name_yaraneh, name_mokammel).
Rows recentEpisodes(Database& db);
inline constexpr int kListLimit = 100;

// The service lines of an episode as a desk showed them: code_morajeh -> row_version.
using ShownLines = std::map<qint64, qint64>;
ShownLines shownLines(const Rows& lines);

// Delete_Bastari: checks the right, asks, then removes every service line of the episode
// (through the visit desk's delete: audit row and balance copies), their unit amounts and
// the episode row, in one transaction. False when refused or declined. The episode as shown
// with the lines shown: when another workstation saved the episode or added, changed or
// deleted one of its lines since, StaleRowError is thrown and nothing is removed.
bool deleteEpisode(reception::admission::DeskContext& ctx, const Episode& shown, const ShownLines& lines, const Prompts& p);

}  // namespace clinic::insurance::inpatient
