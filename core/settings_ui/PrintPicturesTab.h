#pragma once
// The tab of the insurers' print texts and logos, the signature sample and the centre's logo.
// The signature and the logo go into the setting row (saved when the window closes, whatever
// the row's lock); the insurers' rows (bimeh_print) are saved one by one with their own
// navigator, and adding or editing one asks for its logo at once.
#include "core/db/Database.h"
#include "core/settings/PictureStore.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace clinic::settingswindow {

class SettingsSession;

// Shows a stored picture in its box: cleared when the value is empty, a short text when it
// holds no readable JPEG, otherwise the image scaled into the box.
void showStoredPicture(QLabel* box, const QByteArray& blob);

class PrintPicturesTab : public QWidget {
    Q_OBJECT
public:
    PrintPicturesTab(Database& db, SettingsSession& session, QWidget* parent = nullptr);

    // Reads the insurers' rows again and shows the three pictures.
    void reload();

    // Pop-up items of the signature and the centre's logo.
    void chooseSignature();
    void chooseCentreLogo();

    // The navigator over bimeh_print.
    void moveTo(int row);
    void insertRow();
    void editRow();
    bool postRow();
    void cancelRow();
    void deleteRow();
    bool editing() const { return m_editing; }
    int currentRow() const { return m_current; }

    QLabel* Image_Emza = nullptr;
    QLabel* Image_Arm_Markaz = nullptr;
    QLabel* Image_Arme_Bimeh = nullptr;
    QTableWidget* DBG_Bimeh_Print = nullptr;
    QLineEdit* DBE_code_bimeh = nullptr;
    QLineEdit* DBE_matne_bimeh = nullptr;

private:
    void chooseSettingPicture(const QString& column, QLabel* box);
    void showCurrent();
    void setEditing(bool on);
    void askForLogo();
    QLabel* pictureBox(const QString& objectName, const QString& menuCaption, void (PrintPicturesTab::*choose)());

    Database& m_db;
    SettingsSession& m_session;
    std::vector<InsurerPrint> m_rows;
    int m_current = -1;
    bool m_editing = false;
    std::optional<qint64> m_editedCode;   // the row being edited; none while a new row is typed
    std::optional<qint64> m_editedVersion;   // its version as read
    QByteArray m_logo;                    // the logo of the row being typed
    QList<QPushButton*> m_browseButtons, m_editButtons;
};

}  // namespace clinic::settingswindow
