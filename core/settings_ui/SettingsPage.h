#pragma once
// The controls of one settings page, built from the field list and bound to the window's
// settings session: a change of a control is a change of its column. Controls of the
// `setting` row stay read-only until the window unlocks that row.
#include "core/settings/SettingsFields.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace clinic {
class Database;
}

namespace clinic::settingswindow {

class SettingsSession;

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    // displayGroup 0: every field of `page`; 1 or 2: the display dialog's groups.
    SettingsPage(Database& db, SettingsSession& session, const QString& page, int displayGroup = 0,
                 QWidget* parent = nullptr);

    void refresh();                       // controls show the session's values again
    void setSettingLocked(bool locked);
    QWidget* control(const QString& column) const;

private:
    struct Bound {
        const SettingField* field;
        QWidget* widget;
        std::function<void()> show;       // session -> control
    };
    void bind(const SettingField& f, QWidget* w, std::function<void()> show);
    Database& m_db;
    SettingsSession& m_session;
    std::vector<Bound> m_bound;
    bool m_updating = false;
};

}  // namespace clinic::settingswindow
