#pragma once
// A grid of rota rows (turn, doctor and, for day lists, the patients given by turn),
// edited in place by administrators: typing or F2 edits the turn and the count, the doctor
// is chosen by name from the active doctors; Insert (or Down on the last row) adds a row,
// Ctrl+Delete asks to delete the current one. A row is posted as soon as an edit of it is
// committed and it has a doctor.
#include "staff/Rota.h"
#include <QTableWidget>

namespace clinic::staff {

class RotaGrid : public QTableWidget {
    Q_OBJECT
public:
    enum Col { C_Nobat, C_Doctor, C_Tedad };
    RotaGrid(const QString& objectName, bool withCount, QWidget* parent = nullptr);

    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // A cell's editor is open.
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    void setDoctors(std::map<qint64, QString> names);
    const std::map<qint64, QString>& doctors() const { return m_names; }
    void showRows(const std::vector<staff::rota::RotaRow>& rows);
    // The row's turn and count are read through the number-cell reader: a cell holding no
    // whole number throws InputError naming its column.
    staff::rota::RotaRow rowAt(int row) const;
    // The doctor's code of the row; 0 for none.
    qint64 doctorAt(int row) const;
    // The row as saved: its id and version, for its next edit or delete.
    void setSaved(int row, const staff::rota::RotaRow& saved);
    void appendBlankRow();

signals:
    void rowEdited(int row);
    void deleteRequested(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setCell(int row, int col, const QVariant& shown, qint64 value);
    std::map<qint64, QString> m_names;
    bool m_editable = false;
    bool m_filling = false;
};

}  // namespace clinic::staff
