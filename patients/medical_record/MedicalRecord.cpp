/*
 * Moves medical record sheets between memory and their one table, driven by sheetColumns(), so a
 * column declared there reaches the table definition, the reading and the writing alike. A sheet
 * starts in newSheet or sheetFrom, is filled by the caller and goes to saveSheet, which inserts it
 * while its id is 0 and otherwise updates what differs from the values read. Updates and deletions
 * rely on the id and row version the sheet carries, so callers must keep the whole sheet between
 * reading and storing. The two list queries share one SELECT, which supplies the patient name that
 * sheetFrom expects.
 */
#include "patients/medical_record/MedicalRecord.h"
#include "core/date/StoredDate.h"

#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "core/time/Clock.h"
#include "core/db/Conditions.h"

namespace clinic::patients::medicalrecord {

namespace {

// Kept out of sheetColumns() because no box edits them: sheetFrom reads them as they come, and
// saveSheet writes the insert pair or the edit pair itself.
const QStringList kStamps = {"code_user_insert", "insert_time", "code_user_edit", "edit_time"};

// Integers may be NULL, which keeps an empty box apart from a typed 0, while a flag is always 0 or
// 1. A text takes its declared length, so vaksan_1 becomes "vaksan_1 VARCHAR(50)".
QString ddlOf(const SheetColumn& c) {
    const QString name = QString::fromLatin1(c.column);
    switch (c.kind) {
    case Kind::Flag: return name + " {FLAG} DEFAULT 0 NOT NULL";
    case Kind::Integer: return name + " INTEGER";
    case Kind::Text: break;
    }
    return name + QStringLiteral(" VARCHAR(%1)").arg(c.length);
}

// The list's rows carry the patient's name beside the sheet.
const QString kSelect = QStringLiteral(
    "SELECT p.*, COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '') AS name_bimar "
    "FROM Parvandeh_Pezeshki p LEFT JOIN bimaran b ON b.code_bimar = p.code_bimar");

rowversion::RowRef refOf(const Sheet& s) { return {Table, "id", s.id, s.version}; }

// Brings a value to the one form its kind has, both after reading and before writing, so that
// saveSheet does not take a difference of type for an edit. A NULL text read from the table and an
// empty box, for instance, both become an empty string, and an empty integer becomes NULL.
QVariant stored(const SheetColumn& c, const QVariant& v) {
    if (c.kind == Kind::Flag) return v.toBool() ? 1 : 0;
    if (c.kind == Kind::Integer) return v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(v.toLongLong());
    return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
}

}  // namespace

void createTable(Database& db) {
    QStringList cols{"id {ID}", "code_bimar INTEGER DEFAULT 0 NOT NULL"};
    for (const SheetColumn& c : sheetColumns()) cols << ddlOf(c);
    cols << "code_user_insert INTEGER" << "insert_time {STAMP}" << "code_user_edit INTEGER" << "edit_time {STAMP}"
         << rowversion::columnDdl();
    schema::ensureTable(db, Table, cols);
    // The two indexes lead with the columns searchSheets filters on, the patient and the date.
    schema::ensureIndex(db, "ix_parvandeh_pezeshki_bimar", Table, "code_bimar, id");
    schema::ensureIndex(db, "ix_parvandeh_pezeshki_tarikh", Table, "tarikh, id");
}

Sheet newSheet(const AppState& state) {
    Sheet s;
    for (const SheetColumn& c : sheetColumns()) s.values.insert(c.column, stored(c, QVariant()));
    // Has to follow the loop, which has just set tarikh to an empty text like the other text
    // columns.
    s.values["tarikh"] = state.Program_Tarikh;
    s.values["code_user_insert"] = state.Program_Code_User;
    s.values["insert_time"] = Clock::now();
    return s;
}

Sheet sheetFrom(const Row& row) {
    Sheet s;
    s.id = row.integer("id");
    s.code_bimar = row.integer("code_bimar");
    s.name_bimar = row.text("name_bimar").trimmed();
    s.version = row.integer(rowversion::Column);
    for (const SheetColumn& c : sheetColumns()) s.values.insert(c.column, stored(c, row.value(c.column)));
    for (const QString& c : kStamps) s.values.insert(c, row.value(c));
    s.read = s.values;
    // code_bimar is not in sheetColumns(), yet saveSheet compares it with the rest, so it joins
    // the baseline by hand.
    s.read.insert("code_bimar", s.code_bimar);
    return s;
}

void saveSheet(Database& db, const AppState& state, Sheet& sheet) {
    // A sheet without its patient cannot be found again by anyone.
    if (sheet.code_bimar == 0) throw InputError(text::noPatient(), "code_bimar");
    // names and vals stay aligned by index: the insert, the comparison with the values read and
    // the copy back at the end all depend on it.
    QStringList names{"code_bimar"};
    QVariantList vals{sheet.code_bimar};
    for (const SheetColumn& c : sheetColumns()) {
        names << QString::fromLatin1(c.column);
        vals << stored(c, sheet.values.value(c.column));
    }
    if (sheet.id == 0) {
        names << "code_user_insert" << "insert_time";
        // The user and moment set by newSheet win; the fallbacks serve a sheet that was built
        // without them.
        vals << sheet.values.value("code_user_insert", state.Program_Code_User)
             << sheet.values.value("insert_time", Clock::now());
        sheet.id = db.insertReturningId(
            "INSERT INTO " + Table + " (" + names.join(", ") + ") VALUES (" + placeholders(int(names.size())) + ")",
            vals, "id");
        // The new row is taken to start at version 0, so the sheet can be edited again without
        // being read back.
        sheet.version = 0;
    } else {
        rowversion::Edit edit;
        edit.row = refOf(sheet);
        edit.changes = rowversion::changed(
            names, [&](const QString& c) { return sheet.read.value(c); },
            [&](const QString& c) { return vals.at(names.indexOf(c)); });
        const QDateTime now = Clock::now();
        edit.stamps = {{"code_user_edit", state.Program_Code_User}, {"edit_time", now}};
        // When no new version comes back, the sheet keeps its old version and edit stamps.
        if (const auto v = rowversion::update(db, edit)) {
            sheet.version = *v;
            sheet.values["code_user_edit"] = state.Program_Code_User;
            sheet.values["edit_time"] = now;
        }
    }
    // The sheet takes over the values in their stored form and makes them its new baseline, so a
    // second save compares against this one. An exception above skips this and leaves the old
    // baseline in place.
    for (int i = 0; i < names.size(); ++i) sheet.values[names[i]] = vals[i];
    sheet.read = sheet.values;
}

bool deleteSheet(Database& db, const Sheet& sheet) {
    // A sheet that was never stored has no row to remove, so the database is not asked.
    if (sheet.id == 0) return false;
    return rowversion::remove(db, refOf(sheet)) == rowversion::DeleteResult::Deleted;
}

Rows latestSheets(Database& db) { return db.rows(kSelect + " ORDER BY p.id DESC LIMIT 30"); }

Rows searchSheets(Database& db, const SearchBoxes& boxes) {
    const QString from = date::stored(boxes.from), to = date::stored(boxes.to), code = boxes.code.trimmed();
    // A condition that always holds, so each filter below can be appended with AND whether or not
    // another came before it.
    QString where = " WHERE 1 > 0";
    QVariantList params;
    // Both ends of the range are included, and a from date later than the to date matches nothing.
    // The dates compare as text, since tarikh is a VARCHAR column.
    if (!from.isEmpty() && !to.isEmpty()) {
        where += " AND p.tarikh BETWEEN ? AND ?";
        params << from << to;
    } else if (!from.isEmpty() || !to.isEmpty()) {
        where += " AND p.tarikh = ?";
        params << (from.isEmpty() ? to : from);
    }
    // The test is for a value being present, not for it being non-zero, so a typed 0 still adds
    // the condition.
    if (const auto c = clinic::text::readInteger(code, text::codeBoxCaption(), "E_Code_Bimar")) {
        where += " AND p.code_bimar = ?";
        params << *c;
    }
    return db.rows(kSelect + where + " ORDER BY p.id", params);
}

QVariant integerFromBox(const SheetColumn& column, const QString& box) {
    // The caption is trimmed for the message because some captions end in a space; a box without a
    // caption is named by its column.
    const QString caption = QString::fromUtf8(column.caption).trimmed();
    const auto v = clinic::text::readInteger(box, caption.isEmpty() ? QString::fromLatin1(column.column) : caption,
                                             QString::fromLatin1(column.column));
    return v ? QVariant(*v) : QVariant();
}

namespace text {
QString addQuestion() { return QStringLiteral("  آيا مورد جديد اضافه شود ؟ "); }
QString editQuestion() { return QStringLiteral("  ايا مورد ويرايش شود ؟ "); }
QString saveQuestion() { return QStringLiteral(" آيا مورد ذخير شود ؟ "); }
QString deleteQuestion() { return QStringLiteral("  ايا مورد حذف شود ؟ "); }
QString cancelQuestion() { return QStringLiteral(" آيا تغييرات لغو گردد ؟ "); }
QString noPatient() { return QStringLiteral(" بيمار پرونده انتخاب نشده است ، ابتدا بيمار را انتخاب نماييد "); }
QString codeBoxCaption() { return QStringLiteral("بيمار :"); }
}  // namespace text

}  // namespace clinic::patients::medicalrecord
