/*
 * Keeps insurers' contract rows through one field list, which drives the table's columns, the
 * reading, the checks and the writes. Typed text passes through boundValues, which gives bind
 * values in field order or the first reason for refusal. An insert or update checks the right,
 * then the values, then whether the row exists. readContract hands out the row's version with its
 * values, and an update or delete must bring that version back. The patient cards take their part
 * through a hook that reads many insurers at once.
 */
#include "insurance/contract_details/ContractDetails.h"
#include "core/auth/NoRight.h"
#include "core/date/DateText.h"
#include "core/date/TypedDate.h"
#include "core/db/CodeSlices.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/money/Money.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"


namespace clinic::insurance::contractdetails {

namespace {

// Only text columns use the size: nahve_pardakht becomes VARCHAR(255).
QString sqlType(const ContractField& f) {
    switch (f.kind) {
    case FieldKind::Integer: return QStringLiteral("INTEGER");
    case FieldKind::Money: return QStringLiteral("{MONEY}");
    case FieldKind::Text: break;
    }
    return QStringLiteral("VARCHAR(%1)").arg(f.size);
}

// The typed text as the value to bind, or the reason it cannot be stored.
QVariant bound(const ContractField& f, const QString& typed, QString* why) {
    // Numbers, and the contract and tariff numbers kept as text, are read and stored in Latin
    // digits however typed; the descriptions are kept as written.
    const bool number = f.kind != FieldKind::Text || f.column == QLatin1String("shomareh_gharardad") ||
                        f.column == QLatin1String("code_tarefeh");
    // Only numbers and amounts are trimmed. An integer typed as " 12 " becomes 12, while a
    // contract number keeps its spaces and has just its digits converted.
    const QString t = number ? toLatinDigits(f.kind == FieldKind::Text ? typed : typed.trimmed())
                             : (f.kind == FieldKind::Text ? typed : typed.trimmed());
    // An empty box is accepted for every kind and skips the checks below. For a number or amount
    // it gives a null, not 0, so "not filled in" stays distinct from a real zero.
    if (t.isEmpty()) return f.kind == FieldKind::Text ? QVariant(QString()) : QVariant();
    switch (f.kind) {
    case FieldKind::Integer: {
        bool ok = false;
        // Text that is no integer, or one too large for int, leaves n at 0 with the reason set, so
        // the returned value counts only while the reason is empty. For darsad_ columns both ends
        // are allowed: 0 and 100 pass, -1 and 101 are refused.
        const int n = t.toInt(&ok);
        if (!ok) *why = f.caption + QString::fromUtf8(" عدد صحيح نيست : ") + t;
        // A share of a charge: no insurer deducts more than the whole or less than nothing.
        else if (f.column.startsWith(QLatin1String("darsad_")) && (n < 0 || n > 100))
            *why = f.caption + QString::fromUtf8(" بايد از 0 تا 100 باشد : ") + t;
        return n;
    }
    case FieldKind::Money: {
        Money m;
        if (!Money::tryParse(t, m)) *why = f.caption + QString::fromUtf8(" مبلغ درست نيست : ") + t;
        return m.toVariant();
    }
    case FieldKind::Text: break;
    }
    // Exactly f.size characters still fit: with a size of 50, 50 pass and 51 are refused.
    if (t.size() > f.size) *why = f.caption + QString::fromUtf8(" بيش از %1 حرف است").arg(f.size);
    return t;
}

// The values in field order, or the first reason one cannot be stored.
QString boundValues(const ContractValues& values, QVariantList& out) {
    // Values are appended to what out already holds, one per field, which lets insertContract put
    // the insurer code in front. After a refusal out is only partly filled and must not be used. A
    // column missing from the values counts as an empty box.
    for (const ContractField& f : contractFields()) {
        // The contract's dates are days of the calendar (no 12/30 in a common year); a typed
        // 14050101 is taken as that day.
        if (f.column == QLatin1String("tarikh_shoro") || f.column == QLatin1String("tarikh_payan")) {
            const QString typed = values.value(f.column).trimmed();
            // fromTyped gives an empty text for a day it cannot accept, so an empty result is an
            // error only when something was typed; an empty date box is allowed.
            const QString day = typed.isEmpty() ? QString() : date::fromTyped(typed);
            if (!typed.isEmpty() && day.isEmpty()) return date::badDateText(f.caption.trimmed().remove(QLatin1Char(':')), typed);
            out << day;
            continue;
        }
        QString why;
        out << bound(f, values.value(f.column), &why);
        if (!why.isEmpty()) return why;
    }
    return {};
}

QString shown(const ContractField& f, const QVariant& v) {
    if (v.isNull()) return {};
    return f.kind == FieldKind::Money ? Money::fromVariant(v).toPlainText() : v.toString();
}

// The answer can be outdated by the time of the write, so the callers still rely on the unique
// index or the row version.
bool exists(Database& db, qint64 codeBimeh) {
    return !db.first("SELECT code_bimeh FROM bimeha_detail WHERE code_bimeh = ?", {codeBimeh}).isEmpty();
}

}  // namespace

// A field added here also reaches createTable, readContract and both writes. The checks in bound
// and boundValues go by column name, so renaming tarikh_shoro or a darsad_ column here alone would
// silently switch off its rule.
const std::vector<ContractField>& contractFields() {
    static const std::vector<ContractField> fields = {
        {"shomareh_gharardad", FieldKind::Text, 50, QString::fromUtf8("شماره قرارداد:")},
        {"tarikh_shoro", FieldKind::Text, 10, QString::fromUtf8("تاريخ شروع قرارداد:")},
        {"tarikh_payan", FieldKind::Text, 10, QString::fromUtf8("تاريخ خاتمه قرارداد:")},
        {"darsad_feranshiz_omomi", FieldKind::Integer, 0, QString::fromUtf8("درصد فرانشيز مراجعين - عمومي :")},
        {"darsad_feranshiz_takhasosi", FieldKind::Integer, 0, QString::fromUtf8("درصد فرانشيز مراجعين - تخصصي :")},
        {"darsad_khesarat", FieldKind::Integer, 0, QString::fromUtf8("درصد خسارت:")},
        {"saghf_khesarat_ba_opg", FieldKind::Money, 0, QString::fromUtf8("سقف خسارت با OPG")},
        {"saghf_khesarat_bi_opg", FieldKind::Money, 0, QString::fromUtf8("سقف خسارت بدون OPG")},
        {"saghf_morajein", FieldKind::Money, 0, QString::fromUtf8("سقف مراحعين :")},
        {"maliat_arezsh_afzodeh", FieldKind::Integer, 0, QString::fromUtf8("ماليات بر ارزش افزوده:")},
        {"nahve_pardakht", FieldKind::Text, 255, QString::fromUtf8("نحوه پرداخت:")},
        {"code_tarefeh", FieldKind::Text, 50, QString::fromUtf8("كد تعرفه:")},
        {"noa_tarh", FieldKind::Text, 50, QString::fromUtf8("نوع طرح:")},
    };
    return fields;
}

void createTable(Database& db) {
    QStringList columns{"code_bimeh INTEGER NOT NULL"};
    for (const ContractField& f : contractFields()) columns << f.column + " " + sqlType(f);
    // The insurer code is the key and not an edited field, so it is named apart from
    // contractFields.
    schema::ensureTable(db, "bimeha_detail", columns);
    // One row per insurer: the patient cards print the one contract of the insurer.
    schema::ensureIndex(db, "ux_bimeha_detail_code_bimeh", "bimeha_detail", "code_bimeh", true);
}

// No row gives nullopt, which differs from a row whose columns are all empty. The version travels
// as one more entry of the values; boundValues walks only the contract fields, so it is never
// written back as data.
std::optional<ContractValues> readContract(Database& db, qint64 codeBimeh) {
    const Row r = db.first("SELECT * FROM bimeha_detail WHERE code_bimeh = ?", {codeBimeh});
    if (r.isEmpty()) return std::nullopt;
    ContractValues v;
    for (const ContractField& f : contractFields()) v.insert(f.column, shown(f, r.value(f.column)));
    v.insert(rowversion::Column, r.text(rowversion::Column));
    return v;
}

patients::prints::Contracts cardContracts(Database& db, const QList<qint64>& codesBimeh) {
    patients::prints::Contracts out;
    forEachCodeSlice(codesBimeh, [&](const QString& marks, const QVariantList& values) {
        for (const Row& r : db.rows("SELECT code_bimeh, tarikh_shoro, tarikh_payan, shomareh_gharardad, code_tarefeh "
                                    "FROM bimeha_detail WHERE code_bimeh IN (" + marks + ") "
                                    "ORDER BY code_bimeh, tarikh_payan DESC",
                                    values)) {
            const qint64 insurer = r.integer("code_bimeh");
            // Rows of one insurer arrive with the latest end date first, so the first is kept and
            // the rest skipped: of ends 1403/12/29 and 1404/12/29, the second is printed. An
            // insurer without a row has no entry in the result.
            if (out.contains(insurer)) continue;
            out.insert(insurer, {r.text("tarikh_shoro"), r.text("tarikh_payan"), r.text("shomareh_gharardad"),
                                 r.text("code_tarefeh")});
        }
    });
    return out;
}

void registerCardContracts() {
    modules::setHook(modules::hooknames::InsurerContracts, [](AppState& s, const QVariantList& a) -> QVariant {
        // Without a database the hook returns an invalid QVariant, not an empty set of contracts.
        if (!s.db) return {};
        return QVariant::fromValue(cardContracts(*s.db, codesFrom(a.value(0))));
    });
}

// Only three fields are preset; the others are absent and count as empty when saved. Nothing is
// stored until insertContract.
ContractValues newContract(const AppState& state) {
    return {{"shomareh_gharardad", "0000"}, {"tarikh_shoro", state.Program_Tarikh}, {"tarikh_payan", state.Program_Tarikh}};
}

bool mayChange(const AppState& state) { return state.right(QStringLiteral("AB_Tanzimat")); }
QString noRightMessage() { return clinic::noRightText(); }
QString alreadyAddedMessage() { return QString::fromUtf8(". مورد اضافه شده است "); }

QString insertContract(Database& db, const AppState& state, qint64 codeBimeh, const ContractValues& values) {
    if (!mayChange(state)) return noRightMessage();
    // The code goes first to match the column list: with 13 fields there are 14 columns, 14 marks
    // and 14 values.
    QVariantList params{codeBimeh};
    if (QString why = boundValues(values, params); !why.isEmpty()) return why;
    QStringList columns{"code_bimeh"};
    for (const ContractField& f : contractFields()) columns << f.column;
    if (exists(db, codeBimeh)) return alreadyAddedMessage();
    try {
        db.execute("INSERT INTO bimeha_detail (" + columns.join(", ") + ") VALUES (?" +
                       QString(",?").repeated(columns.size() - 1) + ")",
                   params);
    } catch (const DbError&) {
        // Another desk added the insurer's row in between: the unique index refused this one.
        if (exists(db, codeBimeh)) return alreadyAddedMessage();
        // The insurer still has no row, so the insert failed for another reason, and the caller
        // gets the original error.
        throw;
    }
    return {};
}

// Every contract field is written, changed or not, so the caller must pass the full set: a field
// left out of the values is overwritten with an empty one.
QString updateContract(Database& db, const AppState& state, qint64 codeBimeh, const ContractValues& values,
                       qint64 asRead) {
    if (!mayChange(state)) return noRightMessage();
    QVariantList params;
    if (QString why = boundValues(values, params); !why.isEmpty()) return why;
    // Gives a row already deleted its own message; a change after this check is left to the
    // version test in rowversion::update.
    if (!exists(db, codeBimeh)) return QString::fromUtf8("جزئيات اين بيمه حذف شده است .");
    rowversion::Edit e;
    e.row = {"bimeha_detail", "code_bimeh", codeBimeh, asRead};
    // params has no leading insurer code here, so position i in it belongs to field i.
    for (size_t i = 0; i < contractFields().size(); ++i) e.changes.push_back({contractFields()[i].column, params[int(i)]});
    rowversion::update(db, e);
    return {};
}

QString deleteContract(Database& db, const AppState& state, qint64 codeBimeh, qint64 asRead) {
    if (!mayChange(state)) return noRightMessage();
    // A row already gone comes back as a result, not an exception. It is thrown here because
    // returning the empty text would tell the user that this delete had succeeded.
    if (rowversion::remove(db, {"bimeha_detail", "code_bimeh", codeBimeh, asRead}) == rowversion::DeleteResult::Missing)
        throw StaleRowError(rowversion::staleMessage());
    return {};
}

}  // namespace clinic::insurance::contractdetails
