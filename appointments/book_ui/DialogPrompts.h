#pragma once
// The questions, messages and pickers of the booking dialog and the cancel commands, behind
// one switch so that tests answer them without a window on the screen.
#include "appointments/cancel/SlotCancel.h"
#include "core/prompts/Prompts.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::appointments::dialogs {

// Yes/No and OK come from the program's one prompt switch unless a test answers them here.
struct Prompts : prompting::Prompts {
    // The cancellation reason dialog; nullopt when it was closed without a reason.
    std::function<std::optional<CancelReason>(AppState&, QWidget* parent)> reason;
    // The patient pickers and the service picker: they leave their hand-backs in the state.
    std::function<void(AppState&, QWidget* parent)> pickPatient, quickSearchPatient, pickService;
};

// The prompts in force: the program's prompts and the real windows unless a test replaced them.
Prompts& prompts();
bool ask(QWidget* parent, const QString& question);
void tell(QWidget* parent, const QString& text);

// The main window's status line (through messaging's "SMS_Status" routine).
void statusLine(AppState& state, const QString& text);

}  // namespace clinic::appointments::dialogs
