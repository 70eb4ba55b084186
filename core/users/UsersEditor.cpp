#include "core/users/UsersEditor.h"
#include "core/auth/NoRight.h"
#include "core/db/Conditions.h"
#include "core/audit/AuditLog.h"
#include "core/auth/PasswordHash.h"
#include "core/auth/Restrictions.h"
#include "core/auth/UserColumns.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Dialect.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/time/Clock.h"

namespace clinic::users {

QString duplicateNameText() { return QStringLiteral(" نام كاربر تكراري است "); }
QString emptyNameText() { return QStringLiteral(" نام كاربر نبايد خالي باشد "); }
QString lastAdministratorText() {
    return QStringLiteral(" حداقل يك مدير فعال بايد باقي بماند ");
}
QString currentUserAdminText() { return QStringLiteral(" حق مديريت كاربر جاري قابل حذف نمي باشد "); }
QString currentUserDeleteText() { return QStringLiteral(" كاربر جاري قابل حذف نمي باشد "); }
QString codeListText() { return QStringLiteral(" فهرست كدها بايد به شكل 11,12 باشد "); }
QString passwordAcceptedText() { return QStringLiteral(" رمز جديد پذيرفته شد  "); }

namespace {
const QString kLock = QStringLiteral("users");

// Every editable column: the login's rights and restrictions and the rights read at use.
const QStringList& editableColumns() {
    static const QStringList cols = [] {
        QStringList out;
        for (const UserColumn& c : loginColumns()) out << c.name.toLower();
        for (const QString& c : momentColumns()) out << c.toLower();
        return out;
    }();
    return cols;
}

UserRecord fromRow(const Row& row) {
    UserRecord r;
    r.code_user = row.integer(QStringLiteral("code_user"));
    r.name_user = row.text(QStringLiteral("name_user"));
    r.active = row.flag(QStringLiteral("active"));
    r.hasPassword = !row.text(QStringLiteral("password")).isEmpty();
    r.row_version = row.integer(QStringLiteral("row_version"));
    for (const QString& c : editableColumns()) {
        const QVariant v = row.value(c);
        if (kindOf(c) == ColumnKind::Text) r.values.insert(c, v.isNull() ? QString() : v.toString());
        else r.values.insert(c, qint64(v.toLongLong()));
    }
    return r;
}

QString shown(const UserRecord& r, const QString& c) {
    return kindOf(c) == ColumnKind::Text ? r.text(c) : QString::number(r.integer(c));
}

// "name_user=[a>b],active=[1>0],admin=[0>1],..." of what changed.
QString changes(const UserRecord& before, const UserRecord& after) {
    QStringList out;
    if (before.name_user != after.name_user)
        out << QStringLiteral("name_user=[%1>%2]").arg(before.name_user, after.name_user);
    if (before.active != after.active)
        out << QStringLiteral("active=[%1>%2]").arg(int(before.active)).arg(int(after.active));
    for (const QString& c : editableColumns()) {
        const QString a = shown(before, c), b = shown(after, c);
        if (a != b) out << QStringLiteral("%1=[%2>%3]").arg(c, a, b);
    }
    return out.join(QLatin1Char(','));
}

QString foldedName() {
    // The stored name with the Arabic yeh/kaf folded and ZWNJ/tatweel dropped, as foldPersian does.
    return QStringLiteral("replace(replace(replace(replace(replace(name_user, '%1', '%2'), '%3', '%2'), '%4', '%5'), "
                          "'%6', ''), '%7', '')")
        .arg(QChar(0x064A), QChar(0x06CC), QChar(0x0649), QChar(0x0643), QChar(0x06A9), QChar(0x200C), QChar(0x0640));
}

qint64 activeAdministrators(Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM users WHERE admin <> 0 AND active <> 0")).toLongLong();
}

std::vector<UserListRow> toList(const Rows& rows) {
    std::vector<UserListRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.integer(QStringLiteral("code_user")), r.text(QStringLiteral("name_user")),
                       r.flag(QStringLiteral("active"))});
    return out;
}
}  // namespace

std::vector<UserListRow> UsersEditor::list() {
    return toList(m_db.rows(QStringLiteral("SELECT code_user, name_user, active FROM users ORDER BY active DESC, code_user")));
}

std::vector<UserListRow> UsersEditor::search(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return list();
    QString sql = QStringLiteral("SELECT code_user, name_user, active FROM users WHERE ") + foldedName() +
                  QStringLiteral(" LIKE ?");
    QVariantList params = {QStringLiteral("%") + foldPersian(t) + QStringLiteral("%")};
    bool isNumber = false;
    const qint64 code = toLatinDigits(t).toLongLong(&isNumber);
    if (isNumber) {
        sql += QStringLiteral(" OR code_user = ?");
        params << code;
    }
    return toList(m_db.rows(sql + QStringLiteral(" ORDER BY name_user"), params));
}

