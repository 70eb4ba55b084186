#pragma once
// The report picker window: the templates of the reception's report root, a fragment box
// narrowing them, and preview, design and the folder. The work is in ReportPicker.
#include "reception/report_templates/DataSets.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace clinic::reception::reporttemplates {

class Tselect_bimeh_report_F : public QDialog {
    Q_OBJECT
public:
    Tselect_bimeh_report_F(Database& db, AppState& state, const CurrentRow& row, QWidget* parent = nullptr);
    // The full path of the selected template; empty with no selection.
    QString selectedPath() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void preview();
    void design();

    Database& m_db;
    AppState& m_state;
    CurrentRow m_row;
    QListWidget* FileListBox_Report;
    QLineEdit* E_Search_File_Name;
    QPushButton* BB_Report_Path;
    QPushButton* BB_Design_Report;
    QPushButton* BB_Show_Report;
};

}  // namespace clinic::reception::reporttemplates
