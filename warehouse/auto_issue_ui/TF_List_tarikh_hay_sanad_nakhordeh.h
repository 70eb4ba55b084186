#pragma once
// "سند مصرفی کلی": the dates with reception consumption not yet taken out of stock; the
// user issues them date by date.
#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::warehouse {

namespace autoissue {

class TF_List_tarikh_hay_sanad_nakhordeh : public QDialog {
    Q_OBJECT
public:
    explicit TF_List_tarikh_hay_sanad_nakhordeh(AppState& state, QWidget* parent = nullptr);

    // Issues the date of the current row (the issue button, Enter in the grid).
    void issueCurrentDate();
    void reload();

    // Dialogs, replaceable by tests.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    // Recomputes the goods register's stock column after an issue (the register passes its
    // own; without it the issued goods' stock is rewritten).
    std::function<void(qint64 idAnbarHdr)> refreshStock;

    QTableWidget* DBGD_DS_sanad_anbar_morajeat = nullptr;
    QPushButton* B_Sabte_Havale_Khoroj_Anbar = nullptr;
    QPushButton* B_Exit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& m_state;
};

}  // namespace autoissue

}  // namespace clinic::warehouse