UserRecord UsersEditor::load(qint64 code_user) {
    const Row row = m_db.first(QStringLiteral("SELECT * FROM users WHERE code_user = ?"), {code_user});
    if (!row.has(QStringLiteral("code_user")))
        throw UserRuleError(QStringLiteral(" كاربر با كد %1 وجود ندارد ").arg(code_user));
    return fromRow(row);
}

UserRecord UsersEditor::loadForChange(qint64 code_user) {
    // A user deleted on another workstation since the window read it: the stale row.
    const Row row = m_db.first(QStringLiteral("SELECT * FROM users WHERE code_user = ?"), {code_user});
    if (!row.has(QStringLiteral("code_user"))) throw StaleRowError(rowversion::staleMessage());
    return fromRow(row);
}

UserRecord UsersEditor::newUser() {
    UserRecord r;
    r.code_user = m_db.scalar(QStringLiteral("SELECT max(code_user) FROM users"), {}, 0).toLongLong() + 1;
    r.name_user = QStringLiteral("جديد؟");
    r.active = true;
    for (const QString& c : editableColumns())
        r.values.insert(c, kindOf(c) == ColumnKind::Text ? QVariant(QStringLiteral("")) : QVariant(qint64(0)));
    return r;
}

void UsersEditor::checkName(const UserRecord& rec) {
    if (rec.name_user.trimmed().isEmpty()) throw UserRuleError(emptyNameText());
    const qint64 same = m_db.scalar(QStringLiteral("SELECT count(*) FROM users WHERE ") +
                                        dialect::ciEquals(QStringLiteral("name_user")) +
                                        QStringLiteral(" AND code_user <> ?"),
                                    {rec.name_user.trimmed(), rec.code_user}).toLongLong();
    if (same > 0) throw UserRuleError(duplicateNameText());
}

void UsersEditor::checkAdministrators(const UserRecord& before, const UserRecord& after) {
    if (after.code_user == m_state.Program_Code_User && before.flag(QStringLiteral("admin")) &&
        !after.flag(QStringLiteral("admin")))
        throw UserRuleError(currentUserAdminText());
    // Counted after the change, inside the transaction and under the users lock, so two
    // administrators demoting each other at once cannot leave none.
    const bool wasActiveAdmin = before.flag(QStringLiteral("admin")) && before.active;
    if (wasActiveAdmin && activeAdministrators(m_db) == 0) throw UserRuleError(lastAdministratorText());
}

void UsersEditor::audit(const QString& sharh, int code_amaliat, const QString& tozihat, qint64 id_delete) {
    Add_Record_List_Del_Edit(m_db, m_state.Program_Tarikh, m_state.Program_Code_User,
                             Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")), sharh, code_amaliat, tozihat,
                             kAuditSystemUsers, id_delete);
}

UserRecord UsersEditor::save(const UserRecord& input, bool isNew) {
    if (!m_state.Program_admin) throw UserRuleError(clinic::noRightText());
    UserRecord rec = input;
    rec.name_user = rec.name_user.trimmed();
    for (const UserColumn& c : loginColumns()) {
        if (c.kind != ColumnKind::Text) continue;
        bool ok = false;
        const QString list = auth::normaliseCodeList(rec.text(c.name), &ok);
        if (!ok) throw UserRuleError(codeListText());
        rec.set(c.name, list.isNull() ? QStringLiteral("") : list);   // a null text would bind as NULL
    }

    QStringList sets = {QStringLiteral("name_user"), QStringLiteral("active")};
    sets += editableColumns();

    Transaction tx(m_db);
    dialect::lockKey(m_db, kLock);
    UserRecord before;
    if (isNew) {
        rec.code_user = allocateCode(m_db, {QStringLiteral("users"), QStringLiteral("code_user")});
        checkName(rec);
        QVariantList all = {rec.name_user, rec.active ? 1 : 0};
        for (const QString& c : editableColumns())
            all << rec.values.value(c, kindOf(c) == ColumnKind::Text ? QVariant(QStringLiteral("")) : QVariant(qint64(0)));
        all << rec.code_user << QStringLiteral("");
        m_db.exec(QStringLiteral("INSERT INTO users (%1, code_user, password) VALUES (%2)")
                      .arg(sets.join(QLatin1Char(',')), placeholders(int(sets.size()) + 2)),
                  all);
        before = rec;
        before.values.clear();
        before.active = false;
        before.name_user.clear();
        audit(QStringLiteral("كاربر جديد ") + rec.name_user, audit::Edit,
              QStringLiteral("code_user=[%1],").arg(rec.code_user) + changes(before, rec), 0);
    } else {
        before = loadForChange(rec.code_user);
        checkName(rec);
        auto valueIn = [](const UserRecord& r) {
            return [&r](const QString& c) -> QVariant {
                if (c == QLatin1String("name_user")) return r.name_user;
                if (c == QLatin1String("active")) return r.active ? 1 : 0;
                return r.values.value(c, kindOf(c) == ColumnKind::Text ? QVariant(QStringLiteral("")) : QVariant(qint64(0)));
            };
        };
        rowversion::Edit e;
        e.row = {QStringLiteral("users"), QStringLiteral("code_user"), rec.code_user, rec.row_version};
        e.changes = rowversion::changed(sets, valueIn(before), valueIn(rec));
        e.audit = [&] {
            audit(QStringLiteral("ويرايش حقوق كاربر ") + rec.name_user, audit::Edit,
                  QStringLiteral("code_user=[%1],").arg(rec.code_user) + changes(before, rec), 0);
        };
        // A row changed elsewhere is refused even when this edit changes nothing.
        if (e.changes.empty() && before.row_version != rec.row_version) throw StaleRowError(rowversion::staleMessage());
        rowversion::update(m_db, e);
        checkAdministrators(before, rec);
    }
    tx.commit();
    return load(rec.code_user);
}

