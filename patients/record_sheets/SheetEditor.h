#pragma once
// Drawing a new sheet on a template and writing on an existing one, with the window's own
// pen or in an outside picture editor (settingb.Ghalam_Noori_Paint_Program). One sheet is
// pending at a time; nothing reaches the table until Save (or closing the window) stores it,
// and Cancel drops it. The working JPEG parvandeh_<code>.jpg lives in the user's own
// working folder.
#include "patients/record_sheets/SheetStore.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <functional>
#include <optional>

namespace clinic::patients::recordsheets {

namespace texts {
inline const QString PenPickPatient = QStringLiteral(" لطفا یک بیمار انتخاب شود  ");
inline const QString PenNoRight = QStringLiteral("عدم مجوز");
inline const QString PenNoTemplate = QStringLiteral(" File Not Found ");
inline const QString EditorNoTemplate = QStringLiteral(" There is not  ..\\Picture\\parvandeh_temp_");
inline const QString FileNotFound = QStringLiteral("File Not Found  ");
inline const QString NoEditorProgram =
    QStringLiteral(" برنامه ویرایش تصویر تعریف نشده است (settingb.Ghalam_Noori_Paint_Program) ");
inline const QString EditorNotStarted = QStringLiteral("File Not Found \n");
inline const QString UnchangedInEditor =
    QStringLiteral(" تصویر هنوز در برنامه ویرایش ذخیره نشده است؛ پس از ذخیره در آن برنامه دوباره ذخیره کنید ");
inline const QString NotAPicture = QStringLiteral(" فایل تصویر خوانده نشد : ");
inline const QString PdfNotDrawn = QStringLiteral(" سند PDF با قلم ویرایش نمی شود ");
}  // namespace texts

enum class Pending { None, Add, Edit };
enum class Way { Pen, OutsideEditor };

// Starts an outside program without waiting for it; false when it could not be started.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
void setLauncher(Launcher launcher);   // tests; empty: QProcess again

class SheetEditor {
public:
    SheetEditor(Database& db, const AppState& state) : m_db(db), m_state(state) {}

    struct Step {
        bool ok = false;
        QString message;
        QImage picture;   // pen: what the canvas draws on
        qint64 storedId = 0;
        // Refused: another workstation changed or deleted the sheet since writing on it
        // began; the pending sheet is dropped and the window reads the sheets again.
        bool stale = false;
    };

    // New sheet from template `templateNumber` for patient `code`.
    Step startAdd(qint64 code, Way way, int templateNumber, const QString& editorProgram);
    // Writing on stored sheet `sheetId` of patient `code`.
    Step startEdit(qint64 code, qint64 sheetId, Way way, const QString& editorProgram);
    // Stores the pending sheet: the pen's drawing, or the editor's working file once the
    // editor has saved it. A refusal keeps the sheet pending.
    Step save(const QImage& drawing);
    void cancel();
    // Closing the window: a pending pen sheet stores its drawing; an editor sheet stores the
    // working file when the editor changed it (else there is nothing new to keep).
    Step closing(const QImage& drawing);

    Pending pending() const { return m_pending; }
    Way way() const { return m_way; }
    qint64 code() const { return m_code; }
    qint64 sheetId() const { return m_sheetId; }

private:
    Step begin(Pending pending, Way way, qint64 code, qint64 sheetId, qint64 version, const QImage& picture,
               const QString& editorProgram);
    Step startEditor(const QString& program, const QString& file);
    Step storeBytes(const QByteArray& bytes);
    Step savePen(const QImage& drawing);
    Step saveEditor(bool refuseUnchanged);

    Database& m_db;
    const AppState& m_state;
    Pending m_pending = Pending::None;
    Way m_way = Way::Pen;
    qint64 m_code = 0;
    qint64 m_sheetId = 0;
    qint64 m_version = 0;   // the sheet's row_version when writing on it began
    QByteArray m_written;   // the working file as the program wrote it for the editor
};

// The command buttons' states after an event: true on, false off, none unchanged.
enum class After { PenStart, EditorAdd, EditorEdit, PenSave, EditorSave, Cancel };
struct ButtonStates {
    std::optional<bool> save, cancel, add, edit, del, print, addFromFile;
};
ButtonStates buttonsAfter(After event);

}  // namespace clinic::patients::recordsheets
