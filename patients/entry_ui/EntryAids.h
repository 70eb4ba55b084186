#pragma once
// Attaches the keyboard-entry aids to the registry's record page: the Enter order, focus
// colours, date slashes, the age and birth-year fills, the copies into a new row, the
// national-code, file-date and referrer checks, the caller-number offer, the last insurer,
// the insurer's code box and the balance box. The rules live in EntryRules; this class
// only listens to the boxes.
#include "patients/SaveRules.h"
#include <QHash>
#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace entry {

struct EntryHost {
    Database& db;
    AppState& state;
    // The record page's boxes by lower-case column name.
    const QHash<QString, QWidget*>& editors;
    std::function<RowState()> rowState;
    std::function<void()> save;             // the save command
    std::function<void()> balanceEntered;   // the balance box took the focus
    std::function<void(const QString&)> inform;
    std::function<bool(const QString&)> ask;
};

// Puts `extra` in front of `box`, both in the box's place on its page.
void placeBeside(QWidget* box, QWidget* extra);

class EntryAids : public QObject {
    Q_OBJECT
public:
    EntryAids(EntryHost host, QObject* parent);
    // The insurer's code box, placed beside the insurer list.
    QLineEdit* insurerCodeBox() const { return m_insurerCode; }
    QWidget* box(const QString& name) const;
    // The copies the box with the focus makes when it is left (personnel number, head of
    // family's national code, birth year), for a command that runs while the box keeps the
    // focus (a shortcut key): the row is saved as if the box had been left.
    void leaveFocusedBox();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void enter(const QString& name, QWidget* w);
    void entered(const QString& name, QWidget* w);
    void left(const QString& name, QWidget* w);
    void copyOnLeaving(const QString& name);
    void refocus(QWidget* w);
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& t);
    bool editing() const { return m_host.rowState() != RowState::Browsing; }

    EntryHost m_host;
    QLineEdit* m_insurerCode = nullptr;
    QHash<QObject*, QString> m_names;
    bool m_bouncing = false;   // the focus is being sent back to a box that refused
};

}  // namespace entry

}  // namespace clinic::patients
