#pragma once
// Running a command of the main window by its object name: the right check with its
// refusal (or silence), the hand-over values, and the opening the catalog names, or the
// opening a desk registered. Plain logic over the program state: the window side (message
// boxes, modal and child windows, the main window's own commands) comes in through the host.
#include "core/app/MenuCatalog.h"
#include <QString>
#include <functional>

class QWidget;

namespace clinic {

struct AppState;
struct MenuEntry;

struct CommandHost {
    std::function<void(const QString&)> message;
    // Shows the registered window `windowClass` as `opening` says (Modal / ModalMaximised
    // return when it is closed; SingleInstance uses `flag`).
    std::function<void(const QString& windowClass, menucatalog::Opening opening, const QString& flag)> openWindow;
    // The main window's own commands (menucatalog::own).
    std::function<void(const QString& command)> own;
    QWidget* mainWindow = nullptr;   // handed to the desks' registered open functions
};

class MenuCommands {
public:
    MenuCommands(AppState& state, CommandHost host) : m_state(state), m_host(std::move(host)) {}

    // The command can be run: its desk registered it (or its window, or the routine it
    // calls), or it is the main window's own. Unavailable commands are shown disabled.
    bool available(const QString& objectName) const;
    // Runs the command with its right check. False when unknown, unavailable or refused.
    bool run(const QString& objectName);

    // The right, refusal and silence that guard a command (the catalog's; for a command
    // only a desk knows, its registration's).
    struct Guard {
        QString right;
        QString refusal;
        bool silent = false;
    };
    static Guard guardOf(const QString& objectName);

private:
    void applyHandOver(const menucatalog::CatalogEntry& e);
    void runFlow(const menucatalog::CatalogEntry& e);
    void open(const QString& windowClass, menucatalog::Opening how, const QString& flag = {});
    AppState& m_state;
    CommandHost m_host;
};

// Writes one hand-over value into the state field of that name. False (and nothing written)
// for a name no field has.
bool setHandOver(AppState& state, const QString& name, const QVariant& value);

}  // namespace clinic
