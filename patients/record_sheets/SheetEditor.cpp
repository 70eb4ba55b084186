#include "patients/record_sheets/SheetEditor.h"
#include "core/db/RowVersion.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "patients/camera/StoredPicture.h"
#include "patients/record_sheets/SheetFiles.h"

#include <QFileInfo>
#include <QProcess>

namespace clinic::patients::recordsheets {

namespace {
Launcher& launcher() {
    static Launcher l;
    return l;
}
bool launch(const QString& program, const QStringList& args) {
    if (launcher()) return launcher()(program, args);
    // An argument list, never a command line: a file name cannot reach a shell.
    return QProcess::startDetached(program, args);
}
}  // namespace

void setLauncher(Launcher l) { launcher() = std::move(l); }

SheetEditor::Step SheetEditor::startEditor(const QString& program, const QString& file) {
    if (program.trimmed().isEmpty()) return {false, texts::NoEditorProgram};
    if (!launch(program.trimmed(), {file})) return {false, texts::EditorNotStarted + program};
    return {true};
}

SheetEditor::Step SheetEditor::startAdd(qint64 code, Way way, int n, const QString& editorProgram) {
    if (m_pending != Pending::None) return {false, texts::NoRight};
    if (way == Way::Pen) {
        if (code == 0) return {false, texts::PenPickPatient};
        if (!m_state.right("ab_insert_image")) return {false, texts::PenNoRight};
    } else {
        if (code < 1) return {false, texts::PickPatient};
        if (!m_state.right("ab_insert_image")) return {false, texts::NoRight};
    }
    const bool editor = way == Way::OutsideEditor;
    if (n == 1) ensureWhiteTemplate(editor);
    const QString file = templateFile(n, editor);
    if (file.isEmpty())
        return {false, editor ? texts::EditorNoTemplate + QString::number(n) + QStringLiteral(".JPG  ")
                              : texts::PenNoTemplate + expectedTemplate(n, false)};
    const QImage picture(file);
    if (picture.isNull()) return {false, texts::NotAPicture + file};
    return begin(Pending::Add, way, code, 0, 0, picture, editorProgram);
}

SheetEditor::Step SheetEditor::startEdit(qint64 code, qint64 sheetId, Way way, const QString& editorProgram) {
    // A temporary code (below 0) is a patient all the same: the add draws sheets for him, so
    // his sheets are written on again too.
    if (m_pending != Pending::None || !m_state.right("ab_edit_image") || sheetId < 1 || code == 0)
        return {false, texts::NoRight};
    const Row row = m_db.first("SELECT image_bimar, FileType, row_version FROM bimaran_parvandeh WHERE id = ? AND code_bimar = ?",
                               {sheetId, code});
    if (row.isEmpty()) return {false, texts::NoRight};
    if (row.integer("FileType") == PdfSheet) return {false, texts::PdfNotDrawn};
    // Older rows may carry a header before the JPEG data; the working file is the picture alone.
    QImage picture = pictures::storedImage(row.value("image_bimar").toByteArray());
    if (picture.isNull()) {
        picture = QImage(827, 1169, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    return begin(Pending::Edit, way, code, sheetId, row.integer("row_version"), picture, editorProgram);
}

SheetEditor::Step SheetEditor::begin(Pending pending, Way way, qint64 code, qint64 sheetId, qint64 version,
                                     const QImage& picture, const QString& editorProgram) {
    // The working file is written in both ways: the editor opens it, and with the pen it
    // holds the sheet as it was when drawing began.
    const QString working = workingJpeg(code);
    const QByteArray bytes = jpegOf(picture);
    if (!writeFile(working, bytes)) return {false, texts::FileNotFound + working};
    Step step{true};
    if (way == Way::OutsideEditor) {
        step = startEditor(editorProgram, working);
        if (!step.ok) return step;
        m_written = bytes;
    } else {
        step.picture = picture.convertToFormat(QImage::Format_RGB32);
    }
    m_pending = pending;
    m_way = way;
    m_code = code;
    m_sheetId = sheetId;
    m_version = version;
    return step;
}

SheetEditor::Step SheetEditor::storeBytes(const QByteArray& bytes) {
    qint64 id = 0;
    try {
        id = storeSheet(m_db, m_state, m_code, m_sheetId, bytes, PictureSheet, m_version);
    } catch (const StaleRowError&) {
        // What was drawn cannot go over the other workstation's sheet; it is dropped.
        cancel();
        Step s{false, rowversion::staleMessage()};
        s.stale = true;
        return s;
    }
    cancel();
    Step s{true};
    s.storedId = id;
    return s;
}

SheetEditor::Step SheetEditor::savePen(const QImage& drawing) {
    const QString working = workingJpeg(m_code);
    if (drawing.isNull() || !writeFile(working, jpegOf(drawing))) return {false, texts::FileNotFound + working};
    const QByteArray bytes = readFile(working);
    if (bytes.isEmpty()) return {false, texts::FileNotFound + working};
    return storeBytes(bytes);
}

SheetEditor::Step SheetEditor::saveEditor(bool refuseUnchanged) {
    const QString working = workingJpeg(m_code);
    if (!QFileInfo::exists(working)) return {false, texts::FileNotFound + working};
    const QByteArray content = readFile(working);
    if (content.isNull()) return {false, texts::FileNotFound + working};
    if (refuseUnchanged && content == m_written) return {false, texts::UnchangedInEditor};
    // The editor may have saved another picture type under the same name.
    const QByteArray bytes = pictures::toStoredJpeg(content);
    if (bytes.isEmpty()) return {false, texts::NotAPicture + working};
    return storeBytes(bytes);
}

SheetEditor::Step SheetEditor::save(const QImage& drawing) {
    if (m_pending == Pending::None) return {true};
    return m_way == Way::Pen ? savePen(drawing) : saveEditor(true);
}

void SheetEditor::cancel() {
    m_pending = Pending::None;
    m_sheetId = 0;
    m_version = 0;
    m_written.clear();
}

SheetEditor::Step SheetEditor::closing(const QImage& drawing) {
    if (m_pending == Pending::None) return {true};
    Step s = save(drawing);
    if (!s.ok && m_way == Way::OutsideEditor) cancel();   // nothing new was drawn: nothing to keep
    return s;
}

ButtonStates buttonsAfter(After event) {
    const std::nullopt_t _ = std::nullopt;
    switch (event) {
    case After::PenStart: return {true, true, false, false, false, false, false};
    // Cancel comes on too: a sheet pending in the outside editor must be droppable.
    case After::EditorAdd: return {true, true, false, false, _, _, _};
    case After::EditorEdit: return {true, true, false, false, false, _, _};
    case After::PenSave: return {false, false, true, true, true, true, true};
    case After::EditorSave: return {false, false, true, true, true, _, _};
    case After::Cancel: return {false, false, true, true, true, true, true};
    }
    return {};
}

}  // namespace clinic::patients::recordsheets
