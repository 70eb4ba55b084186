#include "appointments/booking/SlotBooking.h"
#include "core/text/Digits.h"
#include "patients/PatientCodes.h"
#include "appointments/slots/SlotQueries.h"
#include "appointments/slots/SlotTime.h"
#include "core/db/RowVersion.h"
#include "core/log/Trace.h"
#include "core/procedures/Procedures.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "core/time/ClockTime.h"

namespace clinic::appointments {

namespace bookingtexts {
QString caption() { return QStringLiteral("درج و ويرايش وقت"); }
QString captionAdd() { return QStringLiteral("  ايجاد وقت  "); }
QString captionEdit() { return QStringLiteral(" ويرايش وقت "); }
QString captionShow() { return QStringLiteral(" نمايش وقت "); }
QString timeTaken() { return QStringLiteral(" در این ساعت وقت داده شده است  \n\r  لطفا ساعت را تغییر دهید "); }
QString serviceNeeded() { return QStringLiteral(" حتما باید درمان انتخاب شود "); }
QString beyondHorizon() {
    return QStringLiteral(" انتخاب روز های اینده وقت دهی برای  این درمان بیشتر از حد مجاز میباشد \n\r لطفا تاریخ نزدیکتر  به تاریخ روز را انتخاب نمایید ");
}
QString inactivePatient() {
    return QStringLiteral("  عدم ذخیره بعلت غیر فعال بودن بیمار  \n\r check_Active_Bimar_for_Vaghtdehi settingb ");
}
QString secondTurnWarning() { return QStringLiteral("       !!  توجه بیشتر از یک نوبت برای بیمار داده خواهد شد  !!       "); }
QString secondTurnDetail(qint64 code_bimar, const QString& tarikh) {
    return QStringLiteral("بیمار با کد ") + QString::number(code_bimar) + QStringLiteral(" در تاریخ") + tarikh +
           QStringLiteral("نوبت دارد");
}
QString cancelQuestion() { return QStringLiteral(" آيا تغييرات لغو گردد ؟  "); }
QString chooseDateAndDoctor() {
    return QStringLiteral("  لطفا") + QChar('"') + QStringLiteral(" تاريخ و نام پزشك را جهت وقت دهي انتخاب كنيد ");
}
QString noAddRight() { return QStringLiteral("       عدم  مجوز اضافه كردن وقت        "); }
QString noEditRight() { return QStringLiteral("      عدم مجوز ويرايش وقت          "); }
QString bookedEditQuestion() { return QStringLiteral("  وقت مورد نظر رزرو شده است آيا ويرايش شود ؟   "); }
QString badTime() { return QStringLiteral(" ساعت وقت اشتباه است  \n\r  ساعت بين 00:00 و 23:59 وارد شود "); }
QString badLength() {
    return QStringLiteral(" مقدار وقت به دقيقه اشتباه است  \n\r  بين 1 و ") + QString::number(MaxSlotMinutes) +
           QStringLiteral(" دقيقه وارد شود ");
}
QString noLength() { return QStringLiteral(" مقدار وقت به دقيقه وارد نشده است "); }
QString noTime() { return QStringLiteral(" ساعت وقت وارد نشده است  \n\r  لطفا ساعت وقت را وارد نمایید "); }
QString repeatTimeQuestion() {
    return QStringLiteral(" در این ساعت وقت داده شده است  \n\r  آيا وقت ديگري در همين ساعت ثبت شود ؟ ");
}
QString arrivalCaption() { return QStringLiteral("ورود"); }
QString leavingCaption() { return QStringLiteral("خروج"); }
QString badClockTime(const QString& caption, const QString& typed) {
    return QStringLiteral(" ساعت اشتباه است : ") + caption + QStringLiteral(" : ") + typed +
           QStringLiteral("  \n\r  ساعت بين 00:00 و 23:59 وارد شود ");
}
}  // namespace bookingtexts

BookingSettings readBookingSettings(Database& db) {
    BookingSettings s;
    s.alarmProcedure = settingFlag(db, "settingc", "check_sp_vaght_dehi_alarm_befor_Save_");
    s.serviceHorizon = settingFlag(db, "settingc", "limit_vaght_dehi_darmanha");
    s.activePatient = settingFlag(db, "settingb", "check_Active_Bimar_for_Vaghtdehi");
    s.oneTurnPerDay = settingFlag(db, "settinga", "yek_nobat_dar_roz_baray_yek_bimar");
    return s;
}

BookingDraft addDraft(const AppState& state, qint64 code_pezeshk, const QString& tarikh, int code_week,
                      qint64 code_bimar) {
    BookingDraft d;
    d.mode = BookingMode::Add;
    Slot& s = d.read;
    s = stampedSlot(state, code_pezeshk, tarikh, QStringLiteral("00:00"));
    s.code_week = code_week;
    s.code_bimar = code_bimar;
    if (!s.hasPatient()) {
        s.code_user_insert_1 = state.Program_Code_User;
        s.insert_time_1 = Clock::now();
    }
    d.edited = s;
    return d;
}

void startOnFreeSlot(BookingDraft& d, const Slot& current) {
    if (!current.isFree() || current.isFixed() || current.id < 1) return;
    if (current.code_pezeshk != d.read.code_pezeshk || current.tarikh != d.read.tarikh) return;
    for (Slot* s : {&d.read, &d.edited}) {
        s->saat = current.saat;
        s->meghdar = current.meghdar;
    }
}

BookingDraft editDraft(const AppState& state, const Slot& slot) {
    BookingDraft d;
    d.mode = BookingMode::Edit;
    d.read = slot;
    d.edited = slot;
    d.edited.code_user_edit = state.Program_Code_User;
    d.edited.edit_time = Clock::now();
    if (!slot.hasPatient()) {
        d.edited.code_user_insert_1 = state.Program_Code_User;
        d.edited.insert_time_1 = Clock::now();
    }
    return d;
}

BookingDraft showDraft(const Slot& slot) {
    BookingDraft d;
    d.mode = BookingMode::Show;
    d.read = slot;
    d.edited = slot;
    return d;
}

QString addRefusal(const AppState& state) {
    return state.right("AB_Insert_Vaght") ? QString() : bookingtexts::noAddRight();
}

QString editRefusal(const AppState& state, const Slot& slot) {
    if (!state.right("AB_Edit_Vaght") || slot.isFixed() || slot.id < 1) return bookingtexts::noEditRight();
    return {};
}

void auditBookedEdit(Database& db, const AppState& state, const Slot& slot, const SlotPatient& patient) {
    if (!slot.hasPatient()) return;
    Transaction tx(db);
    auditSlot(db, state, slot, patient, SlotAudit::Edit);
    tx.commit();
}

void applyTreatmentPlan(BookingDraft& d, qint64 code_bimar, qint64 code_darman) {
    if (code_bimar <= 0 || code_darman <= 0) return;
    d.edited.code_bimar = code_bimar;
    d.edited.code_darman = code_darman;
}

namespace {

// Another slot of the doctor at that date and time, free or booked; a slot being edited
// does not hold its own time against itself, even when a second slot shares it. A
// cancelled copy records a cancellation and holds no time: the slot it was emptied from
// is booked again at that time.
bool timeHeldElsewhere(Database& db, const Slot& s) {
    return db.first("SELECT id FROM vaght_dehi WHERE tarikh=? AND saat=? AND code_pezeshk=? AND id<>? AND canceli=0",
                    {s.tarikh, s.saat, s.code_pezeshk, s.id}).has("id");
}

// The doctor's free slot at that date and time that a new slot takes instead of standing
// beside it: nobody booked, not waiting, not a cancelled copy, not locked, not done.
std::optional<Slot> freeSlotAt(Database& db, const Slot& s) {
    const Row r = db.first("SELECT * FROM vaght_dehi WHERE tarikh=? AND saat=? AND code_pezeshk=? AND code_bimar IS NULL"
                           " AND canceli=0 AND entezar=0 AND lock=0 AND done=0 ORDER BY id LIMIT 1",
                           {s.tarikh, s.saat, s.code_pezeshk});
    if (!r.has("id")) return std::nullopt;
    return slotFromRow(r);
}

// A new slot typed over a free one: the free slot keeps its row, day, turn and creator and
// takes what was typed, stamped as taken now.
Slot takenBy(const AppState& state, const Slot& free, const Slot& typed) {
    Slot s = free;
    for (const auto& [to, from] : {std::pair{&s.code_bimar, typed.code_bimar}, {&s.code_darman, typed.code_darman},
                                   {&s.code_unit, typed.code_unit}, {&s.code_bimeh, typed.code_bimeh},
                                   {&s.code_morajeh, typed.code_morajeh}})
        *to = from;
    if (typed.code_bakhsh > 0) s.code_bakhsh = typed.code_bakhsh;
    if (!typed.sharh.isEmpty()) s.sharh = typed.sharh;
    if (typed.code_nobat > 0) s.code_nobat = typed.code_nobat;
    s.meghdar = typed.meghdar;
    s.not_come = typed.not_come;
    s.takhir = typed.takhir;
    s.done = typed.done;
    s.entezar = typed.entezar;
    s.time_come = typed.time_come;
    s.time_out = typed.time_out;
    s.code_user_edit = state.Program_Code_User;
    s.edit_time = Clock::now();
    s.code_user_insert_1 = state.Program_Code_User;
    s.insert_time_1 = Clock::now();
    return s;
}

// Whether the time box's time is held against the draft: a new slot typed on a free slot's
// time takes that slot (a waiting booking takes none), so only another holder counts.
bool heldAgainst(Database& db, const BookingDraft& d) {
    if (!timeHeldElsewhere(db, d.edited)) return false;
    if (d.mode != BookingMode::Add || d.edited.entezar) return true;
    return !freeSlotAt(db, d.edited).has_value();
}

bool mayDoubleBook(const AppState& state) { return state.right("ab_tekrar_vaght"); }

// The nine inputs of both procedures, as texts in their order; the department goes empty.
procedures::Params slotParams(const Slot& s) {
    auto text = [&](const char* column) { return storedValue(s, column).toString(); };
    return {{"@code_bimar", text("code_bimar")},   {"@code_pezeshk", text("code_pezeshk")},
            {"@tarikh_vaght", s.tarikh},           {"@saat_vaght", s.saat},
            {"@meghdar_vaght", text("meghdar")},   {"@code_unit", text("code_unit")},
            {"@code_bimeh", text("code_bimeh")},   {"@code_bakhsh", QString()},
            {"@code_darman", text("code_darman")}};
}

// The statement an administrator can run by hand to repeat the call, for the trace.
QString runnable(const QString& name, const procedures::Params& p) {
    QString out = "EXEC  " + name + " ";
    bool firstParam = true;
    for (const QString& n : p.names()) {
        if (n == "@allow_save" || n == "@s_message") continue;
        out += (firstParam ? "   " : "  ,") + n + "='" + p.value(n).toString() + "'";
        firstParam = false;
    }
    return out;
}

void runWarning(Database& db, const AppState& state, const Slot& s, QStringList& messages) {
    const QString name = procedures::names::VaghtDehiAlarmBeforeSave;
    const procedures::Params in = slotParams(s);
    Add_Debug_Log(state, "Begin " + name);
    Add_Debug_Log(state, runnable(name, in));
    const procedures::Result r = procedures::call(db, state, name, in);
    if (r.rows.empty()) return;
    if (r.rowValue(0, "s_result").toInt() > 0) messages << r.rowText(0, "s_message");
}

// The centre's approval of a slot with a unit; the refusal's text, or nullopt when allowed.
std::optional<QString> runApproval(Database& db, const AppState& state, const Slot& s) {
    const QString name = procedures::names::VaghtDehiBeforeSave;
    procedures::Params in = slotParams(s);
    in.set("@allow_save", "0");
    in.set("@s_message", "");
    Add_Debug_Log(state, "Begin " + name);
    Add_Debug_Log(state, runnable(name, in) + "  ,@allow_save=@allow_save  OUTPUT" + "  ,@s_message=@s_message  OUTPUT ");
    const procedures::Result r = procedures::call(db, state, name, in);
    const QString message = r.out.value("@s_message").toString();
    const QVariant allow = r.out.has("@allow_save") ? r.out.value("@allow_save") : QVariant("0");
    Add_Debug_Log(state, "End  " + name);
    Add_Debug_Log(state, " output sp  : " + name + "    @s_message:" + message + "    @allow_save:" + allow.toString());
    if (procedures::readBoolean(allow)) return std::nullopt;
    return message;
}

BookingResult refusedAndDropped(BookingResult r, const QString& text) {
    r.refusal = text;
    return r;
}

// Reception's hand-over: while the book's panel holds a patient and a visit, every slot
// posted is stamped with that visit, whichever patient it holds.
void stampVisit(const BookingDraft& d, Slot& s) {
    if (const auto visit = panelVisit(d.panelCodeBimar, d.panelCodeMorajeh)) s.code_morajeh = *visit;
}

}  // namespace

std::optional<qint64> panelVisit(const QString& panelCodeBimar, const QString& panelCodeMorajeh) {
    if (panelCodeBimar.trimmed().isEmpty() || panelCodeMorajeh.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 visit = toLatinDigits(panelCodeMorajeh).trimmed().toLongLong(&ok);   // the panel's box takes any digits
    return ok ? std::optional<qint64>(visit) : std::nullopt;
}

QString checkTime(Database& db, const AppState& state, const BookingDraft& d) {
    if (d.mode == BookingMode::Show) return {};
    if (!isClockTime(d.edited.saat)) return bookingtexts::badTime();
    if (mayDoubleBook(state)) return {};
    return heldAgainst(db, d) ? bookingtexts::timeTaken() : QString();
}

int doctorDefaultLength(Database& db, const Slot& s) {
    // The same day's slot before this one first, then the doctor's latest slot elsewhere.
    return int(db.first("SELECT meghdar FROM vaght_dehi WHERE code_pezeshk=? AND meghdar > 0 AND meghdar <= ? AND id<>?"
                        " ORDER BY CASE WHEN tarikh=? AND saat<=? THEN 0 WHEN tarikh=? THEN 1 ELSE 2 END,"
                        " tarikh DESC, saat DESC LIMIT 1",
                        {s.code_pezeshk, MaxSlotMinutes, s.id, s.tarikh, s.saat, s.tarikh})
                   .integer("meghdar"));
}

QStringList secondTurnWarnings(Database& db, const BookingSettings& s, const QString& code_bimar,
                               const QString& tarikh) {
    if (!s.oneTurnPerDay) return {};
    bool ok = false;
    const qint64 code = toLatinDigits(code_bimar).trimmed().toLongLong(&ok);
    if (!ok || !Is_Vaght_Bimar_Dar_Tarikh(db, code, tarikh)) return {};
    return {bookingtexts::secondTurnWarning(), bookingtexts::secondTurnDetail(code, tarikh)};
}

BookingResult saveBooking(Database& db, const AppState& state, const BookingSettings& s, BookingDraft d) {
    BookingResult r;
    Slot& slot = d.edited;
    if (s.alarmProcedure) runWarning(db, state, slot, r.messages);
    if (d.mode == BookingMode::Show) {
        r.closeDialog = false;
        return r;
    }

    // A time of day and a length within the day, before anything is asked of the centre.
    if (!isClockTime(slot.saat)) {
        r.refusal = bookingtexts::badTime();
        r.closeDialog = false;
        r.focus = BookingField::Time;
        return r;
    }
    // Typed in Persian digits, the same time: stored and compared in Latin digits.
    slot.saat = clocktime::fromTyped(slot.saat);
    // Arrival and leaving are empty or a time of day, which the day's marks and the waiting
    // times count in minutes: a text that names none is refused naming its box, not stored.
    const std::pair<QString*, BookingField> stamps[] = {{&slot.time_come, BookingField::Arrival},
                                                        {&slot.time_out, BookingField::Leaving}};
    for (const auto& [t, field] : stamps) {
        if (t->trimmed().isEmpty()) continue;
        const QString folded = clocktime::fromTyped(*t);
        if (folded.isEmpty()) {
            r.refusal = bookingtexts::badClockTime(
                field == BookingField::Arrival ? bookingtexts::arrivalCaption() : bookingtexts::leavingCaption(),
                t->trimmed());
            r.closeDialog = false;
            r.focus = field;
            return r;
        }
        *t = folded;
    }
    // "00:00" marks a slot whose time is not set: a new one left there would be a booking
    // at no time that no reminder ever reaches (a day without slots opens the dialog on it).
    // A waiting booking takes no time until it is given a slot.
    if (d.mode == BookingMode::Add && !slot.entezar && slot.saat.trimmed() == QLatin1String("00:00")) {
        r.refusal = bookingtexts::noTime();
        r.closeDialog = false;
        r.focus = BookingField::Time;
        return r;
    }
    if (slot.meghdar == 0) slot.meghdar = doctorDefaultLength(db, slot);
    if (slot.meghdar <= 0 || slot.meghdar > MaxSlotMinutes) {
        r.refusal = slot.meghdar == 0 ? bookingtexts::noLength() : bookingtexts::badLength();
        r.closeDialog = false;
        r.focus = BookingField::Length;
        return r;
    }

    // A free slot whose times or marks are edited is not being booked: no service or
    // patient is asked of it.
    const bool booking = slot.hasPatient() || slot.code_darman > 0;
    if (s.serviceHorizon && booking) {
        if (slot.code_darman <= 0) return refusedAndDropped(r, bookingtexts::serviceNeeded());
        if (!Check_Limit_Vaght_Dehi_Darman(db, state, slot.code_darman, slot.tarikh, state.Program_Tarikh))
            return refusedAndDropped(r, bookingtexts::beyondHorizon());
    }
    bool approved = true;
    if (slot.code_unit != 0) {
        if (const auto refusal = runApproval(db, state, slot)) {
            approved = false;
            r.messages << *refusal;
        }
    }
    if (s.activePatient && booking && !patients::Active_Bimar(db, slot.code_bimar))
        return refusedAndDropped(r, bookingtexts::inactivePatient());
    if (!approved) return r;

    stampVisit(d, slot);
    Transaction tx(db);
    lockDoctorDay(db, slot.code_pezeshk, slot.tarikh);
    if (d.mode == BookingMode::Edit) {
        const std::optional<Slot> now = loadSlot(db, d.read.id);
        if (!now || now->row_version != d.read.row_version) {
            r.refusal = rowversion::staleMessage();
            r.reload = true;
            return r;
        }
    }
    // A new slot typed on a free slot's time books that slot: one time of the doctor is
    // never given twice by standing a second row beside a free one. Read under the day's
    // lock, so of workstations typing the same time at once one takes the slot and the
    // others meet a held time below.
    // A waiting booking takes no slot: it stays off the day's list until it is given one.
    const std::optional<Slot> free = d.mode == BookingMode::Add && !slot.entezar ? freeSlotAt(db, slot) : std::nullopt;
    // A new slot, or one given another time, never lands on a held time unasked: refused,
    // or for a user who may double-book asked first.
    const bool timeChanged = d.mode == BookingMode::Add || slot.saat != d.read.saat || slot.tarikh != d.read.tarikh ||
                             slot.code_pezeshk != d.read.code_pezeshk;
    if (!free && timeHeldElsewhere(db, slot) && (!mayDoubleBook(state) || (timeChanged && !d.repeatTimeAgreed))) {
        if (mayDoubleBook(state)) r.question = bookingtexts::repeatTimeQuestion();
        else r.refusal = bookingtexts::timeTaken();
        r.closeDialog = false;
        r.focus = BookingField::Time;
        return r;
    }
    try {
        if (free) {
            saveSlot(db, *free, takenBy(state, *free, slot));
            r.id = free->id;
        } else if (d.mode == BookingMode::Add) {
            r.id = insertSlot(db, slot);
        } else {
            saveSlot(db, d.read, slot);
            r.id = d.read.id;
        }
    } catch (const StaleRowError&) {
        r.refusal = rowversion::staleMessage();
        r.reload = true;
        return r;
    }
    numberDayTurns(db, slot.code_pezeshk, slot.tarikh);
    tx.commit();
    r.saved = true;
    return r;
}

}  // namespace clinic::appointments
