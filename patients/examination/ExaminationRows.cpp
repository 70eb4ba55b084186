/*
 * Keeps one patient's measurement or questionnaire rows and carries them through browsing, adding
 * and editing. load fills m_rows; add and edit open a buffer that value and setValue then work on;
 * save, or a further add, passes it to post, which inserts a new row or updates the current one.
 * After a write reloadAt reads the list again, which also ends the editing. Updates and deletes
 * carry the version read with the row, so a row changed elsewhere is refused.
 */
#include "patients/examination/ExaminationRows.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/examination/BodyMassIndex.h"
#include "core/db/Conditions.h"
#include "core/text/Digits.h"

namespace clinic::patients::examination {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
// Buffer keys are in lower case so that BPH from the column table meets bph from the database.
QString key(const QString& column) { return column.toLower(); }
}  // namespace

QString noPermissionMessage() { return QStringLiteral(" no permission "); }

QString boxText(ColumnKind kind, const QVariant& value) {
    if (value.isNull()) return {};
    switch (kind) {
    case ColumnKind::Float: return QString::number(value.toDouble(), 'g', 15);
    case ColumnKind::Count:
    case ColumnKind::Flag: return QString::number(value.toLongLong());
    case ColumnKind::Text: return value.toString();
    }
    return value.toString();
}

