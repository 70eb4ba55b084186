#pragma once
// Goods groups, the classes inside each group, and the units of measure. Only users with
// the settings right change them; everybody may browse and pick.
#include "core/db/Database.h"

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

namespace goodsgroups::texts {
inline const QString GroupCaption = QStringLiteral("گروه كالا");
inline const QString UnitCaption = QStringLiteral("واحد كالا");
inline const QString SearchCaption = QStringLiteral("جستجوي گروه كالا :");
inline const QString AskAdd = QStringLiteral("آيا مورد جديد اضافه شود ؟");
inline const QString AskEdit = QStringLiteral(" آيا مورد ويرايش شود ؟  ");
inline const QString AskDelete = QStringLiteral("آيا مورد حذف شود ؟");
inline const QString ClassesFirst = QStringLiteral("  ابتدا ركورد هاي طبقه كالا بايد حذف شود ؟  ");
}  // namespace goodsgroups::texts

// `version`: the row_version as read; a stored row is changed and deleted only as read.
struct GoodsGroup {
    qint64 code = 0;
    QString name, codeKol, codeMoein, codeTafzil;
    qint64 version = 0;
};
struct GoodsClass {
    qint64 code = 0;     // 0 for a class not saved yet
    QString name;
    qint64 group = 0;
    qint64 version = 0;
};
struct GoodsUnit {
    qint64 code = 0;
    QString name;
    qint64 version = 0;
};

struct GoodsClassNames {
    QString group, klass;
};
GoodsClassNames goodsClassNames(Database& db, qint64 group, qint64 klass);

class GoodsGroups {
public:
    GoodsGroups(Database& db, const AppState& state) : m_db(db), m_state(state) {}

    // The settings right AB_Tanzimat; without it the grids are read-only and the commands
    // do nothing.
    bool mayChange() const;

    // Groups by name, those whose name contains the trimmed text (all when it is empty).
    std::vector<GoodsGroup> groups(const QString& search = {});
    std::vector<GoodsClass> classes(qint64 group);
    std::vector<GoodsUnit> units();

    // Every edit and delete of a stored row names the version it read: over another
    // workstation's later change or delete it throws StaleRowError and writes nothing.

    // Saving a group: `oldCode` 0 for a new one; the typed code is the key (a duplicate or
    // empty code is refused). Editing a group's code moves its classes with it. Returns the
    // group's version after the save.
    qint64 saveGroup(qint64 oldCode, const GoodsGroup& g);
    // Refused (InputError with the message) while the group still has classes.
    void deleteGroup(qint64 code, qint64 version);
    // A new class (code 0) takes the next class code, in a group that still exists. Returns
    // the class as saved (code and version).
    GoodsClass saveClass(const GoodsClass& c);
    // Classes are deleted whether goods use them or not.
    void deleteClass(qint64 code, qint64 version);
    qint64 saveUnit(qint64 oldCode, const GoodsUnit& u);
    void deleteUnit(qint64 code, qint64 version);

private:
    void require() const;
    Database& m_db;
    const AppState& m_state;
};

}  // namespace clinic::warehouse
