/*
 * Builds the data for the examination templates and shows or designs them. Print_Examination
 * checks that there is a measurement row, then examinationData turns both row lists into report
 * items: itemsOf copies a row's fields, and for questionnaires adds the answers that answerOf
 * words from the ticks and texts.
 */
#include "patients/examination/ExaminationPrints.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/report/ReportTemplates.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/examination/ExaminationRows.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::patients::examination {

namespace {

// The fields of a row: the key, the stamps and the row kind's own columns.
QStringList fieldsOf(const ExaminationRows& rows) {
    QStringList f{"id"};
    f << stampColumns();
    for (const Column& c : rows.columns()) f << QString::fromLatin1(c.name);
    return f;
}

// Every field under its own name and in lower case, whatever the engine handed back.
void putFields(report::ReportData& item, const QStringList& fields, const Row& r) {
    for (const QString& f : fields) {
        // A template may write BPH or bph; for a name already in lower case both calls set the
        // same field.
        item.setValue(f, r.value(f));
        item.setValue(f.toLower(), r.value(f));
    }
}

// For question 1 with the headache box ticked and "knee pain" typed under "other", the result is
// سر درد، knee pain. A flag of 0 or NULL adds nothing, and a question without answers gives an
// empty text.
QString answerOf(const Question& q, const Row& r) {
    QStringList parts;
    for (const Column& c : q.columns) {
        const QVariant v = r.value(c.name);
        if (c.kind == ColumnKind::Flag) {
            if (v.toLongLong() != 0) parts << c.caption.trimmed();
        } else if (!boxText(c.kind, v).trimmed().isEmpty()) {
            // An "other" text speaks for itself; a described one is named by its caption.
            const QString typed = boxText(c.kind, v).trimmed();
            parts << (c.caption == QString::fromUtf8("سایر") ? typed : c.caption.trimmed() + " : " + typed);
        }
    }
    return parts.join(QString::fromUtf8("، "));
}

std::vector<report::ReportData> itemsOf(const ExaminationRows& rows, bool withQuestions) {
    const QStringList fields = fieldsOf(rows);
    std::vector<report::ReportData> items;
    for (const Row& r : rows.rows()) {
        report::ReportData item;
        putFields(item, fields, r);
        if (withQuestions) {
            std::vector<report::ReportData> answers;
            // Unanswered questions are listed too, so each questionnaire row carries all nineteen
            // items.
            for (const Question& q : questions()) {
                report::ReportData a;
                a.set("number", q.number);
                a.set("caption", q.caption.trimmed());
                a.set("answer", answerOf(q, r));
                answers.push_back(a);
            }
            item.setList("questions", answers);
        }
        items.push_back(item);
    }
    return items;
}

}  // namespace

// The number is put in unchecked; 2 gives patients/examination/FR_Examination_2_.html.
QString examinationTemplate(int n) { return QString("patients/examination/FR_Examination_%1_.html").arg(n); }

QString noRowsMessage() { return QString::fromUtf8("    هيچ ركوردي در بانك پيدا نشد    "); }

report::ReportData examinationData(Database& db, const ExaminationRows& measurements,
                                   const ExaminationRows& questionnaires) {
    report::ReportData data;
    // The patient is read from the measurements alone, so both lists must be loaded for the same
    // patient.
    data.set("name_bimar", records::Name_Kamel_Bimar_With_Code(db, measurements.patient()));
    data.set("code_bimar", measurements.patient());
    data.setList("DB_Examination", itemsOf(measurements, false));
    data.setList("DB_ExaminationDetail", itemsOf(questionnaires, true));
    return data;
}

bool Print_Examination(Database& db, const AppState& state, const ExaminationRows& measurements,
                       const ExaminationRows& questionnaires, const QString& file, int mode, QWidget* parent) {
    Add_Debug_Log(state, "Begin " + file);
    bool shown = false;
    // Only measurements are counted: a patient with questionnaires but no measurement row gets the
    // message and no print.
    if (measurements.count() == 0) {
        clinical::tell(parent, noRowsMessage());
    } else {
        const auto outcome = report::FR_All_Report_Show_Design(report::templatePath(file), mode,
                                                              examinationData(db, measurements, questionnaires));
        // Any outcome other than Missing or Invalid counts as shown.
        shown = outcome != report::Outcome::Missing && outcome != report::Outcome::Invalid;
    }
    Add_Debug_Log(state, " End " + file);
    return shown;
}

}  // namespace clinic::patients::examination
