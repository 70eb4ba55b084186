/*
 * Lists the template files that match a typed fragment and hands the selected one to previewPicked
 * or designPicked. Typing rebuilds the list through refresh(); a double click, Enter in the list
 * and the preview button all end in preview(). The row is copied at construction and goes along
 * with the path, so preview and design work on the row the dialog was opened with.
 */
#include "reception/report_templates_ui/Tselect_bimeh_report_F.h"
#include "reception/report_templates/ReportPicker.h"
#include "core/report/ReportHost.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::reception::reporttemplates {

Tselect_bimeh_report_F::Tselect_bimeh_report_F(Database& db, AppState& state, const CurrentRow& row, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_db(db), m_state(state), m_row(row) {
    setObjectName("Tselect_bimeh_report_F");
    setWindowTitle(QStringLiteral("انتخاب  گزارش  جهت چاپ موارد لیستی"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    E_Search_File_Name = new QLineEdit(this);
    E_Search_File_Name->setObjectName("E_Search_File_Name");
    E_Search_File_Name->setPlaceholderText(QStringLiteral("انتخاب فایل گزارش"));
    root->addWidget(E_Search_File_Name);
    FileListBox_Report = new QListWidget(this);
    FileListBox_Report->setObjectName("FileListBox_Report");
    // Key presses in the list reach eventFilter() before the list handles them.
    FileListBox_Report->installEventFilter(this);
    root->addWidget(FileListBox_Report, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default otherwise, and Enter in the search box would
        // press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(BB_Report_Path, "BB_Report_Path", QStringLiteral("مسیر گزارشات"));
    button(BB_Design_Report, "BB_Design_Report", QStringLiteral("طراحی"));
    button(BB_Show_Report, "BB_Show_Report", QStringLiteral("پیش نمایش "));
    root->addLayout(buttons);

    connect(E_Search_File_Name, &QLineEdit::textChanged, this, &Tselect_bimeh_report_F::refresh);
    connect(FileListBox_Report, &QListWidget::itemDoubleClicked, this, &Tselect_bimeh_report_F::preview);
    connect(BB_Show_Report, &QPushButton::clicked, this, &Tselect_bimeh_report_F::preview);
    connect(BB_Design_Report, &QPushButton::clicked, this, &Tselect_bimeh_report_F::design);
    connect(BB_Report_Path, &QPushButton::clicked, this, [] { report::host().openFolder(pickerFolder()); });
    // No textChanged has fired yet, so the first filling is asked for here; the box and the list
    // must both exist by now.
    refresh();
    resize(420, 460);
}

QString Tselect_bimeh_report_F::selectedPath() const {
    const QListWidgetItem* item = FileListBox_Report->currentItem();
    // A list can have a current item that is not selected, for example when it has merely gained
    // the focus; that counts as no choice.
    return item && item->isSelected() ? pickerPath(item->text()) : QString();
}

void Tselect_bimeh_report_F::refresh() {
    // Clearing drops the selection too, so after typing, a template has to be picked again before
    // preview or design gets a path.
    FileListBox_Report->clear();
    FileListBox_Report->addItems(pickerFiles(E_Search_File_Name->text()));
}

void Tselect_bimeh_report_F::preview() { previewPicked(m_db, m_state, m_row, selectedPath()); }

void Tselect_bimeh_report_F::design() { designPicked(m_db, m_state, m_row, selectedPath()); }

bool Tselect_bimeh_report_F::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the list previews and goes no further (the dialog would otherwise close).
    if (watched == FileListBox_Report && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the keypad, so both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            preview();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::reception::reporttemplates
