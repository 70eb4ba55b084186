#include "patients/PatientStore.h"
#include "core/settings/SettingsRows.h"
#include "core/calendar/Age.h"
#include "core/audit/AuditLog.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/module/NamedHooks.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/TextChecks.h"
#include "core/time/Clock.h"
#include "messaging/SmsQueue.h"
#include "messaging/SmsSenders.h"
#include "messaging/caller_id/PhoneKeys.h"
#include "patients/PatientColumns.h"
#include "records/lookup/RecordLookups.h"
#include "staff/DoctorPicker.h"
#include "core/db/Conditions.h"

namespace clinic::patients {

QVariant storable(const Column& c, const QVariant& v) {
    if (v.isNull() || !v.isValid()) return v;
    switch (c.kind) {
    case Kind::Text:
    case Kind::Date: {
        // One-line fields hold no control characters; a date typed in Persian digits is kept
        // in Latin ones, as every date of the program is compared and sorted as text.
        QString t = text::singleLine(v.toString());
        if (c.kind == Kind::Date) t = toLatinDigits(t);
        if (c.width > 0) t = text::leftChars(t, c.width);   // VARCHAR counts characters
        return t;
    }
    case Kind::Money: return Money::fromVariant(v).toVariant();
    case Kind::Flag: return v.toLongLong() != 0 ? 1 : 0;
    case Kind::Integer: return v.toLongLong();
    case Kind::OptionalInteger: return v.toString().trimmed().isEmpty() ? QVariant() : QVariant(v.toLongLong());
    default: return v;
    }
}

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// Keys of the names as stored (cut to their columns), so a key never outgrows its column.
void fillKeys(PatientRecord& r) {
    auto stored = [&r](const char* col) { return storable(*column(col), r.value(col)).toString(); };
    r.set(NameKey, searchKey(stored("name")));
    r.set(FamilKey, searchKey(stored("famil")));
    r.set(PedarKey, searchKey(stored("pedar")));
    // The keys that find a caller by his number, kept with the phones they come from.
    for (int i = 0; i < messaging::callerid::phoneColumns().size(); ++i)
        if (const QString& phone = messaging::callerid::phoneColumns()[i]; r.has(phone))
            r.set(messaging::callerid::phoneKeyColumns()[i], messaging::callerid::phoneKey(stored(phone.toLatin1().constData())));
}

QStringList writableColumns(const PatientRecord& r) {
    QStringList out;
    for (const Column& c : columns())
        if (r.has(c.name)) out << QString::fromLatin1(c.name);
    out << NameKey << FamilKey << PedarKey;
    for (const QString& k : messaging::callerid::phoneKeyColumns())
        if (r.has(k)) out << k;
    return out;
}

QVariantList valuesOf(const PatientRecord& r, const QStringList& cols) {
    QVariantList v;
    for (const QString& c : cols) {
        const Column* col = column(c);
        v << (col ? storable(*col, r.value(c)) : r.value(c));
    }
    return v;
}

bool mayEditCode(const AppState& state, qint64 code) {
    return code >= 0 ? state.right("AB_Edit_Bimar") : state.right("ab_edit_bimar_manfi");
}

// Flags guarded by their own rights keep their stored value for a user without the right.
void keepGuardedFlags(const AppState& state, PatientRecord& rec, const PatientRecord* before) {
    auto keep = [&](const char* col, const char* right, const QVariant& fallback) {
        if (state.right(right)) return;
        rec.set(col, before ? before->value(col) : fallback);
    };
    keep("bad_ghol", "ab_edit_bad_ghol", 0);
    keep("bad_hesab", "ab_edit_bad_hesab", 0);
    keep("Active", "ab_edit_active_bimar", 1);
}

// Which of the queued kinds are sent once the save is committed.
struct Sends {
    bool greeting = false, toPatient = false, toReferrer = false;
};

Sends queueMessages(Database& db, AppState& state, const RegistrySettings& s, const PatientRecord& rec,
                    SaveOutcome& out) {
    Sends sends;
    const QString mobile = rec.text("Mobil").trimmed();
    const qint64 code = out.code;
    if (s.greeting && rec.text("tarikh") == state.Program_Tarikh && mobile.size() > 10) {
        out.greetingsQueued = messaging::Add_List_Auto_SMS_Tashkil_Parvandeh(db, state, code);
        // Sent even when nothing new was queued: a greeting queued earlier and not sent goes now.
        sends.greeting = true;
    }
    const qint64 moraf = rec.integer("code_bimar_moraf");
    if (moraf == 0) return sends;   // no referrer: no referral messages
    sends.toPatient = s.sms_to_moraf_for_introduction && mobile.size() > 10;
    if (sends.toPatient)
        messaging::IF_No_Record_In_Auto_SMS_Add_Record(
            db, state, QString::number(code), "29", "", state.Program_Tarikh, state.Program_Tarikh,
            QString::number(moraf), mobile,
            records::Name_Kamel_Bimar_With_Code(db, moraf) + u(" .معرف شما بوده اند  ") + " " + s.onvan);
    const QString morafMobile = records::Mobile_Bimar_With_Code(db, moraf).trimmed();
    sends.toReferrer = s.sms_to_moraf_shodeh_for_introduction && morafMobile.size() > 10;
    if (sends.toReferrer)
        messaging::IF_No_Record_In_Auto_SMS_Add_Record(
            db, state, QString::number(moraf), "31", "", state.Program_Tarikh, state.Program_Tarikh,
            QString::number(code), morafMobile,
            u(" شما ") + rec.text("name") + " " + rec.text("famil") + u(" را در  ") + s.onvan + "  " + u("معرفی کرده اید"));
    return sends;
}

QString nowText() { return Clock::now().toString("yyyy/MM/dd HH:mm"); }

}  // namespace


