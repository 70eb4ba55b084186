#pragma once
// Grid cells that hold a number. A user types into a cell as into a box: Persian, Arabic-Indic
// and Latin digits alike, and a text that is no number of the column's kind («1.5» or «7a» in a
// turn, «1/5» anywhere) is refused with a message naming the column, never kept as 0 or read as
// another number. One editor puts the digit box into the cell; one reader reads what a cell
// holds, whether the editor, a paste or the program put it there.
#include "core/money/Money.h"

#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class QAbstractItemView;

namespace clinic::grid {

enum class CellNumber {
    Whole,    // a count, a turn, an order: digits alone, optionally signed
    Code,     // a code: a whole number an INTEGER column holds on both engines
    Amount,   // an amount or a quantity: thousands grouped by "," or "٬", a decimal point
};

// The column's caption in the model's horizontal header: what a refusal names.
QString columnCaption(const QModelIndex& index);

// What a cell holds, read as a number: a number as it is, a text through the box readers
// (core/text/NumberInput.h). nullopt for an empty cell; InputError naming `column` (field() =
// `field`) for anything that is no number of the kind, a fraction in a whole-number cell included.
std::optional<qint64> readWholeCell(const QVariant& value, const QString& column, const QString& field = {});
std::optional<qint64> readCodeCell(const QVariant& value, const QString& column, const QString& field = {});
std::optional<Money> readAmountCell(const QVariant& value, const QString& column, const QString& field = {});
// The same for a model's cell (its edit value), naming the column from the header.
std::optional<qint64> wholeCell(const QModelIndex& index, const QString& field = {});
std::optional<qint64> codeCell(const QModelIndex& index, const QString& field = {});
std::optional<Money> amountCell(const QModelIndex& index, const QString& field = {});

// The editor of a number cell: a line that folds Persian and Arabic-Indic digits as they are
// typed and keeps everything else for the reader to judge. On commit the text is read by kind: the model gets the
// number (an amount as its display text, an empty cell as no value); a refused text leaves the
// model as it was, and the refusal goes to `tell` once the commit is over (a message box
// opened inside the commit would take the focus from the editor and commit it again).
class NumberCellEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Tell = std::function<void(const QString& message)>;
    // An empty `tell` shows the refusal as a notice (core/log/Notice.h).
    NumberCellEditor(CellNumber kind, QObject* parent, Tell tell = {});

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The value a typed text gives the cell's model: throws InputError naming `column`.
    QVariant valueOf(const QString& typed, const QString& column) const;

private:
    CellNumber m_kind;
    Tell m_tell;
};

// Puts a NumberCellEditor on a column of the view; returns it.
NumberCellEditor* editNumbers(QAbstractItemView* view, int column, CellNumber kind, NumberCellEditor::Tell tell = {});

}  // namespace clinic::grid