// Text is returned as typed, even when empty. For the number kinds an empty or unreadable text
// gives null, as does a Count typed as 72.5.
QVariant boxValue(ColumnKind kind, const QString& text) {
    if (kind == ColumnKind::Text) return text;
    // A number typed in Persian digits is the same number, never an empty box.
    QString t = toLatinDigits(text).trimmed();
    // The Arabic decimal separator becomes a point, so ۷۰٫۵ reads as 70.5.
    t.replace(QChar(0x066B), '.');
    if (t.isEmpty()) return {};
    bool ok = false;
    if (kind == ColumnKind::Float) {
        const double v = t.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    const qint64 v = t.toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

ExaminationRows::ExaminationRows(Database& db, AppState& state, RowKind kind, QWidget* promptParent)
    : m_db(db), m_state(state), m_kind(kind), m_parent(promptParent),
      m_columns(kind == RowKind::Measurement ? measurementColumns() : questionnaireColumns()) {}

QString ExaminationRows::table() const {
    return m_kind == RowKind::Measurement ? QStringLiteral("Examination") : QStringLiteral("ExaminationDetail");
}

// Drops any open buffer unsaved. Rows come in ascending tarikh and, within one date, highest id
// first: ids 5 and 7 on one day give 7, then 5. m_current is the first row, or -1 when there is
// none.
void ExaminationRows::load(qint64 code_bimar) {
    m_patient = code_bimar;
    m_mode = Mode::Browse;
    m_buffer.clear();
    m_rows.clear();
    if (m_patient != 0)
        m_rows = m_db.rows("SELECT * FROM " + table() + " WHERE code_bimar = ? ORDER BY tarikh, id DESC", {m_patient});
    m_current = m_rows.empty() ? -1 : 0;
}

void ExaminationRows::reloadAt(qint64 id) {
    const int before = m_current;
    load(m_patient);
    for (int i = 0; i < count(); ++i)
        if (m_rows[size_t(i)].integer("id") == id) { m_current = i; return; }
    // The id is gone, as after a delete, so the old position is kept within the list: when index 2
    // of 3 rows is deleted, index 1 becomes current.
    if (count() > 0) m_current = qBound(0, before, count() - 1);
}

void ExaminationRows::setCurrent(int index) {
    // post() updates the row at m_current, so moving during an edit would write the buffer to
    // another row.
    if (isEditing() || index < 0 || index >= count()) return;
    m_current = index;
}

QVariant ExaminationRows::value(const QString& column) const {
    if (isEditing()) return m_buffer.value(key(column));
    if (m_current < 0) return {};
    return m_rows[size_t(m_current)].value(column);
}

bool ExaminationRows::setValue(const QString& column, const QVariant& value) {
    if (!isEditing()) return false;
    m_buffer.insert(key(column), value);
    return true;
}

// "add" gives ab_add_Examination, for measurements and questionnaires alike.
QString ExaminationRows::right(const char* what) const { return QString("ab_%1_Examination").arg(what); }

ExaminationRows::Result ExaminationRows::add() {
    if (m_patient == 0) {
        clinical::tell(m_parent, m_kind == RowKind::Measurement ? u(" لطفا بیمار انتخاب شود  ")
                                                                : u(" لطفا بیمار انتخاب شود "));
        return Result::NoPatient;
    }
    if (!m_state.right(right("add"))) {
        clinical::tell(m_parent, noPermissionMessage());
        return Result::NoRight;
    }
    if (!clinical::ask(m_parent, u(" مورد جدید اضافه شود  ؟ "))) return Result::Declined;
    // A row still open is stored first, as appending to the list always did.
    if (isEditing() && post() == Result::Refused) return Result::Refused;
    // A post() just above has reloaded the list and emptied the buffer, so the new row is filled
    // in only now. These keys bypass key() and must be written in lower case.
    m_buffer.clear();
    m_buffer.insert("code_bimar", m_patient);
    m_buffer.insert("tarikh", m_state.Program_Tarikh);
    m_buffer.insert("code_user_insert", m_state.Program_Code_User);
    m_buffer.insert("code_shobeh", m_state.Program_code_shobeh);
    m_buffer.insert("code_shift", m_state.Program_Code_Shift);
    m_buffer.insert("insert_time", Clock::now());
    m_mode = Mode::Adding;
    return Result::Done;
}

ExaminationRows::Result ExaminationRows::remove() {
    if (!m_state.right(right("del"))) {
        clinical::tell(m_parent, noPermissionMessage());
        return Result::NoRight;
    }
    if (m_mode != Mode::Adding && m_current < 0) return Result::Nothing;
    if (!clinical::ask(m_parent, u(" مورد حذف شود ؟ "))) return Result::Declined;
    if (m_mode == Mode::Adding) {   // never stored: dropping it is the delete
        cancel();
        return Result::Done;
    }
    const Row& r = m_rows[size_t(m_current)];
    const qint64 id = r.integer("id");
    // Id and version are copied out before the write, because reloadAt then replaces m_rows and r
    // refers to nothing.
    const rowversion::RowRef ref{table(), "id", id, r.integer(rowversion::Column)};
    return written(id, [&] { rowversion::remove(m_db, ref); });
}

ExaminationRows::Result ExaminationRows::edit() {
    if (!m_state.right(right("edit"))) {
        clinical::tell(m_parent, noPermissionMessage());
        return Result::NoRight;
    }
    if (isEditing()) return Result::Done;
    if (m_current < 0) return Result::Nothing;
    if (!clinical::ask(m_parent, u(" مورد ویرایش شود ؟ "))) return Result::Declined;
    const Row& r = m_rows[size_t(m_current)];
    m_buffer.clear();
    // The whole row goes into the buffer because value() reads nothing else while editing; a
    // column left out would show as empty.
    for (int i = 0; i < r.count(); ++i) m_buffer.insert(key(r.name(i)), r.at(i));
    // The stamp is the time at which editing began, not that of the save.
    m_buffer.insert("edit_time", Clock::now());
    m_buffer.insert("code_user_edit", m_state.Program_Code_User);
    m_mode = Mode::Editing;
    return Result::Done;
}

ExaminationRows::Result ExaminationRows::save() {
    if (!isEditing()) return Result::Nothing;
    if (!clinical::ask(m_parent, u(" مورد ذخیره شود ؟ "))) return Result::Declined;
    return post();
}

ExaminationRows::Result ExaminationRows::post() {
    QStringList own{"tarikh"};
    for (const Column& c : m_columns) own << QString::fromLatin1(c.name);
    if (m_mode == Mode::Adding) {
        QStringList names;
        QVariantList values;
        // tarikh is already among the stamp columns, so mid(1) drops it from own; otherwise the
        // INSERT would name it twice.
        for (const QString& c : stampColumns() + own.mid(1)) {
            const QVariant v = m_buffer.value(key(c));
            // Nulls are left out so that the column defaults apply, such as 0 for a flag.
            if (v.isNull()) continue;
            names << c;
            values << v;
        }
        const qint64 id = m_db.insertReturningId(
            "INSERT INTO " + table() + " (" + names.join(", ") + ") VALUES (" + placeholders(int(names.size())) + ")", values, "id");
        reloadAt(id);
        return Result::Done;
    }
    const Row& r = m_rows[size_t(m_current)];
    const qint64 id = r.integer("id");
    rowversion::Edit e;
    e.row = {table(), "id", id, r.integer(rowversion::Column)};
    e.changes = rowversion::changed(own, [&r](const QString& c) { return r.value(c); },
                                    [this](const QString& c) { return m_buffer.value(key(c)); });
    e.stamps = {{"edit_time", m_buffer.value("edit_time")}, {"code_user_edit", m_buffer.value("code_user_edit")}};
    return written(id, [&] { rowversion::update(m_db, e); });
}

ExaminationRows::Result ExaminationRows::written(qint64 id, const std::function<void()>& write) {
    Result result = Result::Done;
    try {
        write();
    } catch (const StaleRowError&) {
        // Another workstation changed the row since it was read: theirs stays, ours is shown anew.
        clinical::tell(m_parent, rowversion::staleMessage());
        result = Result::Refused;
    }
    // Runs after a refusal too, so the typed values are dropped with the buffer. Any other
    // exception leaves before this line, and the row stays open with what was typed.
    reloadAt(id);
    return result;
}

void ExaminationRows::cancel() {
    m_mode = Mode::Browse;
    m_buffer.clear();
}

ExaminationRows::Result ExaminationRows::heightLeft() {
    if (m_kind != RowKind::Measurement || !isEditing()) return Result::Nothing;
    const QVariant height = value("ghad");
    // A height of 170 and a weight of 70 give 24.2215, kept as 24.22. A missing height counts as
    // 0, which yields no index, and the bmi in the buffer then stays as it was.
    const auto index = Mohasebe_BMI(height.isNull() ? 0.0 : height.toDouble(), value("vazn").toDouble());
    if (!index) {
        clinical::tell(m_parent, noHeightMessage());
        return Result::Refused;
    }
    setValue("bmi", Format_Float_2(*index));
    return Result::Done;
}

}  // namespace clinic::patients::examination
