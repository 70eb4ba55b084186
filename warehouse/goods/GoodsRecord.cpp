/*
 * Adds, edits and deletes goods rows, checking the user's right again before each write. The
 * values of the details page pass through valueOf, which brings them to their stored form, so
 * inserting and comparing work on the same values. Editing and deleting start from the row as the
 * user read it, and its version tells whether somebody changed it since. Refusals are thrown as
 * exceptions before the commit, so a refused edit or delete does not reach it.
 */
#include "warehouse/goods/GoodsRecord.h"
#include "core/date/StoredDate.h"
#include "core/text/Digits.h"
#include "core/db/Conditions.h"
#include "warehouse/goods/GoodsList.h"
#include "warehouse/goods/GoodsTexts.h"
#include "core/audit/AuditLog.h"
#include "core/db/CodeAllocator.h"
#include "core/db/RowVersion.h"
#include "core/text/TextChecks.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::warehouse {

namespace {
// add inserts these columns and edit compares them, both through valueOf. A new column needs its
// name here, a branch in valueOf and a line in goodsValues.
const QStringList editedColumns = {"name_kala", "shomareh_fani", "code_goroh_kala", "code_tabagheh_kala",
                                   "code_unit", "code_noa_kala", "fi", "fi_forosh", "hade_taghaza",
                                   "max_taghaza", "exp_tarikh", "active", "min_dama", "max_dama",
                                   "barcode", "sharh", "masraf_daro"};

QVariant valueOf(const GoodsValues& v, const QString& column) {
    if (column == "name_kala") return v.name;
    // The technical number, the bar code and the expiry day are kept in Latin digits however
    // typed: goods are found and matched by them.
    if (column == "shomareh_fani") return v.shomarehFani.isNull() ? v.shomarehFani : toLatinDigits(v.shomarehFani);
    if (column == "code_goroh_kala") return v.group;
    if (column == "code_tabagheh_kala") return v.klass;
    if (column == "code_unit") return v.unit;
    if (column == "code_noa_kala") return v.kind;
    if (column == "fi") return v.fi.toVariant();
    if (column == "fi_forosh") return v.fiForosh.toVariant();
    if (column == "hade_taghaza") return v.hadeTaghaza.toVariant();
    if (column == "max_taghaza") return v.maxTaghaza.toVariant();
    // Only a null text skips the conversion and stays null; an empty text that is not null still
    // goes through date::stored.
    if (column == "exp_tarikh") return v.expTarikh.isNull() ? v.expTarikh : date::stored(v.expTarikh);
    if (column == "active") return v.active ? 1 : 0;
    if (column == "min_dama") return v.minDama;
    if (column == "max_dama") return v.maxDama;
    if (column == "barcode") return v.barcode.isNull() ? v.barcode : toLatinDigits(v.barcode).trimmed();
    if (column == "sharh") return v.sharh;
    if (column == "masraf_daro") return v.masrafDaro ? 1 : 0;
    // A column without a branch above ends here as an invalid QVariant, which add would then bind
    // as that column's value.
    return {};
}

void require(const QString& refusal) {
    if (!refusal.isEmpty()) throw InputError(refusal);
}

// The typed texts against their columns, alike on both engines (SQLite would keep a text
// longer than the column; PostgreSQL refuses it in its own words).
void requireFits(Database& db, const GoodsValues& v) {
    // The bar code is measured trimmed because valueOf stores it trimmed, so spaces around it
    // cannot cause a refusal.
    const struct {
        const char* column;
        QString text;
        QString caption;
    } texts[] = {{"name_kala", v.name, QStringLiteral("نام كالا")},
                 {"shomareh_fani", v.shomarehFani, QStringLiteral("شماره فني")},
                 {"barcode", v.barcode.trimmed(), QStringLiteral("باركد")},
                 {"sharh", v.sharh, QStringLiteral("شرح")}};
    for (const auto& t : texts) text::requireFits(db, "kala", QString::fromLatin1(t.column), t.text, t.caption);
}
}  // namespace

// The reverse of valueOf: it reads each edited column into its field, without changing digits or
// dates.
GoodsValues goodsValues(const Row& k) {
    GoodsValues v;
    v.name = k.text("name_kala");
    v.shomarehFani = k.text("shomareh_fani");
    v.group = k.integer("code_goroh_kala");
    v.klass = k.integer("code_tabagheh_kala");
    v.unit = k.integer("code_unit");
    v.kind = k.integer("code_noa_kala");
    v.fi = Money::fromVariant(k.value("fi"));
    v.fiForosh = Money::fromVariant(k.value("fi_forosh"));
    v.hadeTaghaza = Money::fromVariant(k.value("hade_taghaza"));
    v.maxTaghaza = Money::fromVariant(k.value("max_taghaza"));
    v.expTarikh = k.text("exp_tarikh");
    v.active = k.flag("active");
    v.minDama = k.integer("min_dama");
    v.maxDama = k.integer("max_dama");
    v.barcode = k.text("barcode");
    v.sharh = k.text("sharh");
    v.masrafDaro = k.flag("masraf_daro");
    return v;
}

QString GoodsRecord::addRefusal() const {
    return m_state.right("AB_Insert_Anbar") ? QString() : goods::texts::NoInsertRight;
}
QString GoodsRecord::editRefusal() const {
    return m_state.right("AB_Edit_Anbar") ? QString() : goods::texts::NoEditRight;
}
QString GoodsRecord::deleteRefusal() const {
    return m_state.right("AB_Del_Anbar") ? QString() : goods::texts::NoDeleteRight;
}

