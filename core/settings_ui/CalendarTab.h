#pragma once
// The calendar part of the settings window's "وقت دهي" tab: the year box, show, create and
// delete, and the grid of the year's days where holidays and gift days are marked.
#include "core/db/Database.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
}

namespace clinic::settingswindow {

class SettingsSession;

class CalendarTab : public QWidget {
    Q_OBJECT
public:
    CalendarTab(AppState& state, Database& db, SettingsSession& session, QWidget* parent = nullptr);

    QLineEdit* ME_Tarikh_Sal = nullptr;
    QPushButton* BB_Namayesh_Vaght = nullptr;
    QPushButton* BB_Tanzim_Vaght = nullptr;
    QPushButton* BB_Del_Vaght_Dehi_Sal = nullptr;
    QTableWidget* DBG_Q_tarikh = nullptr;

    void showYear();
    void createYear();
    void deleteYear();
    void flipDay(int row, int column);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void saveGift(int row);
    bool m_filling = false;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    AppState& m_state;
    Database& m_db;
    SettingsSession& m_session;
};

}  // namespace clinic::settingswindow
