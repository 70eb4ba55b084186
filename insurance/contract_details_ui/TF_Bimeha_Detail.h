#pragma once
// The contract details of one insurer, opened modally from the settings window's "Detail"
// button. The boxes are read-only until Add or Edit; Save posts, Cancel drops the change.
#include <QDialog>
#include <QHash>

class QLineEdit;
class QPushButton;

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::insurance::contractdetails {

class TF_Bimeha_Detail : public QDialog {
    Q_OBJECT
public:
    TF_Bimeha_Detail(AppState& state, Database& db, qint64 codeBimeh, const QString& nameBimeh,
                     QWidget* parent = nullptr);

    enum class Mode { Browse, Insert, Edit };
    Mode mode() const { return m_mode; }

    void add();
    void save();
    void edit();
    void remove();
    void cancelChanges();

protected:
    void reject() override;

private:
    void load();
    void fill(const QHash<QString, QString>& values);
    void setMode(Mode m);
    bool post();   // false: the change stays pending (refused or not allowed)
    QHash<QString, QString> typed() const;

    AppState& m_state;
    Database& m_db;
    qint64 m_code;
    Mode m_mode = Mode::Browse;
    bool m_hasRow = false;
    qint64 m_version = 0;   // the row's version as shown
    QHash<QString, QLineEdit*> m_boxes;
};

// Sets the settings window's hook to open this window.
void registerContractDetailsWindow();

}  // namespace clinic::insurance::contractdetails