// An empty bar code may be shared by many goods. Otherwise the text is converted and trimmed as
// valueOf does, since the comparison is with stored values. ownCode keeps a goods item from
// clashing with itself on edit; add passes 0, having no code yet.
void GoodsRecord::checkBarcode(const QString& barcode, qint64 ownCode) {
    const QString b = toLatinDigits(barcode).trimmed();
    if (b.isEmpty()) return;
    const Row other = m_db.first("SELECT code_kala, name_kala FROM kala WHERE barcode = ? AND code_kala <> ? "
                                 "ORDER BY code_kala LIMIT 1",
                                 {b, ownCode});
    if (other.has("code_kala"))
        throw InputError(goods::texts::barcodeTaken(b, other.integer("code_kala"), other.text("name_kala")),
                         QStringLiteral("barcode"));
}

void GoodsRecord::audit(qint64 code, const QString& name, bool deleting) {
    const QString now = Clock::now().toString("yyyy/MM/dd HH:mm:ss");
    const QString sharh = (deleting ? QStringLiteral(" حذف كالا : ") : QStringLiteral(" ويرايش كالا : ")) +
                          QString::number(code) + QStringLiteral(" نام  : ") + name + " " + m_state.Program_Name_User +
                          " " + m_state.Program_Name_Shift + " " + now;
    // The three texts go into one arg call, so a goods name that contains %1 or %3 is not itself
    // filled in. Editing goods 12 gives Code_Kala=[12], then the name and [Edit].
    const QString tozihat = QStringLiteral("Code_Kala=[%1],Name_Kala=[%2][%3]")
                                .arg(QString::number(code), name, deleting ? "Del" : "Edit");
    Add_Record_List_Del_Edit(m_db, m_state.Program_Tarikh, m_state.Program_Code_User, now, sharh,
                             deleting ? audit::Delete : audit::Edit, tozihat, audit::Warehouse, deleting ? code : 0);
}

qint64 GoodsRecord::add(const GoodsValues& v) {
    require(addRefusal());
    requireFits(m_db, v);
    qint64 code = 0;
    // The block may run more than once, so the bar code check and the new code belong inside it:
    // each attempt looks again and allocates afresh. Only the code of the last attempt is
    // returned.
    withRetry(m_db, [&] {
        checkBarcode(v.barcode, 0);
        code = allocateCode(m_db, {"kala", "code_kala"});
        QStringList cols{"code_kala"};
        QVariantList params{code};
        // Names and values are appended in the same pass, which keeps each mark lined up with its
        // column.
        for (const QString& c : editedColumns) {
            cols << c;
            params << valueOf(v, c);
        }
        m_db.execute("INSERT INTO kala (" + cols.join(", ") + ") VALUES (" + placeholders(int(cols.size())) + ")",
                     params);
    });
    return code;
}

// The order matters: the version is locked first, then the name rule and the bar code are checked,
// and only then are the changes written and committed.
void GoodsRecord::edit(const Row& read, const GoodsValues& v) {
    require(editRefusal());
    requireFits(m_db, v);
    const qint64 code = read.integer("code_kala");
    Transaction tx(m_db);
    // The version is the one the user read, not the current one, so a change made in between shows
    // up as a mismatch.
    rowversion::RowRef ref{"kala", "code_kala", code, read.integer(rowversion::Column)};
    // Locked first, so a line saved meanwhile for this goods is seen by the check below.
    if (!rowversion::lock(m_db, ref)) throw StaleRowError(rowversion::staleMessage());
    // Goods with lines can still be edited in other columns; hasLines is asked only when the name
    // differs from the one read.
    if (v.name != read.text("name_kala") && hasLines(m_db, code))
        throw InputError(goods::texts::KeepNameAndCode, QStringLiteral("name_kala"));
    checkBarcode(v.barcode, code);
    rowversion::Edit e;
    // The row as read is compared with the stored form of the new values, so a technical number
    // retyped in other digits does not count as a change.
    e.row = ref;
    e.changes = rowversion::changed(editedColumns, [&](const QString& c) { return read.value(c); },
                                    [&](const QString& c) { return valueOf(v, c); });
    e.audit = [&] { audit(code, v.name, false); };
    rowversion::update(m_db, e);
    tx.commit();
}

// rowversion::remove takes the count of warehouse lines and the accompanying writes as callbacks,
// and its result is turned into an exception before the commit.
void GoodsRecord::remove(const Row& read) {
    require(deleteRefusal());
    const qint64 code = read.integer("code_kala");
    Transaction tx(m_db);
    const auto result = rowversion::remove(
        m_db, {"kala", "code_kala", code, read.integer(rowversion::Column)},
        [&] { return m_db.scalar("SELECT count(*) FROM anbar_itm WHERE code_kala = ?", {code}).toLongLong(); },
        [&] {
            // The name comes from the row as read, since no new values exist for a deletion.
            audit(code, read.text("name_kala"), true);
            // Ticks of all users and workstations go with the goods, or they would keep pointing
            // at a deleted code.
            m_db.execute("DELETE FROM kala_tick WHERE code_kala = ?", {code});
        });
    if (result == rowversion::DeleteResult::InUse) throw InputError(goods::texts::DeleteRefused);
    if (result == rowversion::DeleteResult::Missing) throw StaleRowError(rowversion::staleMessage());
    tx.commit();
}

}  // namespace clinic::warehouse
