/*
 * Stores and reads the medical history: question lists by department, and each patient's answers
 * to them. loadChecklist is the path for opening a checklist: it reads the answers, and for an
 * empty checklist it asks, checks the right, has createChecklist copy the department's questions
 * into answer rows, and reads again. Stored rows are then changed one at a time through saveAnswer
 * and flipYes. Creation relies on a lock, a count and a unique key together, so that a checklist
 * is made once.
 */
#include "patients/history/HistoryChecklist.h"

#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "core/auth/NoRight.h"

namespace clinic::patients::history {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Stamps come back as date-times from PostgreSQL and as their bound text from SQLite.
QDateTime stamp(const QVariant& v) {
    // A null stamp gives an invalid QDateTime, as does text that fits neither format below; ISO
    // text with a T between date and time is caught by the second try.
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    QDateTime t = QDateTime::fromString(v.toString(), "yyyy-MM-dd HH:mm:ss");
    return t.isValid() ? t : QDateTime::fromString(v.toString(), Qt::ISODate);
}

Answer answerOf(const Row& r) {
    Answer a;
    a.id = r.integer("id");
    a.patient = r.integer("code_bimar");
    a.department = r.integer("code_bakhsh");
    a.radif = int(r.integer("radif"));
    a.question = r.integer("code_tarikhche");
    a.yes = r.flag("active");
    a.note = r.text("sharh");
    a.user = r.integer("code_user");
    a.shift = r.integer("code_shift");
    a.inserted = stamp(r.value("insert_time"));
    a.edited = stamp(r.value("edit_time"));
    return a;
}

QHash<qint64, QString> namesOf(Database& db, const QString& sql) {
    QHash<qint64, QString> out;
    for (const Row& r : db.rows(sql)) out.insert(r.at(0).toLongLong(), r.at(1).toString());
    return out;
}

// Nine columns but eight bound values: active is the fixed 0, so a new row starts without the yes
// mark. The patient is bound before the department, the reverse of the parameter order of the
// functions that use it.
const QString kInsertAnswer =
    "INSERT INTO tarikhcheha (code_bimar, code_bakhsh, radif, code_tarikhche, active, sharh, code_user, "
    "code_shift, insert_time) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)";

}  // namespace

QString noDepartmentText() { return u(" بخش انتخاب نشده "); }
QString noPatientOrDepartmentText() { return u(" نام بيمار يا بخش انتخاب نشده است "); }
QString noRightText() { return clinic::noRightText(); }
QString createQuestion(const QString& departmentName, const QString& patientName) {
    return u(" ايا تاريخجه پزشكي بخش    ") + departmentName + u("  ") + u("  براي بيمار  ") + u("  ") +
           patientName + u("  ") + u("  اضافه شود ؟ ");
}

bool mayEditQuestions(const AppState& state) { return state.right("ab_tanzimat"); }
bool mayEditChecklist(const AppState& state) { return state.right("ab_edit_tarikhche"); }
bool mayViewChecklist(const AppState& state) { return state.right("ab_view_tarikhche"); }

void createTables(Database& db) {
    schema::ensureTable(db, "tarikhche", {"code_tarikhche {ID}", "radif INTEGER", "name_tarikhche VARCHAR(255)",
                                          "code_bakhsh INTEGER"});
    schema::ensureIndex(db, "ix_tarikhche_bakhsh", "tarikhche", "code_bakhsh, radif");
    schema::ensureTable(db, "tarikhcheha",
                        {"id {ID}", "code_bimar INTEGER NOT NULL", "code_bakhsh INTEGER NOT NULL", "radif INTEGER",
                         "code_tarikhche INTEGER", "active {FLAG} DEFAULT 0", "sharh VARCHAR(150)",
                         "code_user SMALLINT", "code_shift SMALLINT", "insert_time {STAMP}", "edit_time {STAMP}"});
    // One answer per question of a patient's checklist: two workstations opening the same
    // empty checklist at once must not make it twice.
    schema::ensureIndex(db, "ux_tarikhcheha_question", "tarikhcheha", "code_bimar, code_bakhsh, code_tarikhche",
                        true);
}

// PostgreSQL sorts nulls last by default and SQLite first; the dialect call gives both the same
// order.
std::vector<Department> departments(Database& db) {
    std::vector<Department> out;
    for (const Row& r : db.rows("SELECT code_bakhsh, name_bakhsh FROM bakhshha ORDER BY " +
                                dialect::nullsFirst(db.engine(), "name_bakhsh")))
        out.push_back({r.integer("code_bakhsh"), r.text("name_bakhsh")});
    return out;
}

qint64 defaultDepartment(Database& db) {
    return db.scalar("SELECT code_bakhsh_def FROM setting LIMIT 1", {}, 0).toLongLong();
}

QHash<qint64, QString> userNames(Database& db) { return namesOf(db, "SELECT code_user, name_user FROM users"); }
QHash<qint64, QString> shiftNames(Database& db) {
    return namesOf(db, "SELECT code_shift, name_shift FROM shiftha");
}
QHash<qint64, QString> questionTexts(Database& db) {
    return namesOf(db, "SELECT code_tarikhche, name_tarikhche FROM tarikhche");
}

std::vector<Question> questions(Database& db, qint64 department) {
    std::vector<Question> out;
    for (const Row& r : db.rows("SELECT * FROM tarikhche WHERE code_bakhsh = ? ORDER BY " +
                                    dialect::nullsFirst(db.engine(), "radif") + ", code_tarikhche",
                                {department}))
        out.push_back({r.integer("code_tarikhche"), int(r.integer("radif")), r.text("name_tarikhche"),
                       r.integer("code_bakhsh")});
    return out;
}