void UsersEditor::setPassword(qint64 code_user, const QString& new_password) {
    if (!m_state.Program_admin) throw UserRuleError(clinic::noRightText());
    const QString hash = auth::hashPassword(new_password.trimmed());
    Transaction tx(m_db);
    const UserRecord rec = load(code_user);
    m_db.exec(QStringLiteral("UPDATE users SET password = ?, row_version = row_version + 1 WHERE code_user = ?"),
              {hash, code_user});
    audit(QStringLiteral("تغيير رمز كاربر ") + rec.name_user, audit::Edit,
          QStringLiteral("code_user=[%1],password").arg(code_user), 0);
    tx.commit();
}

void UsersEditor::presetOn(UserRecord& rec) {
    for (const QString& c : bulkColumns()) rec.setFlag(c, presetColumns().contains(c, Qt::CaseInsensitive));
    rec.active = true;
}

void UsersEditor::allOff(UserRecord& rec) {
    for (const QString& c : bulkColumns()) rec.setFlag(c, false);
    rec.active = false;
}

void UsersEditor::allOn(UserRecord& rec) {
    for (const QString& c : bulkColumns()) rec.setFlag(c, !allRightsExceptions().contains(c, Qt::CaseInsensitive));
    rec.active = true;
}

UserRecord UsersEditor::toggleActive(qint64 code_user) {
    UserRecord rec = load(code_user);
    rec.active = !rec.active;
    return save(rec, false);
}

UserRecord UsersEditor::applyPreset(qint64 code_user) {
    UserRecord rec = load(code_user);
    presetOn(rec);
    return save(rec, false);
}

UserRecord UsersEditor::revokeAllRights(qint64 code_user) {
    UserRecord rec = load(code_user);
    allOff(rec);
    return save(rec, false);
}

UserRecord UsersEditor::grantAllRights(qint64 code_user) {
    UserRecord rec = load(code_user);
    allOn(rec);
    return save(rec, false);
}

void UsersEditor::deleteUser(qint64 code_user, std::optional<qint64> readVersion) {
    if (!m_state.Program_admin) throw UserRuleError(clinic::noRightText());
    if (code_user == m_state.Program_Code_User) throw UserRuleError(currentUserDeleteText());
    Transaction tx(m_db);
    dialect::lockKey(m_db, kLock);
    const UserRecord rec = loadForChange(code_user);
    const auto result = rowversion::remove(m_db, {QStringLiteral("users"), QStringLiteral("code_user"), code_user, readVersion}, {}, [&] {
        audit(QStringLiteral("حذف كاربر ") + rec.name_user, audit::Delete,
              QStringLiteral("code_user=[%1],name_user=[%2],admin=[%3],active=[%4][Del]")
                  .arg(code_user)
                  .arg(rec.name_user)
                  .arg(rec.integer(QStringLiteral("admin")))
                  .arg(int(rec.active)),
              code_user);
    });
    if (result != rowversion::DeleteResult::Deleted) throw StaleRowError(rowversion::staleMessage());
    if (rec.flag(QStringLiteral("admin")) && rec.active && activeAdministrators(m_db) == 0)
        throw UserRuleError(lastAdministratorText());
    tx.commit();
}

}  // namespace clinic::users
