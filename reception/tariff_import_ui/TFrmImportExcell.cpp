/*
 * Drives a right-to-left dialog that opens an .xlsx file, lists its sheets, shows the first row of
 * a clicked sheet and passes the chosen sheet to importWorkbook. The path kept by readWorkbook
 * links the steps: showHeadings reopens the file from it and sendToDatabase hands it on, so a
 * workbook has to be read first. The sheet list also serves as the dialog's state, since an empty
 * list stops the import and a successful import empties it again.
 */
#include "reception/tariff_import_ui/TFrmImportExcell.h"
#include "core/prompts/Prompts.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace clinic::reception::tariffimport {

namespace {
constexpr int kProgressSteps = 1000;
}  // namespace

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
        if (!path.isEmpty()) readWorkbook(path);
    });
    connect(m_sheets, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { showHeadings(m_sheets->row(it)); });
    connect(send, &QPushButton::clicked, this, &TFrmImportExcell::sendToDatabase);
}

void TFrmImportExcell::info(const QString& text) { prompting::tell(this, text); }

bool TFrmImportExcell::readWorkbook(const QString& path) {
    // Both lists are emptied before the file is opened, so after a failed open no sheet of the
    // previous workbook can be sent, although m_path still names it.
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
    // Only the first row is wanted: the read stops there, however long the sheet.
    xlsx::XlsxReader reader;
    // A file that no longer opens leaves the headings empty and shows no message.
    if (!reader.open(m_path)) return;
    reader.forEachRow(m_sheets->item(sheetRow)->text(), [this](int row, const xlsx::CellRow& cells) {
        if (row == 0)
            for (const xlsx::Cell& c : cells) m_fields->addItem(c.text);
        return false;
    });
}

void TFrmImportExcell::sendToDatabase() {
    if (m_sheets->count() == 0) { info(msg::NoSheet); return; }
    info(columnOrderMessage());
    const int row = m_sheets->currentRow() >= 0 ? m_sheets->currentRow() : 0;
    // A long sheet shows how far it has come and can be stopped; stopping writes nothing.
    QProgressDialog progress(msg::Importing, msg::Stop, 0, kProgressSteps, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // With auto reset on, reaching the maximum would reset and hide the dialog while
    // importWorkbook may still be working; progress.close() ends it instead.
    progress.setAutoReset(false);
    const auto onProgress = [&progress](qint64 done, qint64 total) {
        // Scales the count to the bar, so 500 of 2000 gives 250. The cap keeps done within total,
        // and a total of zero shows 0 instead of dividing by it. For a modal dialog setValue also
        // processes events, which lets a click on Stop register.
        progress.setValue(total > 0 ? int(std::min(done, total) * kProgressSteps / total) : 0);
        return !progress.wasCanceled();
    };
    const WorkbookImport outcome = importWorkbook(m_db, m_state, m_target, m_path, m_sheets->item(row)->text(), onProgress);
    progress.close();
    // The result is dereferenced only after these three returns. Each of them leaves the sheets
    // listed, so the user can try again.
    if (outcome.noPermission) { info(msg::NoPermission); return; }
    if (outcome.cancelled) { info(msg::Cancelled); return; }
    if (!outcome.error.isEmpty()) { info(outcome.error); return; }
    m_imported = true;
    info(resultMessage(*outcome.result));
    // With the list empty, a second press ends at the NoSheet message and does not import the same
    // sheet twice.
    m_sheets->clear();
    m_fields->clear();
}

}  // namespace clinic::reception::tariffimport
