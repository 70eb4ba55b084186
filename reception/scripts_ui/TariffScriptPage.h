#pragma once
// The tariff window's page "[ ايجاد فايل ]": the boxes the scripts take, and the three menu
// commands that write them from the window's list. Thin over TariffScripts.
#include "reception/scripts/TariffScripts.h"
#include <QWidget>

class QLineEdit;
class QAction;

namespace clinic::reception::scripts {

class TariffScriptPage : public QWidget {
    Q_OBJECT
public:
    struct Source {
        std::function<std::vector<qint64>()> listed;   // the listed codes, in the list's order
        std::function<TariffScriptInputs()> names;     // the filter's insurer, department, category names
    };
    TariffScriptPage(Database& db, Source source, QWidget* parent = nullptr);

    // The page's title, for the tab that holds it.
    static QString title();
    // The three commands, parented to `owner`, named as the window's menu items.
    QList<QAction*> actions(QObject* owner);
    // Runs one command (shows this page first, as the operator fills the boxes here).
    void run(TariffScriptKind kind);

private:
    Database& m_db;
    Source m_source;
    QLineEdit *m_insurer = nullptr, *m_department = nullptr, *m_start = nullptr;
};

}  // namespace clinic::reception::scripts