RegistrySettings loadRegistrySettings(Database& db, const AppState& state) {
    SettingsRows rows(db);
    return loadRegistrySettings(rows, state);
}

RegistrySettings loadRegistrySettings(SettingsRows& rows, const AppState& state) {
    RegistrySettings s;
    s.save.elzam_code_meli = rows.flag("settingd", "elzam_code_meli");
    s.save.elzam_code_meli_sarparast = rows.flag("settingd", "elzam_code_meli_sarparast");
    s.save.elzam_sh_bimeh = rows.flag("settingc", "elzam_sh_bimeh");
    s.save.elzam_tarikh_saghf_bimeh = rows.flag("settingc", "elzam_tarikh_saghf_bimeh");
    s.save.tel_bimar_onsave = rows.flag("setting", "tel_bimar_onsave");
    s.save.code_moaref_not_null = rows.flag("settinga", "code_moaref_not_null");
    s.save.digitLimit = digitLimit(rows.value("setting", "tedad_ragham_bimar", 0));
    s.max_or_min_code_bimar = rows.flag("settingc", "max_or_min_code_bimar");
    s.select_pezeshk_Be_Nobat = rows.flag("setting", "select_pezeshk_Be_Nobat");
    s.search_bimar_first_code_meli = rows.flag("setting", "search_bimar_first_code_meli");
    s.greeting = rows.flag("setting", "SMS_tabrik_Tashkil_Parvandeh") ||
                 rows.flag("settingb", "SMS_Tabrik_Tashkil_Parvandeh_2");
    s.sms_to_moraf_for_introduction = rows.flag("settingb", "sms_to_moraf_for_introduction");
    s.sms_to_moraf_shodeh_for_introduction = rows.flag("settingb", "sms_to_moraf_shodeh_for_introduction");
    s.onvan = rows.text("setting", "onvan");
    (void)state;
    return s;
}

QString addQuestion() { return u(" مورد جديد اضافه شود ؟ "); }
QString doctorByTurnMessage() { return u(". انتخاب به نوبت پزشك براي بيمار جديد انجام شد "); }
QString firstCodeMessage() { return u(". لطفا") + '"' + u(" با نظر مديريت اولين كد را وارد نمائيد "); }
QString editQuestion() { return u(" آيا مورد ويرايش شود ؟ "); }
QString visitsMessage() { return u("  بيمار تراكنش دارد ايجاد تغييرات  را به سرپرست اطلاع دهيد "); }
QString deleteQuestion() { return u(" آيا مورد حذف شود ؟ "); }

