#pragma once
// The two pick lists of the examination desk, the reasons of visit (TF_hadese) and the
// outcomes or diagnoses (TF_natije_morajeh): a modal list an administrator edits in place
// with Enter (Enter again stores the row), Insert adds a row and Ctrl+Delete deletes one
// that no visit row uses. Other users only look.
#include <QDialog>

namespace clinic {
struct AppState;
namespace settingswindow { class LookupGridPanel; }
}  // namespace clinic

namespace clinic::patients {

namespace checkup {

struct VisitCodeList {
    const char* windowClass;
    const char* table;
    QString caption;
    QString nameCaption;
};
const VisitCodeList& visitReasons();
const VisitCodeList& visitOutcomes();

class TF_VisitCodeList : public QDialog {
    Q_OBJECT
public:
    TF_VisitCodeList(AppState& state, const VisitCodeList& list, QWidget* parent = nullptr);
    settingswindow::LookupGridPanel* panel() const { return m_panel; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    AppState& m_state;
    settingswindow::LookupGridPanel* m_panel = nullptr;
};

}  // namespace checkup

}  // namespace clinic::patients
