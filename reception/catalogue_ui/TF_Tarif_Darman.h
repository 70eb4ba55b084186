#pragma once
// The tariff maintenance window "تعريف درمانها": the tariff rows of one insurer, narrowed
// by department, category and search texts; add, edit, delete, copy to another insurer,
// print and export them, and keep their insurer conditions. Modal; thin over Catalogue.
#include "core/grid/ShownList.h"
#include "reception/catalogue/Catalogue.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QCheckBox;
class QLabel;
class QTableView;
class QTabWidget;
class QPushButton;
class QDoubleSpinBox;

namespace clinic::reception::catalogue {

class ServiceTableModel;

class TF_Tarif_Darman : public QDialog {
    Q_OBJECT
public:
    // Opens on Code_Bimeh_Entekhabi (else insurer 10), Code_Bakhsh_Entekhabi,
    // service.Tabagheh_Darman_Entekhabi and Code_Darman_Entekhabi when the caller set them.
    TF_Tarif_Darman(AppState& state, QWidget* parent = nullptr);

    // Checks AB_Tarif_Darman, then shows the window modally.
    static void open(AppState& state, QWidget* parent);

    void Refresh_Darmanha();
    // The filter of the rows the list shows now (the boxes as they were when it was listed).
    CatalogueFilter listedFilter() const { return m_listed; }
    // The workbook export's rows: every column of the rows the list shows.
    DataTable exportTable() const;
    const ServiceTableModel* listModel() const { return m_model; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // After a post, the closing tells the main window's status line that the services were
    // read again.
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void fillCombos();
    void reloadCategories(QComboBox* box, qint64 dept);
    qint64 comboCode(QComboBox* box) const;
    void setComboCode(QComboBox* box, qint64 code);
    // The hint of a filter list after a pick: its name and code.
    void hintPick(QComboBox* box);
    void showCurrent();
    void setEditing(bool on);
    void formToRow(ServiceRow& s) const;
    void rowToForm(const ServiceRow& s);
    void Calc_Ghabel_Pardakht();
    void splitByDefaultPercent();
    const ServiceRow* current() const;
    // The listed filter's rows read again (in the title sort the user chose).
    void readList();
    // The same list read again on the service written (or the current one), its neighbour
    // when it is gone.
    void reshow(std::optional<qint64> written = std::nullopt);
    // After a bulk price change, which wrote every listed row: the list read again from its
    // first row.
    void reshowFromFirst();
    // Puts the grid on a row (-1: none) and the boxes on its service (none: empty boxes).
    void landOn(int row);
    ShownList::Rows listRows();
    std::vector<qint64> listedCodes() const;
    bool ask(const QString& text);
    void info(const QString& text);

    // Moves in the list (the navigator, the pop-up's items and their keys).
    enum class Step { First, Prior, Next, Last };
    void stepList(Step step);
    // Esc and the pop-up's exit: an edit is cancelled, else the window closes.
    void escape();

    void add();
    void edit();
    void save();
    void cancel();
    void del();
    void delAll();
    void copyPast();
    void printList();
    void exportExcel();
    void editCondition();
    void saveCondition();
    void setAllDeptCategory();
    void setAllSubCode(int which);
    void pickSubCode(QLineEdit* box);
    // Goods group and class of the drug copy, from the warehouse desk's picker.
    void selectGoodsClass();
    void Copy_Daro_To_Anbar();

    // The filter boxes as typed.
    CatalogueFilter boxesFilter() const;

    AppState& m_state;
    Database& m_db;
    // The list's rows are read by the typed filter (`m_listed`), as the export and the bulk
    // commands read them; the shown list holds its conditions, title sort and current service.
    CatalogueFilter m_listed;
    ShownList m_list;
    bool m_listedOnce = false;
    bool m_reading = false;   // the grid's row moves while the list is read are not the user's
    static inline const QString ListOrder = QStringLiteral("code_darman");
    ServiceTableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QTabWidget* m_pages = nullptr;
    QComboBox *m_insurer = nullptr, *m_dept = nullptr, *m_category = nullptr;
    QComboBox *m_rowInsurer = nullptr, *m_rowDept = nullptr, *m_rowCategory = nullptr;
    QLineEdit *m_name = nullptr, *m_ertebat = nullptr, *m_radif = nullptr, *m_barcode = nullptr;
    QCheckBox *m_motakhases = nullptr, *m_notMotakhases = nullptr, *m_alarm = nullptr;
    QLineEdit* m_defaultPercent = nullptr;
    QLineEdit *m_goodsGroup = nullptr, *m_goodsClass = nullptr;   // filter row's code_goroh_kala, code_tabagheh_kala
    QLabel *m_currentName = nullptr, *m_currentPayable = nullptr;
    QPushButton *m_copyPast = nullptr, *m_maxCode = nullptr;
    QHash<QString, QLineEdit*> m_fields;      // DBE_<column>
    QHash<QString, QCheckBox*> m_flags;
    QHash<QString, QLineEdit*> m_condition;   // condition fields
    std::optional<Condition> m_editingCondition;
    bool m_posted = false;   // a row was saved since the window opened
    bool m_editing = false, m_adding = false, m_pasteState = false;
    ServiceRow m_buffer;
};

}  // namespace clinic::reception::catalogue
