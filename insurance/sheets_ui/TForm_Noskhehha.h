#pragma once
// The patient's sheets for admission's current visit line: a new sheet from the entry strip,
// the line linked to a sheet from the grid, a sheet deleted. Modal; admission opens it by
// name on its current line.
#include "core/db/Database.h"
#include "reception/visit/VisitLine.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace clinic {
struct AppState;
}

namespace clinic::insurance::sheets {

class TForm_Noskhehha : public QDialog {
    Q_OBJECT
public:
    // line: admission's current visit line as stored.
    TForm_Noskhehha(Database& db, const AppState& state, const reception::visit::VisitLine& line, QWidget* parent = nullptr);

    // How the window asks and tells (message boxes; tests script them) and how it asks a
    // missing insurance number (the dialog).
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    std::function<QString()> askNumber;

    // The listed sheets and the one under the cursor (-1: none).
    const Rows& sheets() const { return m_sheets; }
    int currentRow() const;
    void setCurrentRow(int row);

    // The commands, as the keys and the button run them.
    void createSheet();
    void linkCurrent(bool byDoubleClick);
    void deleteCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* addBox(const char* name, const QString& mask);
    void reload(qint64 positionOn);
    // A refused write of admission's line stops the command with admission's message.
    bool guarded(const std::function<void()>& work);

    Database& m_db;
    const AppState& m_state;
    reception::visit::VisitLine m_line;
    Rows m_sheets;
    QLineEdit *m_page = nullptr, *m_date = nullptr, *m_validity = nullptr, *m_first = nullptr, *m_last = nullptr,
              *m_diagnosis = nullptr, *m_serial = nullptr;
    QPushButton* m_delete = nullptr;
    QTableView* m_grid = nullptr;
    QStandardItemModel* m_model = nullptr;
};

// Registers the window under its name for admission (arguments: the line's code and patient).
void registerSheetWindow();

}  // namespace clinic::insurance::sheets