// A code above 0 updates that question, else a new one is inserted. The department comes from the
// parameter; q.department is not read. Existing answers keep the radif copied when they were made,
// so a new order shows only in checklists created later.
qint64 saveQuestion(Database& db, qint64 department, const Question& q) {
    if (q.code > 0) {
        db.exec("UPDATE tarikhche SET radif = ?, name_tarikhche = ?, code_bakhsh = ? WHERE code_tarikhche = ?",
                {q.radif, q.name, department, q.code});
        return q.code;
    }
    return db.insertReturningId("INSERT INTO tarikhche (radif, name_tarikhche, code_bakhsh) VALUES (?, ?, ?)",
                                {q.radif, q.name, department}, "code_tarikhche");
}

std::vector<Answer> answers(Database& db, qint64 patient, qint64 department) {
    std::vector<Answer> out;
    for (const Row& r : db.rows("SELECT * FROM tarikhcheha WHERE code_bakhsh = ? AND code_bimar = ? ORDER BY " +
                                    dialect::nullsFirst(db.engine(), "radif") + ", id",
                                {department, patient}))
        out.push_back(answerOf(r));
    return out;
}

int createChecklist(Database& db, const AppState& state, qint64 department, qint64 patient) {
    if (department < 1 || patient < 1 || !mayEditChecklist(state)) return 0;
    const QDateTime now = Clock::now();
    // Second guard behind the lock: a row that still meets the unique key is skipped instead of
    // failing the whole transaction.
    const QString insert = kInsertAnswer + " " +
                           dialect::onConflictNothing({"code_bimar", "code_bakhsh", "code_tarikhche"});
    Transaction t(db);
    // Workstations creating the same checklist wait for each other here (SQLite: the write
    // lock of the transaction); the later one finds the answers and adds none.
    dialect::lockKey(db, QStringLiteral("tarikhcheha/%1/%2").arg(patient).arg(department));
    // Any answer counts, even a single row typed by hand: the department's list is then no longer
    // copied for this patient.
    if (db.scalar("SELECT count(*) FROM tarikhcheha WHERE code_bakhsh = ? AND code_bimar = ?",
                  {department, patient}).toLongLong() > 0)
        return 0;
    // Sums the rows really inserted: twelve questions give twelve rows and a return of 12, while a
    // later workstation has already left above with 0.
    int added = 0;
    for (const Question& q : questions(db, department))
        added += db.execute(insert, {patient, department, q.radif, q.code, QVariant(QMetaType(QMetaType::QString)),
                                     state.Program_Code_User, state.Program_Code_Shift, now});
    t.commit();
    return added;
}

// A missing question is stored as null, not 0: nulls do not collide in a unique index, so a
// patient can have several such rows in a department, while two rows with 0 would clash. The yes
// mark in a is not stored here.
qint64 addAnswer(Database& db, const AppState& state, qint64 department, qint64 patient, const Answer& a) {
    // A row typed by hand may name no question: it takes no place in the question key.
    const QVariant question = a.question > 0 ? QVariant(a.question) : QVariant(QMetaType(QMetaType::LongLong));
    return db.insertReturningId(kInsertAnswer, {patient, department, a.radif, question, a.note, state.Program_Code_User,
                                      state.Program_Code_Shift, Clock::now()},
                                "id");
}

void saveAnswer(Database& db, const Answer& a) {
    db.exec("UPDATE tarikhcheha SET active = ?, sharh = ?, radif = ?, code_tarikhche = ? WHERE id = ?",
            {a.yes ? 1 : 0, a.note, a.radif,
             a.question > 0 ? QVariant(a.question) : QVariant(QMetaType(QMetaType::LongLong)), a.id});
}

// The database turns the stored value, not the one on screen, so two flips from two workstations
// cancel out. A null active becomes 1, since null <> 0 is not true. True comes back only when the
// id was found.
bool flipYes(Database& db, const AppState& state, qint64 answerId) {
    if (!mayEditChecklist(state) || answerId < 1) return false;
    return db.execute("UPDATE tarikhcheha SET active = CASE WHEN active <> 0 THEN 0 ELSE 1 END WHERE id = ?",
                      {answerId}) == 1;
}

ChecklistLoad loadChecklist(Database& db, const AppState& state, qint64 department, qint64 patient,
                            const std::function<bool(const QString&)>& ask,
                            const std::function<void(const QString&)>& tell) {
    ChecklistLoad out;
    if (department < 1 || patient < 1) {
        tell(noPatientOrDepartmentText());
        return out;
    }
    out.rows = answers(db, patient, department);
    out.result = LoadResult::Loaded;
    if (!out.rows.empty()) return out;
    QString departmentName;
    for (const Department& d : departments(db))
        if (d.code == department) departmentName = d.name;
    // The name comes from the state and not from the patient code, so the caller must have set it
    // for this same patient.
    if (!ask(createQuestion(departmentName, state.Name_Bimar_Entekhabi))) {
        out.result = LoadResult::Declined;
        return out;
    }
    // Checked after the question, so a user without the right gets the refusal on Yes, while No is
    // just Declined.
    if (!mayEditChecklist(state)) {
        tell(noRightText());
        out.result = LoadResult::Refused;
        return out;
    }
    createChecklist(db, state, department, patient);
    // Read again instead of relying on the count: when another workstation was first, its answers
    // are shown. The rows stay empty when the department has no questions, and the result is still
    // Created.
    out.rows = answers(db, patient, department);
    out.result = LoadResult::Created;
    return out;
}

}  // namespace clinic::patients::history