NewPatient newPatient(Database& db, AppState& state, const RegistrySettings& s, const TypedIdentity& t) {
    NewPatient n;
    if (!state.right("ab_insert_bimar")) {
        n.refusal = u(" شما مجوز اضافه كردن بيمار را نداريد ");
        return n;
    }
    n.series = s.max_or_min_code_bimar ? CodeSeries::AllCodesUp : CodeSeries::TemporaryDown;
    PatientRecord& r = n.record;
    r.set("code_bimar", proposeCode(db, n.series, s.save.digitLimit));
    r.set("name", t.name); r.set("famil", t.famil); r.set("pedar", t.pedar);
    r.set("shsh", t.shsh); r.set("sh_bimeh", t.sh_bimeh); r.set("code_meli", t.code_meli);
    r.set("tarikh", state.Program_Tarikh);
    r.set("insert_time", Clock::now());
    r.set("code_user_insert", state.Program_Code_User);
    r.set("code_shift", state.Program_Code_Shift);
    r.set("code_shobeh", state.Program_code_shobeh);
    r.set("code_gens", 1);
    for (const char* c : {"code_bimeh", "code_yaraneh", "code_mokammel"}) r.set(c, 0);
    r.set("darsad_bimar", QVariant());   // not set: the tariff's shares apply (a table made with a 0 default too)
    // With the mobile demanded on save the boxes start at "0"; otherwise they start empty
    // and show their placeholder words, which are never stored.
    const QString tel = s.save.tel_bimar_onsave ? "0" : "";
    for (const char* c : {"tel", "Tel2", "Mobil"}) r.set(c, tel);
    for (const char* c : {"bad_ghol", "bad_hesab", "not_finished", "not_send_sms", "bedehkar", "foreigners",
                          "not_takhfif_eid", "sabeghe_bimari"})
        r.set(c, 0);
    r.set("Active", 1);
    if (s.select_pezeshk_Be_Nobat) {
        const qint64 doctor = staff::doctors::doctorByTurn(db, state.Program_Tarikh, state.Program_Code_Shift);
        state.reception.Code_Pezeshk_Jari = doctor;
        r.set("code_pezeshk", doctor);
        n.doctorByTurn = true;
    }
    return n;
}

EditStart startEdit(Database& db, AppState& state, PatientRecord& rec) {
    EditStart e;
    if (rec.code() != 0) rec.set("bedehi", Bedehi_Bimar(db, rec.code()).toVariant());
    if (!mayEditCode(state, rec.code())) {
        e.refusal = u("  عدم مجوز ");
        return e;
    }
    e.hasVisits = db.scalar("SELECT count(*) FROM morajeat WHERE code_bimar=?", {rec.code()}).toLongLong() > 0;
    return e;
}

QString auditDescription(const AppState& state, const PatientRecord& rec, bool del) {
    return (del ? u(" حذف بيمار كد : ") : u(" ويرايش بيماران كد : ")) + QString::number(rec.code()) + u(" نام  : ") +
           rec.text("famil") + u(" كاربر :") + state.Program_Name_User + u("  شيفت :") +
           state.Program_Name_Shift + " " + nowText();
}

QString auditDetails(const PatientRecord& rec, bool del) {
    return "Code_Bimar=[" + QString::number(rec.code()) + "],Name_Bimar=[" + rec.text("name") + " " + rec.text("famil") +
           " " + rec.text("pedar") + "],Tel=[" + rec.text("tel") + "],Mobil=[" + rec.text("Mobil") + "],Tel2=[" +
           rec.text("Tel2") + "],Bedehi=[" + rec.money("bedehi").toPlainText() + "]" + (del ? "[Del]" : "[Edit]");
}

