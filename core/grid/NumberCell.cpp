/*
 * Reads grid cells as whole numbers, codes or amounts, and edits such cells in place. The readers
 * take numeric variants directly and send texts through the shared text readers; a refusal is an
 * InputError naming the column. The delegate fills its line edit from the model's edit value, lets
 * the user type freely, and judges the text only on commit, when valueOf either gives the value to
 * store or throws and the model is left untouched.
 */
#include "core/grid/NumberCell.h"
#include "core/errors/InputError.h"
#include "core/log/Notice.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QValidator>

namespace clinic::grid {

namespace {

bool isInteger(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A text of blanks alone counts as empty, so it reads as no value and not as a refusal.
bool isEmpty(const QVariant& v) { return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()); }

// A number that arrived as a number: whole ones as they are, others (a double, an amount)
// only when they hold no fraction.
std::optional<qint64> wholeOf(const QVariant& value, const QString& column, const QString& field) {
    if (isEmpty(value)) return std::nullopt;
    if (isInteger(value)) return value.toLongLong();
    const bool money = value.metaType() == QMetaType::fromType<Money>();
    if (money || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        Money m;
        try {
            m = Money::fromVariant(value);
        } catch (const MoneyError&) {
            // Turned into an InputError, so callers have one kind of refusal to catch, whatever
            // type the cell held.
            throw InputError(text::numberTooLargeText(column), field);
        }
        // Units are the amount times Money::Scale: 7.0 leaves no remainder and gives 7, while 7.5
        // leaves half of Scale and is refused, not rounded.
        if (m.units() % Money::Scale != 0) throw InputError(text::notANumberText(column), field);
        return m.units() / Money::Scale;
    }
    return text::readInteger(value.toString(), column, field);
}

// The cell's editor folds Persian and Arabic-Indic digits as they are typed and keeps every
// other character: a cell holding «7a» or «1/5» is refused by the reader naming the column,
// where a box that dropped the letter or the sign would store 7 or 15.
class FoldDigits : public QValidator {
public:
    using QValidator::QValidator;
    // Acceptable whatever the text, because a line edit holds back keys and the end of editing
    // while its validator says otherwise; the refusal belongs to the commit, where it can name the
    // column.
    State validate(QString& input, int&) const override {
        input = toLatinDigits(input);   // one character for one: the caret stays
        return Acceptable;
    }
};

QVariant headerOf(const QModelIndex& index) {
    return index.model() ? index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole) : QVariant();
}

}  // namespace

QString columnCaption(const QModelIndex& index) { return headerOf(index).toString().trimmed(); }

std::optional<qint64> readWholeCell(const QVariant& value, const QString& column, const QString& field) {
    return wholeOf(value, column, field);
}

std::optional<qint64> readCodeCell(const QVariant& value, const QString& column, const QString& field) {
    const std::optional<qint64> v = wholeOf(value, column, field);
    // A value that arrived as a number has been through no text reader, so the code rule is
    // applied here to numbers and texts alike.
    if (v) text::requireCode(*v, column, field);
    return v;
}

std::optional<Money> readAmountCell(const QVariant& value, const QString& column, const QString& field) {
    if (isEmpty(value)) return std::nullopt;
    // Texts go to the money reader, which knows the grouping signs users type; other types are
    // converted by Money itself.
    if (value.typeId() == QMetaType::QString) return text::readMoney(value.toString(), column, field);
    try {
        return Money::fromVariant(value);
    } catch (const MoneyError&) {
        throw InputError(text::numberTooLargeText(column), field);
    }
}

std::optional<qint64> wholeCell(const QModelIndex& index, const QString& field) {
    // The edit value is read and not the display one, which a model may have formatted for the
    // eye.
    return readWholeCell(index.data(Qt::EditRole), columnCaption(index), field);
}

std::optional<qint64> codeCell(const QModelIndex& index, const QString& field) {
    return readCodeCell(index.data(Qt::EditRole), columnCaption(index), field);
}

std::optional<Money> amountCell(const QModelIndex& index, const QString& field) {
    return readAmountCell(index.data(Qt::EditRole), columnCaption(index), field);
}

NumberCellEditor::NumberCellEditor(CellNumber kind, QObject* parent, Tell tell)
    : QStyledItemDelegate(parent), m_kind(kind), m_tell(std::move(tell)) {}

QWidget* NumberCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* box = new QLineEdit(parent);
    box->setFrame(false);
    box->setValidator(new FoldDigits(box));
    return box;
}

void NumberCellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QLineEdit*>(editor);
    const QVariant v = index.data(Qt::EditRole);
    if (isEmpty(v)) {
        box->clear();
        return;
    }
    // An amount as a number ("1500", not the column's "1500.0000"); a text as it stands.
    if (m_kind == CellNumber::Amount && v.typeId() != QMetaType::QString) {
        // An amount that cannot be converted falls through to its plain text below, so the cell
        // still opens with something the user can correct.
        try {
            box->setText(Money::fromVariant(v).toPlainText());
            return;
        } catch (const MoneyError&) {
        }
    }
    box->setText(v.toString());
}

// An empty result from a reader becomes an invalid QVariant, so the model is told "no value" and
// not 0. Errors are left to the caller, which makes this usable without an editor widget.
QVariant NumberCellEditor::valueOf(const QString& typed, const QString& column) const {
    switch (m_kind) {
    case CellNumber::Whole:
        if (const auto v = text::readInteger(typed, column)) return QVariant(*v);
        return {};
    case CellNumber::Code:
        if (const auto v = text::readCode(typed, column)) return QVariant(*v);
        return {};
    case CellNumber::Amount:
        // The model gets a text here, unlike the other kinds; readAmountCell later takes it back
        // through the money reader because it is a string.
        if (const auto m = text::readMoney(typed, column)) return m->toDisplayText();
        return {};
    }
    return {};
}

void NumberCellEditor::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString typed = static_cast<QLineEdit*>(editor)->text();
    QVariant value;
    try {
        value = valueOf(typed, columnCaption(index));
    } catch (const InputError& e) {
        // Told after the commit: the editor is closed by then, and the cell keeps its value.
        const Tell tell = m_tell;
        // The message and the callback are copied into the queued call, since the exception is
        // gone, and the delegate may be, by the time it runs.
        const QString message = e.message();
        // The model is the call's context object: if it is destroyed first, Qt drops the call.
        QMetaObject::invokeMethod(
            model, [tell, message] { tell ? tell(message) : notice::show(message); }, Qt::QueuedConnection);
        return;
    }
    model->setData(index, value, Qt::EditRole);
}

NumberCellEditor* editNumbers(QAbstractItemView* view, int column, CellNumber kind, NumberCellEditor::Tell tell) {
    // A view does not take ownership of a delegate set on a column, so the view is made its parent
    // and deletes it.
    auto* editor = new NumberCellEditor(kind, view, std::move(tell));
    view->setItemDelegateForColumn(column, editor);
    return editor;
}

}  // namespace clinic::grid
