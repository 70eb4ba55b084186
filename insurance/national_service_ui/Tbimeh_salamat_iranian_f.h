#pragma once
// "بیمه سلامت ایرانیان": runs each call of the national health-insurance service by hand
// and shows its answer beside its button (page "Operation"); administrators keep the
// service's settings on page "Config". The calls share the session of the desks' commands.
#include "insurance/national_service/NationalService.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace clinic {
struct AppState;
}

namespace clinic::insurance::nationalservice {

class Tbimeh_salamat_iranian_f : public QWidget {
public:
    explicit Tbimeh_salamat_iranian_f(AppState& state, QWidget* parent = nullptr);

private:
    void buildOperation(QWidget* page);
    void buildConfig(QWidget* page);
    void loadConfig();
    void saveConfig();
    // Runs a call off the window thread; shows a non-empty answer in the box.
    void run(QWidget* box, const std::function<QString(const Feedback&)>& call);

    AppState& m_state;
    QTabWidget* m_pages = nullptr;
    QList<QLineEdit*> m_configEdits;
    QLineEdit* m_password = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace clinic::insurance::nationalservice