SaveOutcome save(Database& db, AppState& state, const RegistrySettings& s, PatientRecord& rec, RowState mode,
                 CodeSeries series, bool codeTyped, const PatientRecord* before) {
    SaveOutcome out;
    if (mode == RowState::Adding ? !state.right("ab_insert_bimar") : !mayEditCode(state, before ? before->code() : rec.code())) {
        out.refusal = u("  عدم مجوز ");
        return out;
    }
    for (const char* c : {"tel", "Tel2", "Mobil", "sms_number", "code_meli", "unid", "sh_bimeh", "sh_kargozini", "shsh",
                          "sh_hologram", "barcode", "tavalod"})
        if (rec.has(c)) rec.set(c, toLatinDigits(rec.text(c)));
    // The age is the birth date's, however the form was left: the age box fills itself only
    // when it is entered or while the date is typed, and a patient saved with a birth date
    // and age 0 is a newborn to every list and tariff that reads the age.
    if (const QString tavalod = rec.text("tavalod").trimmed(); !tavalod.isEmpty()) {
        const calendar::Age age = calendar::Mohasebe_Sen(state, tavalod);
        if (age.message.isEmpty()) rec.set("sen", age.years);
    }
    keepGuardedFlags(state, rec, before);
    fillKeys(rec);

    Transaction tx(db);
    if (mode == RowState::Adding) {
        if (codeTyped) {
            if (rec.code() == 0) { out.refusal = u(" كد صفر به بيمار داده نمي شود "); return out; }
            if (db.scalar("SELECT count(*) FROM bimaran WHERE code_bimar=?", {rec.code()}).toLongLong() > 0) {
                out.refusal = u(" اين كد قبلا به بيمار ديگري داده شده است ");
                return out;
            }
        } else {
            rec.set("code_bimar", proposeCode(db, series, s.save.digitLimit));
            if (QString::number(rec.code()).size() > s.save.digitLimit) {
                out.refusal = codeTooLongMessage();
                return out;
            }
        }
        const QStringList cols = writableColumns(rec);
        db.exec("INSERT INTO bimaran (" + cols.join(", ") + ") VALUES (" + placeholders(int(cols.size())) + ")",
                valuesOf(rec, cols));
    } else {
        const qint64 original = before ? before->code() : rec.code();
        // The code changes only through the code-change operation.
        rec.set("code_bimar", original);
        // A caller without the row as read gets the row as it is now in its place.
        const PatientRecord read = before ? *before : load(db, original);
        if (!read.has("code_bimar")) throw StaleRowError(rowversion::staleMessage());
        QStringList cols = writableColumns(rec);
        for (const char* c : {"code_bimar", "edit_time", "code_user_edit"}) cols.removeAll(c);
        auto stored = [](const PatientRecord& r) {
            return [&r](const QString& c) {
                const Column* col = column(c);
                return col ? storable(*col, r.value(c)) : r.value(c);
            };
        };
        rowversion::Edit e;
        e.row = {"bimaran", "code_bimar", original,
                 read.has(rowversion::Column) ? std::optional<qint64>(read.integer(rowversion::Column)) : std::nullopt};
        e.changes = rowversion::changed(cols, stored(read), stored(rec));
        if (e.changes.empty()) {
            // Nothing changed: nothing is written and nothing audited.
            out.code = original;
            return out;
        }
        rec.set("code_user_edit", state.Program_Code_User);
        rec.set("edit_time", Clock::now());
        e.stamps = {{"code_user_edit", rec.value("code_user_edit")}, {"edit_time", rec.value("edit_time")}};
        // The row as it was, with the balance the edit refreshed when it began.
        PatientRecord audited = read;
        if (rec.has("bedehi")) audited.set("bedehi", rec.value("bedehi"));
        e.audit = [&] {
            Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, nowText(),
                                     auditDescription(state, read, false), audit::Edit, auditDetails(audited, false),
                                     audit::Patients, 0);
        };
        rec.set(rowversion::Column, *rowversion::update(db, e));
    }
    out.code = rec.code();
    const Sends sends = queueMessages(db, state, s, rec, out);
    tx.commit();
    state.Taghir_Bimaran = true;
    if (sends.greeting && state.Program_Auto_SMS) {
        // The main window's status line says what the wait is for.
        modules::callHook(QStringLiteral("SMS_Status"), state, {u("ارسال پیامک تشکیل پرونده")});
        messaging::Auto_Sened_SMS_Tashkil_Parvandeh(state);
        modules::callHook(QStringLiteral("SMS_Status"), state, {QStringLiteral("...")});
    }
    // The referral messages go at once, whether or not automatic sending is on.
    if (sends.toPatient) messaging::Auto_Sened_SMS_Emroz(state, "29");
    if (sends.toReferrer) messaging::Auto_Sened_SMS_Emroz(state, "31");
    return out;
}

DeleteCheck checkDelete(Database& db, const AppState& state, PatientRecord& rec) {
    DeleteCheck d;
    if (rec.code() != 0) rec.set("bedehi", Bedehi_Bimar(db, rec.code()).toVariant());
    if (!state.right("ab_del_bimar")) d.refusal = u(" . شما مجوز حذف نداريد  ");
    return d;
}

QString deletePatient(Database& db, AppState& state, const PatientRecord& rec) {
    if (!state.right("ab_del_bimar")) return u(" . شما مجوز حذف نداريد  ");
    Transaction tx(db);
    // The row is locked before its references are counted, and a visit save locks it too:
    // a first visit saved meanwhile is either counted here or refused there.
    const rowversion::RowRef row{
        "bimaran", "code_bimar", rec.code(),
        rec.has(rowversion::Column) ? std::optional<qint64>(rec.integer(rowversion::Column)) : std::nullopt};
    const auto result = rowversion::remove(
        db, row, [&] { return referenceCount(db, rec.code()); },
        [&] {
            Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, nowText(),
                                     auditDescription(state, rec, true), audit::Delete, auditDetails(rec, true),
                                     audit::Patients, rec.code());
        });
    if (result == rowversion::DeleteResult::InUse) return u("     بيمار تراكنش دارد و امكان حذف ندارد      ");
    if (result == rowversion::DeleteResult::Missing) throw StaleRowError(rowversion::staleMessage());
    tx.commit();
    state.Taghir_Bimaran = true;
    return {};
}

PatientRecord load(Database& db, qint64 code) {
    const Row r = db.first("SELECT * FROM bimaran WHERE code_bimar=?", {code});
    return r.record().isEmpty() ? PatientRecord() : PatientRecord::fromRow(r);
}

}  // namespace clinic::patients
