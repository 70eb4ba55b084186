#pragma once
// The accounting-link window: the chosen target system and range, the confirm that builds
// its voucher, the voucher's rows and totals, the web service's settings with its send and
// delete buttons, and the workbook buttons the targets register. Created, shown modally and
// maximised and freed by the main menu.
#include "accounts/web_posting/WebPosting.h"
#include "accounts/web_posting/WebSettings.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

class TF_Link_Hesabdari : public QDialog {
    Q_OBJECT
public:
    explicit TF_Link_Hesabdari(AppState& state, QWidget* parent = nullptr);

    // Messages and the web requests; tests replace them.
    std::function<void(const QString&)> tell;
    accounts::webposting::Transport send;

    void confirm();
    void sendToWeb();
    void deleteFromWeb();
    void showSystem(int codeSystem);
    // Posts what was typed into the web service's boxes (the token only when one was typed).
    void saveSettings();
    int shownSystem() const { return m_shown; }

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fillSystems();
    void showWebSettings();
    int system() const;
    void guarded(const std::function<void()>& f);
    net::HttpResponse sendOffThread(const net::HttpRequest& request);

    AppState& m_state;
    Database& m_db;
    int m_shown = 0;
    accounts::webposting::WebSettingsRead m_web;   // the web boxes as read, to save only what was typed over them
    QComboBox* CB_System = nullptr;
    QLineEdit* FT = nullptr;
    QLineEdit* TT = nullptr;
    QCheckBox* CB_Excel = nullptr;
    QLineEdit* E_web_url_send = nullptr;
    QLineEdit* E_web_url_send_token = nullptr;
    QLineEdit* E_web_url_send_session = nullptr;
    QLineEdit* E_web_url_send_code_atf = nullptr;
    QLineEdit* E_web_url_del = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* L_Sum_Bes = nullptr;
    QLabel* L_Sum_Bed = nullptr;
};

}  // namespace clinic::accounts
