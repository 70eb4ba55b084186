#pragma once
// One laboratory order on screen, shared by the order dialog and the register's details:
// its boxes, the teeth as 32 check boxes in four quadrant rows, and the looked-up names.
// Focused boxes turn white, the others sky blue.
#include "dental/lab/LabOrders.h"
#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace clinic::dental {

class LabOrderPanel : public QWidget {
    Q_OBJECT
public:
    // The order dialog and the register walk the boxes on Enter each in their own order.
    enum class EnterWalk { Dialog, Register };
    explicit LabOrderPanel(Database& db, EnterWalk walk, QWidget* parent = nullptr);

    void show(const dental::lab::Order& order);
    // The boxes written into the order (codes, dates, flags, teeth, note, invoice, charge).
    void readInto(dental::lab::Order& order) const;
    // The first number or amount box holding what is no number, focused; empty when all
    // are numbers. Saving stops there: letters would be stored as 0.
    QString focusBadNumber() const;
    void setEditable(bool on);
    // The laboratory and tariff chosen in the tariff window, with the charge recomputed
    // (nothing chosen keeps the order's own).
    void takeTariff(dental::lab::Order& order, qint64 laboratory, qint64 tariff);
    // The charge again from the boxes' count and tariff, unless the charge was typed.
    void recomputeCharge(dental::lab::Order& order);
    bool editable() const { return m_editable; }

    QLineEdit* box(const QString& column) const { return m_boxes.value(column.toLower()); }
    QCheckBox* check(const QString& column) const { return m_checks.value(column.toLower()); }
    QPushButton* laboratoryButton() const { return m_labButton; }

signals:
    void countEdited();
    void tariffCodeLeft();
    void saveRequested();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* addBox(const QString& column, int maxLength = 0);
    QCheckBox* addCheck(const QString& column, const QString& caption);
    void showNames(const dental::lab::Order& order);

    Database& m_db;
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QCheckBox*> m_checks;
    QHash<QString, QLabel*> m_names;
    QComboBox* m_shades;
    QPushButton* m_labButton;
    QHash<QWidget*, QWidget*> m_enterNext;   // Enter in the key moves to the value
    QList<QWidget*> m_enterSaves;            // Enter there saves
    bool m_editable = false;
    bool m_chargeTyped = false;   // the charge box was typed into since the order was shown
};

}  // namespace clinic::dental
