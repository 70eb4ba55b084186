#pragma once
// The workbook import window: lists a workbook's sheets and a chosen sheet's headings,
// then brings the sheet's services into the tariff window's insurer, department and
// category. The tariff window requeries its list when this closes.
#include "reception/tariff_import/TariffImport.h"
#include <QDialog>

class QListWidget;

namespace clinic::reception::tariffimport {

class TFrmImportExcell : public QDialog {
    Q_OBJECT
public:
    TFrmImportExcell(Database& db, const AppState& state, const ImportTarget& target, QWidget* parent = nullptr);

    // Reads the workbook and lists its sheets (what the open dialog's choice leads to).
    bool readWorkbook(const QString& path);
    // The headings of the sheet at this row of the sheet list.
    void showHeadings(int sheetRow);
    // Checks the chosen sheet (the first when none is chosen) and imports it.
    void sendToDatabase();
    bool imported() const { return m_imported; }

private:
    void info(const QString& text);

    Database& m_db;
    const AppState& m_state;
    ImportTarget m_target;
    QString m_path;
    QListWidget* m_sheets = nullptr;
    QListWidget* m_fields = nullptr;
    bool m_imported = false;
};

}  // namespace clinic::reception::tariffimport
