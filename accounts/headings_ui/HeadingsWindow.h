#pragma once
// The two heading windows: TF_Babat_item picks one heading with one sub-heading (and lets an
// administrator keep both lists), TF_Babat_item_Select ticks several sub-headings to filter
// the ledger report. Both show the headings on the left and the current heading's
// sub-headings on the right, and hand back their choice however they close.
#include <QDialog>
#include <functional>

class QMenu;
class QTableWidget;

namespace clinic {
struct AppState;
class Database;
}  // namespace clinic

namespace clinic::accounts {

class HeadingsWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Pick, Tick };
    HeadingsWindow(AppState& state, Mode mode, QWidget* parent = nullptr);

    std::function<void(const QString&)> tell;

    // The pop-up commands of each grid (do nothing for users other than administrators).
    void addHeading();
    void deleteHeading();
    void editHeading();
    void saveHeading();
    void addSubHeading();
    void deleteSubHeading();
    void editSubHeading();
    void saveSubHeading();
    // Tick mode: toggles the current sub-heading's tick.
    void toggleCurrent();

    QTableWidget* headingGrid() const { return m_heads; }
    QTableWidget* subHeadingGrid() const { return m_items; }
    void selectHeading(qint64 code);

    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Editing { None, Adding, Editing };
    void loadHeadings(qint64 keep = 0);
    void loadSubHeadings(qint64 keep = 0);
    qint64 currentHeading() const;
    qint64 currentSubHeading() const;
    void setEditable(QTableWidget* g, bool on);
    QMenu* commands(QTableWidget* g, const std::function<void()>& add, const std::function<void()>& del,
                    const std::function<void()>& edit, const std::function<void()>& save);
    void guarded(const std::function<void()>& f);

    AppState& m_state;
    Database& m_db;
    Mode m_mode;
    QTableWidget* m_heads = nullptr;
    QTableWidget* m_items = nullptr;
    Editing m_headEdit = Editing::None;
    Editing m_itemEdit = Editing::None;
    qint64 m_editedHeading = 0;   // the heading's code before the edit
    qint64 m_editedVersion = 0;   // and the version it was read at
    bool m_handedBack = false;
};

class TF_Babat_item : public HeadingsWindow {
    Q_OBJECT
public:
    explicit TF_Babat_item(AppState& state, QWidget* parent = nullptr) : HeadingsWindow(state, Mode::Pick, parent) {}
};

class TF_Babat_item_Select : public HeadingsWindow {
    Q_OBJECT
public:
    explicit TF_Babat_item_Select(AppState& state, QWidget* parent = nullptr)
        : HeadingsWindow(state, Mode::Tick, parent) {}
};

}  // namespace clinic::accounts
