#pragma once
// The waiting-room display (caption "نمايش نوبتها"): a window of its own, full screen on the
// waiting room's screen, with one line per doctor who still has open turns today (the turn
// being visited and seven waiting, with their numbers) and a strip with the pictures, names
// and specialties of up to eight of those doctors. It rebuilds every ten seconds. It never
// takes the keyboard focus, so the desk beside it keeps working.
#include "appointments/queue/DayQueue.h"

#include <QWidget>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::appointments {

class TF_Vaght_Namayesh : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPictures = 8;
    static constexpr int kRefreshMs = 10000;

    explicit TF_Vaght_Namayesh(AppState& state, QWidget* parent = nullptr);

    // Rebuilds the list for the working date (timer, BB_Refresh, double-click on the list);
    // the picture strip follows when the day's first doctors changed.
    void Refresh_Vaght_Namayesh();
    // The pictures, names and specialties of the first eight doctors of the list.
    void Show_Tasvir_Pezeshkan();
    const std::vector<appointments::queue::DoctorTurns>& rows() const { return m_rows; }

    // The font dialog; tests replace it. Returns false when nothing was chosen.
    std::function<bool(QFont&)> chooseFont;
    void changeListFont();     // Font_Change
    void changeHeaderFont();   // N_Font_Name_Pezeshk

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildStrip(QWidget* strip);
    void applyFonts();
    std::vector<qint64> stripDoctors() const;

    AppState& m_state;
    std::vector<appointments::queue::DoctorTurns> m_rows;
    std::vector<qint64> m_shownDoctors;
    bool m_shownOnce = false;
    QFrame* P_Tasvir[kPictures] = {};
    QLabel* Image[kPictures] = {};
    QLabel* Name_P[kPictures] = {};
    QLabel* Takhasos_P[kPictures] = {};
    QTableWidget* DBG_vaght_namayesh = nullptr;
    QPushButton* BB_Refresh = nullptr;
    QPushButton* BB_Namayesh_Tasvir = nullptr;
    QTimer* Timer_Vaght_Namayesh = nullptr;
    QMenu* PopupMenu_List = nullptr;
    QMenu* PopupMenu_Strip = nullptr;
};

// Shows the display on its screen (one per workstation: a second call brings it back) and
// returns it; it lives until it is closed or the main window goes.
TF_Vaght_Namayesh* showWaitingRoomDisplay(AppState& state, QWidget* mainWindow);

}  // namespace clinic::appointments
