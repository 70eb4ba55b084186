#pragma once
// The users and rights editor (caption "تعریف و تنظیمات کاربران"): the list of users, a
// navigator, the code and name boxes, one check box per right, the restriction boxes, a
// search box, "Password" and a context menu with the bulk commands and deletion. Nothing
// is changed until the navigator's edit (or insert) is pressed; post saves.
#include "core/users/UsersEditor.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace clinic {

struct AppState;

class TF_Users : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browse, Edit, Insert };

    TF_Users(AppState& state, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    qint64 currentCode() const;

    // Navigator commands and the window's commands (public so that tests can drive them).
    void first();
    void prior();
    void next();
    void last();
    void insertRow();
    void editRow();
    bool postRow();
    void cancelRow();
    void passwordCommand();
    void listDoubleClicked(int row, int column);
    void presetCommand();
    void revokeAllCommand();
    void grantAllCommand();
    void deleteCommand();
    void searchChanged(const QString& text);

    QTableWidget* DBG_Users = nullptr;
    QLineEdit* E_Search = nullptr;
    QLineEdit* DBE_Code_User = nullptr;
    QLineEdit* DBE_Name_User = nullptr;
    QPushButton* BB_Password = nullptr;
    QHash<QString, QCheckBox*> checkBoxes;     // by lower-case column
    QHash<QString, QLineEdit*> restrictionBoxes;
    QCheckBox* ChB_Active = nullptr;
    QMenu* PopupMenu = nullptr;

    std::function<bool(const QString& question)> ask;
    std::function<void(const QString& text)> tell;
    std::function<bool(QString* password)> askNewPassword;

private:
    void reload(qint64 selectCode);
    void fillList(const std::vector<users::UserListRow>& rows, qint64 selectCode);
    void showRecord(const users::UserRecord& rec);
    bool readRecord(users::UserRecord* rec);
    void setMode(Mode m);
    void currentChanged();
    bool runGuarded(const std::function<void()>& work);
    void bulk(const QString& question, void (*apply)(users::UserRecord&));

    AppState& m_state;
    users::UsersEditor m_editor;
    users::UserRecord m_record;
    Mode m_mode = Mode::Browse;
    QWidget* m_details = nullptr;
};

namespace users {
// Adds the editor's entry to the settings menu ("تعريف كاربران", Alt+U, administrators).
void registerUsersEditor();
}  // namespace users

}  // namespace clinic
