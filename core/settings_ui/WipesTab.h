#pragma once
// The tab of the bulk wipes: one button per wipe, four check boxes that must all be ticked,
// the warning label and a marker that turns yellow while a wipe's messages are shown.
#include "core/db/Database.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QFrame;
class QPushButton;

namespace clinic {
struct AppState;
}

namespace clinic::wipes {
struct Wipe;
}

namespace clinic::settingswindow {

class WipesTab : public QWidget {
    Q_OBJECT
public:
    WipesTab(AppState& state, Database& db, QWidget* parent = nullptr);

    // The frame every button runs: two questions, the four boxes, then the wipe.
    void runWipe(const wipes::Wipe& wipe);
    QPushButton* button(const QString& name) const;
    QColor markerColor() const;

    QCheckBox* CB_OK1 = nullptr;
    QCheckBox* CB_Ok2 = nullptr;
    QCheckBox* CB_Ok3 = nullptr;
    QCheckBox* CB_Ok4 = nullptr;
    QFrame* Shape_Marker = nullptr;

    // Opens the users window after the users wipe, for the new user's rights (tests replace it).
    std::function<void(QWidget* parent)> openUsersWindow;

private:
    void setMarker(const QColor& c);

    AppState& m_state;
    Database& m_db;
};

}  // namespace clinic::settingswindow
