#include "dental/chart/ChartCells.h"

namespace clinic::dental::chart {

QString doneQuestion(const QString& rowName, int tooth) {
    return rowName + QStringLiteral(" دندان شماره  ") + QStringLiteral(" [%1]  ").arg(tooth)
        + QStringLiteral(" انجام شد ؟ ");
}

QString scalingQuestion() { return QStringLiteral(" آیا جرمگیری انجام شده ؟ "); }
QString noChartMessage() { return QStringLiteral("  لطفا ابتدا طرح  درمان ایجاد شود  "); }

CellOutcome applyCellEvent(CellEvent event, int tooth, const CellContext& ctx, const CellState& now,
                           const std::function<bool(const QString&)>& ask) {
    CellOutcome out;
    out.state = now;
    const auto confirmDone = [&](const QString& question, const QString& entry) {
        if (!ctx.doneRight || !ask || !ask(question)) return;
        out.state.cell = Cell::Done;
        out.store = true;
        out.doneEntry = entry;
    };
    switch (event) {
    case CellEvent::HeaderPick:
        if (!ctx.chartLoaded) {
            out.message = noChartMessage();
            return out;
        }
        // Needs the permission and the row's flag, not the row being open for editing.
        if (!ctx.pickAllowed || !isPlanRow(ctx.kind) || !ctx.rowEditable) return out;
        if (isTooth(tooth)) out.state.cell = Cell::Planned;
        out.store = true;
        return out;
    case CellEvent::BoxClick:
        if (!ctx.openForEditing) return out;
        out.state.cell = now.cell == Cell::Planned ? Cell::NotPlanned : Cell::Planned;
        out.pending = true;
        return out;
    case CellEvent::MarkClick:
        // A tooth not in the plan has no visible mark to click.
        if (now.cell == Cell::NotPlanned || !isTooth(tooth)) return out;
        if (ctx.childrenMode && hasPrimary(tooth)) {
            if (!ctx.openForEditing) return out;
            out.state.primary = !now.primary;
            out.store = true;
            return out;
        }
        confirmDone(doneQuestion(ctx.rowName, tooth), QString::number(tooth));
        return out;
    case CellEvent::ScalingClick:
        confirmDone(scalingQuestion(), ScalingEntry);
        return out;
    }
    return out;
}

}  // namespace clinic::dental::chart
