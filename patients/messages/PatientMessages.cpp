/*
 * Queues one message row per patient and tells the user how many were added. Both generators take
 * their wording from a BulkText, build a text for each patient and hand it to queueOne inside one
 * transaction, counting the rows it reports as added. sendBulkMessage runs the whole path for the
 * registry: ask for the text, confirm, queue, show the result. The two commands reach the registry
 * through registerPatientMessages.
 */
#include "patients/messages/PatientMessages.h"
#include "patients/messages/MessageTexts.h"
#include "patients/registry_ui/RegistryMenu.h"
#include "messaging/SmsQueue.h"
#include "messaging/bulk_text_ui/TF_Matne_Koli_Sms.h"
#include "core/db/Database.h"
#include "core/lookup/Lookups.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "core/db/Conditions.h"

#include <QHash>
#include <algorithm>

namespace clinic::patients {

namespace {

const QString QueueWindow = QStringLiteral("TF_List_Auto_SMS");
const QString CoverageService = QStringLiteral("BSI_Estelam_Bimeh");

// A mobile number is usable when longer than 10 characters, counted as stored.
bool usableMobile(const QString& mobile) { return mobile.size() > 10; }

// One queue row through the queue's guard: nothing when the patient already holds a row of
// the heading, doctor 0 and the working date. Stamped 00:01, as the generators' rows are: the
// list's rows wait for the day's sending, not for the minute they were queued.
bool queueOne(Database& db, const AppState& state, qint64 code, int heading, const QString& mobile,
              const QString& text) {
    if (!usableMobile(mobile)) return false;
    return messaging::IF_No_Record_In_Auto_SMS_Add_Record(db, state, QString::number(code), QString::number(heading), "0",
                                               state.Program_Tarikh, QString(), QString(), mobile, text,
                                               QStringLiteral("00:01"));
}

}  // namespace

int Add_Auto_SMS_Koli_Bimaran(Database& db, const AppState& state, const Conditions& patients,
                              const messaging::sms::BulkText& text) {
    // WHERE 1>0 is true for every row and gives the appended conditions something to attach to.
    // The values must stay in the order of the placeholders in andClause().
    const Rows rows = db.rows("SELECT code_bimar, name, famil, code_gens, Mobil AS mobil FROM bimaran WHERE 1>0" +
                                  patients.andClause() + " ORDER BY code_bimar",
                              patients.values());
    int queued = 0;
    // One transaction spans the whole loop, and an exception midway leaves before the commit.
    // Patients that queueOne turns down are just not counted; they do not stop the others.
    Transaction tx(db);
    for (const Row& r : rows) {
        const QString name = namePart(text.Pishvand_SMS_Entekhabi, r.integer("code_gens"),
                                      r.text("name") + " " + r.text("famil"));
        if (queueOne(db, state, r.integer("code_bimar"), Heading_BulkMessage, r.text("mobil"),
                     bulkMessageText(text.Pishvand_SMS_Sabet, name, text.Matn_SMS_Koli)))
            ++queued;
    }
    tx.commit();
    return queued;
}

int Add_Auto_SMS_Etebar_Takhfif(Database& db, const AppState& state, const std::vector<CreditRecipient>& rows,
                                const messaging::sms::BulkText& text) {
    // The recipients' patient rows, read in a few statements rather than three lookups each.
    QHash<qint64, Row> patientsByCode;
    constexpr size_t Chunk = 500;
    // The codes are bound as placeholders, so each statement is kept to at most 500 of them: 1200
    // recipients take three statements, with 500, 500 and 200 codes. An empty list runs none.
    for (size_t i = 0; i < rows.size(); i += Chunk) {
        QVariantList codes;
        for (size_t j = i; j < std::min(rows.size(), i + Chunk); ++j) codes << rows[j].code_bimar;
        for (const Row& p : db.rows("SELECT code_bimar, code_gens, mobil, name || ' ' || famil AS name_kamel"
                                    " FROM bimaran WHERE code_bimar IN (" + placeholders(int(codes.size())) + ")",
                                    codes))
            patientsByCode.insert(p.integer("code_bimar"), p);
    }
    int queued = 0;
    Transaction tx(db);
    // Walks the recipients rather than the hash, which keeps the caller's order and gives each
    // recipient its own credit. A code listed twice comes to the queue's guard twice.
    for (const CreditRecipient& r : rows) {
        // For a code the queries did not return, value() gives a default-constructed Row instead
        // of failing.
        const Row p = patientsByCode.value(r.code_bimar);
        const QString name = namePart(text.Pishvand_SMS_Entekhabi, p.integer("code_gens"),
                                      p.text("name_kamel").trimmed());
        if (queueOne(db, state, r.code_bimar, Heading_CreditMessage, p.text("mobil"),
                     creditMessageText(text.Pishvand_SMS_Sabet, name, r.credit, state.Program_Vahed_Pool,
                                       text.Matn_SMS_Koli)))
            ++queued;
    }
    tx.commit();
    return queued;
}

QString queuedMessage(int queued) {
    return QStringLiteral("  تعداد ") + QString::number(queued) + QStringLiteral(" پيامك در صف ارسال قرار گرفت  ");
}

void showQueued(AppState& state, QWidget* parent, int queued, const std::function<void(const QString&)>& inform) {
    // The window is looked up by name at run time, so this code needs no link to the one that
    // provides it. The message is the fallback, and an empty inform function is allowed.
    if (modules::hasHook(QueueWindow)) {
        modules::openNamedWindow(QueueWindow, state, parent);
        return;
    }
    if (inform) inform(queuedMessage(queued));
}

void sendBulkMessage(RegistryView& view) {
    // The dialog's outcome is read back from the state by BulkText::last, so the dialog has to
    // come before that call.
    messaging::askBulkText(view.state, view.parent);
    const messaging::sms::BulkText text = messaging::sms::BulkText::last(view.state);
    if (!view.ask(text.Matn_SMS_Koli + QStringLiteral("  براي همه بيماران ليست ارسال شود ؟  "))) return;
    int queued = 0;
    // A list scope marked impossible queues nothing, but the result is still shown, with a count
    // of 0.
    if (!view.listScope.impossible)
        queued = Add_Auto_SMS_Koli_Bimaran(view.db, view.state, view.listScope.where, text);
    showQueued(view.state, view.parent, queued, view.inform);
}

void checkCoverage(RegistryView& view) {
    const QString codeMeli = view.current.text("code_meli");
    // Tests the length alone: 9 or 11 characters are refused here, while 10 characters of any kind
    // go on to the service.
    if (codeMeli.size() != 10) {
        view.inform(QStringLiteral(" کد ملی صحیح نمی باشد "));
        return;
    }
    // The hook call reports through found whether the service exists, which separates an empty
    // answer from a service that is not there.
    bool found = false;
    const QVariant info =
        modules::callHook(CoverageService, view.state, {codeMeli, view.current.text("Mobil")}, &found);
    view.inform(found ? info.toString() : modules::windowNotAvailableText(CoverageService));
}

void registerPatientMessages() {
    RegistryItem bulk;
    bulk.name = "N_Ersal_Payamak_Koli_Be_Bimaran";
    bulk.caption = QStringLiteral("ارسال پيامك كلي به بيماران");
    bulk.order = 620;
    bulk.run = sendBulkMessage;
    registerRegistryItem(bulk);

    RegistryItem coverage;
    coverage.name = "check_caver_bimeh_salamat_iranian";
    coverage.caption = QStringLiteral("بررسی پوشش بیمه  سلامت ایرانیان");
    // The bulk item sets no key of its own; this one also answers to Alt+Z.
    coverage.key = QKeySequence(Qt::ALT | Qt::Key_Z);
    coverage.order = 630;
    coverage.run = checkCoverage;
    registerRegistryItem(coverage);
}

}  // namespace clinic::patients
