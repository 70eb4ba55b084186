#pragma once
// The default-result picker: the ready-made results of one item (Child_Radif_Entekhabi),
// editable in place (Insert adds one, Ctrl+Delete removes one after asking). Enter closes
// and hands the row under the cursor back in Natijeh_Pishfarz_Entekhabi; Esc closes and
// hands back nothing.
#include "lab/definitions/DefaultResults.h"
#include <QDialog>

class QTableWidget;
class QTableWidgetItem;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::lab {

class TF_Default_Natijeh_Azmayesh : public QDialog {
    Q_OBJECT
public:
    explicit TF_Default_Natijeh_Azmayesh(AppState& state, QWidget* parent = nullptr);
    void appendRow();

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void load();
    void edited(QTableWidgetItem* item);

    AppState& m_state;
    Database& m_db;
    qint64 m_radif = 0;
    std::vector<lab::definitions::DefaultResult> m_rows;
    bool m_filling = false;
    QTableWidget* DBG_Default;
};

}  // namespace clinic::lab
