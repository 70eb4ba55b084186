#pragma once
// The imaging database link window: its settings row, the two transfer buttons and, while
// the window is open and the link is active with a positive interval, both transfers on a
// timer. Closing the window stops the automatic transfer.
#include "dental/imaging/ImagingGateway.h"
#include "dental/imaging/ImagingSettings.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::dental {

namespace imaging {

inline const QString NotActiveText =
    QStringLiteral("Set Config EsayDent4 Table  and make active true to Auto transfer");
inline const QString ConnectFailedText = QStringLiteral("Error to connect database server");
inline const QString TimerTraceText =
    QStringLiteral("RUN on timer procedure  1-Transfer_Patient_To_EsayDent4   2-tarnsfer_image_from_EasyDent4 ");

class TEasyDent4_F : public QDialog {
    Q_OBJECT
public:
    explicit TEasyDent4_F(AppState& state, QWidget* parent = nullptr);
    ~TEasyDent4_F() override;

    // What the window asks of the desktop; tests replace them (empty: the desktop).
    struct Hooks {
        std::function<void(QWidget*, const QString&)> tell;
        std::function<QString(QWidget*, const QString& current)> chooseFolder;   // empty: cancelled
    };
    static Hooks& hooks();

    // Connects with the settings row's link (the trace says how it went).
    // quiet: the timer's run, whose failures go to the result line instead of a message.
    bool Ettesal_Be_EasyDent4(bool quiet = false);
    void getImages(bool quiet = false);
    void sendPatients(bool quiet = false);
    void onTimer();
    bool timerRunning() const;
    // Writes the fields into the settings row.
    void post();
    const ImagingSettings& settings() const { return m_settings; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void build();
    void showSettings();
    void chooseFolder(QLineEdit* into);
    void tell(const QString& text);
    void report(const QString& text, bool quiet);
    void setStatus(QLabel* label, const QString& text);

    AppState& m_state;
    ImagingSettings m_settings;
    ImagingGateway m_link;
    QTimer* m_timer = nullptr;
    bool m_running = false;
    bool m_started = false;
    int m_spin = 0;
    QLineEdit *m_imagePath = nullptr, *m_destination = nullptr, *m_count = nullptr, *m_instance = nullptr,
              *m_database = nullptr, *m_seconds = nullptr, *m_user = nullptr, *m_password = nullptr,
              *m_failureLimit = nullptr;
    QComboBox* m_driver = nullptr;
    QCheckBox* m_active = nullptr;
    QPushButton *m_getImages = nullptr, *m_sendPatients = nullptr;
    QLabel *m_record = nullptr, *m_file = nullptr, *m_patient = nullptr, *m_result = nullptr;
};

}  // namespace imaging

}  // namespace clinic::dental
