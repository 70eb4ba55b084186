#pragma once
// The registry's second tab "[ اضافه و ويرايش ]": the sheet the list stands on, with
// first/previous/next/last, and the boxes that add a booklet's sheet with one line for the
// picked service. The window is thin over EntryLookup and EntryAdd.
#include "insurance/registry_ui/RegistryCommands.h"
#include "insurance/registry_entry/EntryAdd.h"

#include <QHash>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace clinic::display { class DateBox; }

namespace clinic::insurance::entry {

// The pickers the tab opens; each is modal and leaves its choice in AppState's hand-backs.
// Tests put stand-ins here.
struct EntryPickers {
    std::function<void(AppState&, QWidget*)> service;      // TF_Select_Darman
    std::function<void(AppState&, QWidget*)> doctor;       // TF_Tarif_Pezeshk
    std::function<void(AppState&, QWidget*)> patient;      // TF_Bimaran
    std::function<void(AppState&, QWidget*)> quickSearch;  // TF_Fast_Search_Bimarn
};
EntryPickers& entryPickers();

// Messages and the Yes/No question; tests answer through a hook instead of boxes.
struct EntryPrompts {
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;
};
void setEntryPrompts(EntryPrompts prompts);   // empty: the program's prompts again

class RegistryEntryPage : public insurance::registry::RegistryPage {
    Q_OBJECT
public:
    RegistryEntryPage(insurance::registry::RegistryContext& context, QWidget* parent = nullptr);

    void sheetChanged(qint64 codeNoskheh) override;

    // The commands behind the buttons and keys (tests drive them as the clerk would).
    void pickService();
    void pickDoctor();
    void pickPatient();
    // Patient lookup from the insurance-number box; the quick search when nothing is found
    // and `fallback` is set.
    void lookupPatient(bool fallback);
    void addSheet();

    QString lastSheetDate() const { return m_lastSheetDate; }   // Akharin_Tarikh_Noskheh
    QLineEdit* box(const QString& objectName) const { return m_boxes.value(objectName); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* addBox(const QString& name, bool readOnly);
    display::DateBox* addDateBox(const QString& name, const QString& caption);
    void showPatient(const EntryPatient& p);
    EntryInput input() const;
    void tell(const QString& t);
    bool ask(const QString& t);
    void setText(const QString& box, const QString& text);
    QString text(const QString& box) const;

    insurance::registry::RegistryContext& m_ctx;
    QString m_lastSheetDate;
    std::optional<EntryService> m_service;
    qint64 m_codeBimar = 0, m_codePezeshk = 0, m_codeTakhasos = 0;
    QHash<QString, QLineEdit*> m_boxes;
    QLineEdit *E_Selected_Sh_Bimeh = nullptr, *E_Shomare_Safeh = nullptr;
    display::DateBox *ME_Tarikh_Noskheh = nullptr, *ME_Tarikh_Etebar = nullptr;
    QCheckBox* ChB_Adam_Tekrar = nullptr;
};

}  // namespace clinic::insurance::entry
