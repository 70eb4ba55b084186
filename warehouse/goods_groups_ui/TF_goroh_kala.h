/*
 * Declares two modal editors that work through GoodsGroups: one shows goods groups and classes in
 * two grids, the other the units of measure in a single grid. Each dialog owns its EditedGrid
 * objects and carries ask and tell functions that can be replaced from outside. The post methods
 * return bool, so a caller can tell whether to go on.
 */
#pragma once
// "گروه كالا": the editor of goods groups and their classes, and the picker that hands a
// group and a class back (Code_Goroh_Kala_Entekhabi, Code_Tabagheh_Kala_Entekhabi).
#include "warehouse/goods_groups/GoodsGroups.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::warehouse {

class EditedGrid;

class TF_goroh_kala : public QDialog {
    Q_OBJECT
public:
    explicit TF_goroh_kala(AppState& state, QWidget* parent = nullptr);
    // Has to be defined where EditedGrid is a complete type, because the unique_ptr members delete
    // it and this header only forward-declares it. The same holds for the units dialog.
    ~TF_goroh_kala() override;

    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

    void searchGroups(const QString& text);
    void addGroup();
    void editGroup();
    void deleteGroup();
    bool postGroup();
    void cancelGroup();
    void addClass();
    void editClass();
    void deleteClass();
    bool postClass();
    void cancelClass();

    QLineEdit* searchBox() const { return m_search; }
    QTableWidget* groupGrid() const;
    QTableWidget* classGrid() const;

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void loadGroups(qint64 keep = 0);
    void loadClasses();
    qint64 currentGroup() const;
    bool post(EditedGrid& g);

    // Held by reference, so the AppState must outlive the dialog.
    AppState& m_state;
    GoodsGroups m_groups;
    QLineEdit* m_search = nullptr;
    std::unique_ptr<EditedGrid> m_groupGrid, m_classGrid;
};

// "واحد كالا": the units of measure, edited in place.
class TF_Vahed_Kala : public QDialog {
    Q_OBJECT
public:
    explicit TF_Vahed_Kala(AppState& state, QWidget* parent = nullptr);
    ~TF_Vahed_Kala() override;

    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

    void addUnit();
    void deleteUnit();
    bool postUnit();
    QTableWidget* unitGrid() const;

protected:
    void done(int r) override;

private:
    void load();
    GoodsGroups m_groups;
    std::unique_ptr<EditedGrid> m_grid;
};

}  // namespace clinic::warehouse
