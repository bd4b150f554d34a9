// The main frame of vignora.
#include "shell/MainFrame.h"

#include "document/ClosePrompt.h"
#include "editing/NewLabelDialog.h"
#include "platform/Clipboard.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "shell/CommandTable.h"
#include "shell/LabelWindow.h"
#include "shell/Session.h"

#include <initializer_list>

namespace vg {

namespace {

// The commands that need a label; greyed until the first New or Load.
constexpr std::initializer_list<int> labelCommandsGreyedAtStart = {
    Cmd::SaveLabel, Cmd::Print,        Cmd::Preview,   Cmd::EditLines,   Cmd::FontsColours,
    Cmd::Align,     Cmd::ChangeFormat, Cmd::LabelInfo, Cmd::SaveLabelAs, Cmd::Variable1,
    Cmd::Variable2, Cmd::Variable3,    Cmd::Number1,   Cmd::Number2,     Cmd::Number3,
    Cmd::CopyLabel, Cmd::DateOptions,  Cmd::Picture,   Cmd::FileNames};

constexpr std::initializer_list<int> dataFileCommands = {Cmd::SearchRecord, Cmd::ShowRecord,
                                                         Cmd::Structure, Cmd::PrintOptions};

constexpr std::initializer_list<int> listCheckCommands = {
    Cmd::Variable1, Cmd::Variable2, Cmd::Variable3, Cmd::Number1, Cmd::Number2, Cmd::Number3};

} // namespace

MainFrame::MainFrame(Session& session)
    : MdiFrame(title, menuResource, acceleratorResource), session_(session), files_(*this, session)
{
    SetIcon(iconResource);
    CenterOnScreen(initialWidth, initialHeight);
    // The status line and the button bar are set up here, before the settings are read.
    session_.labelCommandsEnabled = false;
}

MainFrame::~MainFrame() = default;

bool MainFrame::LoadSettings()
{
    const SettingsLoadResult result = session_.settings.Load(session_.startDirectory);
    if (result.ok())
        return true;
    MessageBox(this,
               "Die Einstellungs-Datei\r" + session_.settings.filePath() + "\r" +
                   "kann nicht angelegt werden.",
               "Datei-Fehler", MB_OK | MB_ICONSTOP);
    return false;
}

void MainFrame::SetupWindow()
{
    EnableDataFileCommands(false);
    EnableCommand(Cmd::PasteLabel, false);
    EnableCommand(Cmd::ButtonBarGraying, false);
    if (session_.openFileAtStart) {
        // Load takes the waiting file; the label commands then stay enabled.
        files_.Load();
        session_.openFileAtStart = false;
        return;
    }
    for (int id : labelCommandsGreyedAtStart)
        EnableCommand(id, false);
}

LabelWindow* MainFrame::labelWindow() const
{
    for (MdiChild* child : Children())
        if (auto* window = dynamic_cast<LabelWindow*>(child))
            return window;
    return nullptr;
}

void MainFrame::EnableLabelCommands()
{
    for (int id :
         {Cmd::SaveLabel, Cmd::Print, Cmd::Preview, Cmd::EditLines, Cmd::FontsColours, Cmd::Align,
          Cmd::ChangeFormat, Cmd::LabelInfo, Cmd::SaveLabelAs, Cmd::Variable1, Cmd::Variable2,
          Cmd::Variable3, Cmd::Number1, Cmd::Number2, Cmd::Number3, Cmd::CopyLabel, Cmd::FileNames})
        EnableCommand(id, true);
    session_.clipboardHasText = Clipboard::HasText();
    EnableCommand(Cmd::PasteLabel, session_.clipboardHasText);
    EnableCommand(Cmd::DateOptions, true);
    EnableCommand(Cmd::Picture, true);
}

void MainFrame::EnableDataFileCommands(bool on)
{
    for (int id : dataFileCommands)
        EnableCommand(id, on);
}

void MainFrame::ClearListCheckMarks()
{
    for (int id : listCheckCommands)
        CheckCommand(id, false);
}

void MainFrame::NewLabel()
{
    if (session_.state.modified) {
        const CloseAnswer answer = ClosePrompt::Ask(this, session_.state.currentFileName);
        session_.closeProceed = answer.proceed;
        session_.closeSave = answer.save;
        if (!answer.proceed)
            return;
        // A save that is abandoned in its file dialog, or fails, stops the New: the changed
        // label would otherwise be lost although the user asked to keep it.
        if (answer.save && !files_.Save())
            return;
    }

    NewLabelDialog dialog(this, session_.label, session_.settings);
    if (dialog.Execute() != Dialog::IdOk)
        return;

    session_.state.currentFileName = "*.efw";
    session_.state.filePath.clear();
    session_.state.modified = false;

    if (session_.label.dataFileLinked) {
        session_.dataFile.Close();
        session_.label.dataFileLinked = false;
        EnableDataFileCommands(false);
    }
    if (!session_.labelCommandsEnabled)
        EnableLabelCommands();
    ClearListCheckMarks();

    // modified is off, so the old window closes without asking.
    CloseChildren();
    session_.picture = Bitmap();
    ResetToNewLabel(session_.label, session_.state, session_.settings);
    OpenLabelWindow();
}

void MainFrame::OpenLabelWindow()
{
    CloseChildren();
    MdiChild& child = AddChild(std::make_unique<LabelWindow>(*this, session_));
    child.ShowMaximized();
}

bool MainFrame::SaveOnClose()
{
    if (!files_.Save())
        return false;
    session_.state.modified = false;
    session_.state.labelOpen = false;
    return true;
}

void MainFrame::RepaintLabel()
{
    if (LabelWindow* window = labelWindow())
        window->Invalidate();
}

void MainFrame::OnCommand(int id)
{
    // The frame's commands. The label window's commands (CommandTarget::Window) reach it
    // first and land here only while no label window is open: they then do nothing.
    switch (id) {
    case Cmd::NewLabel:
        NewLabel();
        break;
    case Cmd::LoadLabel:
        files_.Load();
        break;
    case Cmd::SaveLabel:
        if (session_.state.labelOpen)
            files_.Save();
        break;
    case Cmd::SaveLabelAs:
        if (session_.state.labelOpen)
            files_.SaveAs();
        break;
    case Cmd::Exit:
        CloseWindow();
        break;
    case Cmd::LoadDataFile:
        files_.LoadDataFile();
        break;
    case Cmd::CopyLabel: // clipboard copy
    case Cmd::Variable1: // variable lists
    case Cmd::Variable2:
    case Cmd::Variable3:
    case Cmd::Number1: // number series
    case Cmd::Number2:
    case Cmd::Number3:
    case Cmd::DateOptions: // date options
    case Cmd::Settings:    // settings dialog
    case Cmd::Structure:   // dBase dialogs
    case Cmd::ShowRecord:
    case Cmd::SearchRecord:
    case Cmd::PrintOptions:
    case Cmd::About: // About box
        break;
    case Cmd::HelpIndex:
        Help::Index(helpFile);
        break;
    case Cmd::HelpUsing:
        Help::Context(helpFile, 44);
        break;
    case Cmd::HelpExamples:
        Help::Context(helpFile, 47);
        break;
    default:
        break;
    }
}

void MainFrame::OnDestroy()
{
    Help::Quit("muster.hlp");
    if (onDestroyed_)
        onDestroyed_();
}

} // namespace vg
