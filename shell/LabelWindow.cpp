// The label window.
#include "shell/LabelWindow.h"

#include "document/ClosePrompt.h"
#include "document/LabelPaths.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "render/BitmapFile.h"
#include "render/PrintDialog.h"
#include "shell/CommandTable.h"
#include "shell/LabelWindowPainter.h"
#include "shell/MainFrame.h"
#include "shell/Session.h"

namespace vg {

LabelWindow::LabelWindow(MainFrame& frame, Session& session)
    : MdiChild(frame, session.state.currentFileName), frame_(frame), session_(session),
      popup_(Menu::Load(popupResource).value_or(Menu{}))
{
    SetIcon(iconResource);
    SetScroller(0, scrollUnitY, 0, scrollRangeY);
    session_.labelCommandsEnabled = true;
    LoadPicture();
}

void LabelWindow::LoadPicture()
{
    // The picture belongs to the label: a window that reopens for the same label keeps the one
    // already loaded. New and Load drop it before they open a window for another label. A file
    // that cannot be read leaves the window without a picture; Load has already said so.
    const BitmapPlacement& bitmap = session_.label.bitmap;
    if (!bitmap.present || !session_.picture.IsNull())
        return;
    const std::filesystem::path path =
        LabelPaths::ResolveStoredName(bitmap.fileName.view(), frame_.fileCommands().LabelFolder());
    session_.picture = BitmapFile::Load(path);
}

LabelWindow::~LabelWindow() = default;

bool LabelWindow::OnCommand(int id)
{
    if (TargetOf(id) != CommandTarget::Window)
        return false;
    // Except paste, every window command acts only while a label is open.
    if (!session_.state.labelOpen && id != Cmd::PasteLabel)
        return true;
    switch (id) {
    case Cmd::Preview:
        Preview();
        break;
    case Cmd::Print:
        Print();
        break;
    case Cmd::EditLines:    // line editor
    case Cmd::FontsColours: // fonts and colours
    case Cmd::Align:        // alignment
    case Cmd::ChangeFormat: // change format
    case Cmd::PasteLabel:   // paste clipboard text as lines
    case Cmd::Picture:      // picture dialog
    case Cmd::FileNames:    // file-name import
    case Cmd::LabelInfo:    // label info
        break;
    default:
        break;
    }
    return true;
}

void LabelWindow::Preview()
{
    const LabelDocument& label = session_.label;
    if (label.widthCm.ToDouble() > 16 || label.lengthCm.ToDouble() > 9) {
        MessageBox(this,
                   "Es werden nur Etiketten mit einer max. Breite von 16 cm und einer max. Länge "
                   "von 9 cm angezeigt.",
                   "Etiketten Vorschau", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (label.lineCount > 0) {
        // The preview dialog opens here.
    }
}

void LabelWindow::Print()
{
    Session& s = session_;
    const bool linked = s.label.dataFileLinked && s.dataFile.IsOpen();
    PrintContext context{s.label,
                         s.state,
                         s.settings,
                         linked ? &s.dataFile : nullptr,
                         linked ? &s.selection : nullptr,
                         s.picture.IsNull() ? nullptr : &s.picture,
                         Printer::Shared(),
                         s.printInkjet};
    PrintDialog dialog(this, context);
    dialog.Execute();
}

void LabelWindow::Paint(DeviceContext& dc)
{
    const Bitmap* picture = session_.picture.IsNull() ? nullptr : &session_.picture;
    PaintLabelWindow(dc, session_.label, session_.state, picture);
}

void LabelWindow::OnMouseDown(MouseButton button, int x, int y)
{
    if (button != MouseButton::Right)
        return;
    // The mouse comes in scrolled coordinates; the pop-up is placed in client coordinates.
    TrackPopupMenu(popup_, x, y - ScrollPosY() * scrollUnitY);
}

bool LabelWindow::CanClose()
{
    if (!session_.state.modified)
        return true;
    const CloseAnswer answer = ClosePrompt::Ask(this, session_.state.currentFileName);
    session_.closeProceed = answer.proceed;
    session_.closeSave = answer.save;
    // A save abandoned in its file dialog, or one that failed, keeps the window open.
    if (answer.save)
        return frame_.SaveOnClose();
    return answer.proceed;
}

void LabelWindow::OnDestroy()
{
    session_.state.modified = false;
}

} // namespace vg
