#pragma once
// What a click on a chart cell does, as one rule table the window follows: the header tooth
// pick with a treatment kind, a row's check box, a row's tooth mark (done confirmation, or
// in Children mode the primary-tooth letter) and the scaling label of row 0.
#include "dental/chart/ChartStore.h"

#include <QString>
#include <functional>

namespace clinic::dental::chart {

enum class CellEvent {
    HeaderPick,     // a header tooth label, then a kind chosen in the kinds list
    BoxClick,       // the user clicks the cell's check box (also row 0's scaling box)
    MarkClick,      // the cell's tooth mark in rows 1 to 6
    ScalingClick,   // row 0's scaling label
};

// What the window knows when the event comes.
struct CellContext {
    bool chartLoaded = true;      // a note row is loaded
    bool rowEditable = true;      // the row's `editable` (false after the permanent record)
    bool openForEditing = true;   // the row's controls may change it
    bool pickAllowed = true;      // new chart in this window, edit-any right, or own chart with edit right
    bool childrenMode = false;
    bool doneRight = true;        // ab_Done_tarhe_darman
    int kind = 0;                 // the kind chosen for a header pick (0: none)
    QString rowName;              // the row's treatment name, for the done question
};

struct CellState {
    Cell cell = Cell::NotPlanned;
    bool primary = false;
};

struct CellOutcome {
    CellState state;              // the cell afterwards
    bool store = false;           // the row is stored at once
    bool pending = false;         // the row changed; stored at its next store
    QString doneEntry;            // appended to the done teeth ("16" or "جرمگیری"); empty: none
    QString message;              // shown to the user; empty: none
};

// `ask` puts a Yes/No question and returns true for Yes; it is called only for a done
// confirmation. `row` is 0 for the scaling label and box, 1..6 otherwise.
CellOutcome applyCellEvent(CellEvent event, int tooth, const CellContext& ctx, const CellState& now,
                           const std::function<bool(const QString&)>& ask);

// The done question of a tooth: the row's name, the tooth in brackets, " انجام شد ؟ ".
QString doneQuestion(const QString& rowName, int tooth);
QString scalingQuestion();
QString noChartMessage();
inline const QString ScalingEntry = QStringLiteral("جرمگیری");

// Whether the header pick's kind names a row it may plan (kinds 1 to 6).
inline bool isPlanRow(int kind) { return kind >= 1 && kind <= 6; }

}  // namespace clinic::dental::chart
