/*
 * Dialog that brings services from an Excel sheet into the tariff list: choose a workbook, look at
 * a sheet's first row, send the sheet. Reading a workbook keeps its path and fills the sheet list;
 * the later steps open the file again by that path, so it must stay in place meanwhile. An empty
 * sheet list is what marks that there is nothing to send.
 */
#include "reception/tariff_import/TFrmImportExcell.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::tariff_import {

TFrmImportExcell::TFrmImportExcell(Database& db, const AppState& state, const ImportTarget& target, QWidget* parent)
    : QDialog(parent), m_db(db), m_state(state), m_target(target) {
    setObjectName("TFrmImportExcell");
    setWindowTitle(QStringLiteral(" انتقال اطلاعات از اکسل به لیست تعرفه "));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("فایل اکسل خود را انتخاب نمایید :"), this));
    auto* read = new QPushButton(QStringLiteral("خواندن فایل اکسل"), this);
    read->setObjectName("btnreadExl");
    read->setToolTip(QStringLiteral("فایل انتخابی  بایستی مطابق فرمت استاندارد باشد"));
    root->addWidget(read);
    auto* lists = new QHBoxLayout;
    m_sheets = new QListWidget(this);
    m_sheets->setObjectName("List_ExcelTable");
    m_fields = new QListWidget(this);
    m_fields->setObjectName("List_ExcelField");
    lists->addWidget(m_sheets);
    lists->addWidget(m_fields);
    root->addLayout(lists);
    auto* send = new QPushButton(QStringLiteral("انتقال از اکسل به بانک اطلاعاتی"), this);
    send->setObjectName("btnSendToDB");
    root->addWidget(send);

    connect(read, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), "Excel (*.xlsx)");
        // A cancelled file dialog gives an empty path, and the workbook read before stays loaded.
        if (!path.isEmpty()) readWorkbook(path);
    });
    connect(m_sheets, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { showHeadings(m_sheets->row(it)); });
    connect(send, &QPushButton::clicked, this, &TFrmImportExcell::sendToDatabase);
}

void TFrmImportExcell::info(const QString& text) { QMessageBox::information(this, QString(), text); }

bool TFrmImportExcell::readWorkbook(const QString& path) {
    // Cleared before opening, so after a failed open the old sheets cannot be sent by mistake.
    m_sheets->clear();
    m_fields->clear();
    xlsx::XlsxReader reader;
    if (!reader.open(path)) {
        info(reader.error());
        return false;
    }
    m_path = path;
    m_sheets->addItems(reader.sheetNames());
    return true;
}

void TFrmImportExcell::showHeadings(int sheetRow) {
    m_fields->clear();
    if (sheetRow < 0 || sheetRow >= m_sheets->count()) return;
    const xlsx::SheetRows rows = xlsx::readSheet(m_path, m_sheets->item(sheetRow)->text());
    // A read error is not shown here, the list just stays empty; sendToDatabase reports it.
    if (!rows.empty()) m_fields->addItems(rows.front());
}

void TFrmImportExcell::sendToDatabase() {
    if (m_sheets->count() == 0) { info(msg::NoSheet); return; }
    info(columnOrderMessage());
    // With no sheet selected currentRow() is -1, and the first sheet is taken.
    const int row = m_sheets->currentRow() >= 0 ? m_sheets->currentRow() : 0;
    QString error;
    const xlsx::SheetRows rows = xlsx::readSheet(m_path, m_sheets->item(row)->text(), &error);
    if (!error.isEmpty()) { info(error); return; }
    // The whole sheet is checked before the first write.
    const SheetCheck check = checkSheet(rows);
    if (!check.ok()) { info(check.error); return; }
    const auto result = importServices(m_db, m_state, m_target, check.services);
    if (!result) { info(msg::NoPermission); return; }
    m_imported = true;
    info(resultMessage(*result));
    // Emptied only after success, so a second press asks for a workbook instead of importing
    // again; after a refusal the sheets stay for another try.
    m_sheets->clear();
    m_fields->clear();
}

}  // namespace clinic::tariff_import
