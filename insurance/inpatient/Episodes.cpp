#include "insurance/inpatient/Episodes.h"
#include "core/text/Digits.h"
#include <limits>
#include "core/db/Conditions.h"
#include "core/date/DateText.h"
#include "core/date/TypedDate.h"
#include "core/time/ClockTime.h"
#include "core/db/RowVersion.h"
#include "insurance/inpatient/InpatientTexts.h"
#include "insurance/inpatient/ServiceLines.h"
#include "core/errors/InputError.h"
#include "core/time/Clock.h"

namespace clinic::insurance::inpatient {

namespace {
// The columns that hold numbers; the rest are texts.
const QStringList& integerColumns() {
    static const QStringList c = {"code_bimar", "code_pezeshk_moshaver", "code_pezeshk_moaref", "code_pezeshk_moalej",
                                  "code_bakhsh_bastari", "code_otagh", "code_takht", "code_bimeh", "code_yaraneh",
                                  "code_mokammel", "tedad_roz"};
    return c;
}

// The value bound for a column: an empty number is NULL; a number that is not one is refused
// before anything is written.
QVariant bound(const QString& column, const QVariant& v) {
    const QString typed = v.isNull() ? QString() : v.toString().trimmed();
    // Dates and the discharge time are stored as the calendar and the clock have them (they
    // are printed on the bill): a typed 14050927 is that day, a day or minute that does not
    // exist refuses the save, naming the box.
    if (column == "tarikh" || column == "tarikh_tarkhis") {
        if (typed.isEmpty()) return QString();
        const QString day = date::fromTyped(typed);
        if (day.isEmpty())
            throw InputError(date::badDateText(column == "tarikh" ? QStringLiteral("تاريخ") : QStringLiteral("تاريخ ترخيص"), typed),
                             column);
        return day;
    }
    if (column == "saat_tarkhis") {
        if (typed.isEmpty()) return QString();
        const QString time = clocktime::fromTyped(typed);
        if (time.isEmpty()) throw InputError(QStringLiteral(" ساعت ترخيص نادرست است : ") + typed, column);
        return time;
    }
    // The file number is kept in Latin digits however it was typed, as every desk keeps and finds it.
    if (column == "sh_parvandeh") return v.isNull() ? QVariant(QString()) : QVariant(toLatinDigits(v.toString()).trimmed());
    if (!integerColumns().contains(column)) return v.isNull() ? QVariant(QString()) : QVariant(v.toString().trimmed());
    const QString t = toLatinDigits(v.toString()).trimmed();
    if (t.isEmpty()) return QVariant(QMetaType::fromType<qint64>());
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // The code and count columns hold 32 bits on every engine: a larger number is refused
    // here, not cut or left to the driver.
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) throw InputError(QStringLiteral(" مقدار عددي معتبر نمي باشد : ") + t, column);
    return n;
}
}  // namespace

const QStringList& episodeColumns() {
    static const QStringList c = {"code_bimar", "tarikh", "sh_parvandeh", "code_pezeshk_moshaver", "code_pezeshk_moaref",
                                  "code_pezeshk_moalej", "code_bakhsh_bastari", "code_otagh", "code_takht",
                                  "tarikh_tarkhis", "saat_tarkhis", "tedad_roz", "code_bimeh", "code_yaraneh",
                                  "code_mokammel"};
    return c;
}

std::optional<Episode> newEpisode(const AppState& state, const Prompts& p) {
    if (!p.ask(msg::AskAdd)) return std::nullopt;
    if (!state.right(right::Insert)) {
        p.tell(msg::NoAddRight);
        return std::nullopt;
    }
    Episode e;
    e.set("code_bastari", 0);
    e.set("code_bimeh", 10);
    e.set("code_yaraneh", 1);
    e.set("code_mokammel", 1);
    e.set("code_bakhsh_bastari", 1);
    e.set("tarikh", state.Program_Tarikh);
    e.set("code_user_insert", state.Program_Code_User);
    e.set("insert_time", Clock::now());
    return e;
}

void saveEpisode(Database& db, Episode& e) {
    QStringList cols;
    QVariantList values;
    for (const QString& c : episodeColumns()) {
        if (!e.values.contains(c)) continue;
        cols << c;
        values << bound(c, e.values.value(c));
    }
    if (e.code() > 0) {
        if (cols.isEmpty()) return;
        // Under the version read with the episode: another workstation's save or delete
        // since then refuses this one (StaleRowError) instead of being overwritten.
        rowversion::Edit edit;
        edit.row = {"bastari", "code_bastari", e.code(), e.integer("row_version")};
        for (int i = 0; i < cols.size(); ++i) edit.changes.push_back({cols[i], values[i]});
        if (const auto v = rowversion::update(db, edit)) e.set("row_version", *v);
        return;
    }
    cols << "code_user_insert" << "insert_time";
    values << e.integer("code_user_insert") << (e.values.contains("insert_time") ? e.values.value("insert_time") : QVariant(Clock::now()));
    const QString marks = placeholders(int(cols.size()));
    const qint64 code =
        db.insertReturningId("INSERT INTO bastari (" + cols.join(", ") + ") VALUES (" + marks + ")", values, "code_bastari");
    e.set("code_bastari", code);
    e.set("row_version", 0);
}

QString editRefusal(const AppState& state) { return state.right(right::Edit) ? QString() : msg::NoEditRight; }

Episode loadEpisode(Database& db, qint64 code) {
    Episode e;
    const Rows r = db.rows("SELECT * FROM bastari WHERE code_bastari=?", {code});
    if (r.empty()) return e;
    for (int i = 0; i < r.front().count(); ++i) e.values.insert(r.front().name(i).toLower(), r.front().at(i));
    return e;
}

Rows recentEpisodes(Database& db) {
    return db.rows(
        "SELECT b.code_bastari, b.tarikh, b.code_bimar, COALESCE(p.name,'') || ' ' || COALESCE(p.famil,'') AS name_bimar,"
        " b.sh_parvandeh, b.tarikh_tarkhis, b.saat_tarkhis, ps.name_pezeshk AS name_pezeshk_moshaver,"
        " pr.name_pezeshk AS name_pezeshk_moaref, b.code_pezeshk_moalej, b.code_bakhsh_bastari, b.code_otagh,"
        " b.code_takht, bi.name_bimeh, y.name_yaraneh, mk.name_mokammel"
        " FROM bastari b"
        " LEFT JOIN bimaran p ON p.code_bimar = b.code_bimar"
        " LEFT JOIN pezeshkan ps ON ps.code_pezeshk = b.code_pezeshk_moshaver"
        " LEFT JOIN pezeshkan pr ON pr.code_pezeshk = b.code_pezeshk_moaref"
        " LEFT JOIN bimeha bi ON bi.code_bimeh = b.code_bimeh"
        " LEFT JOIN yaraneha y ON y.code_yaraneh = b.code_yaraneh"
        " LEFT JOIN mokammelha mk ON mk.code_mokammel = b.code_mokammel"
        " ORDER BY b.code_bastari DESC LIMIT ?",
        {kListLimit});
}

bool deleteEpisode(reception::admission::DeskContext& ctx, const Episode& shown, const ShownLines& lines, const Prompts& p) {
    const qint64 code = shown.code();
    return removeEpisodeLines(ctx, code, msg::AskDelete, p, lines, shown.integer("row_version"),
                              [&] { ctx.db.exec("DELETE FROM bastari WHERE code_bastari=?", {code}); });
}

}  // namespace clinic::insurance::inpatient
