// The start-up sequence: single instance and version checks, command line, start folder,
// splash, main frame, message loop, shut-down.
#include "shell/Startup.h"

#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "shell/CommandLine.h"
#include "shell/MainFrame.h"
#include "shell/Session.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vg {

namespace {

constexpr const char* secondInstanceText =
    "Vignora 1.5 ist schon geladen.\rEs kann nur eine Kopie gestartet werden.";

void PrintLine(const std::string& text)
{
    std::fprintf(stderr, "%s\n", MessageBoxText(text).c_str());
}

std::vector<std::string> RawParameters(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return args;
}

} // namespace

bool VersionSuffices(std::uint16_t versionWord)
{
    return versionWord >= 0x0A03;
}

void ReportSecondInstance(bool withMessageBox)
{
    PrintLine(secondInstanceText);
    if (withMessageBox)
        MessageBox(nullptr, secondInstanceText, "Vignora", MB_OK | MB_ICONEXCLAMATION);
}

int RunVignora(int argc, char** argv)
{
    // --help works without a display, so it is answered before anything else.
    if (ParseCommandLine(RawParameters(argc, argv)).help) {
        std::fputs(CommandLineUsage().c_str(), stdout);
        return exitOk;
    }

    const bool display = Application::DisplayAvailable();
    if (!display) {
        // Without a window system only the instance check can still be answered.
        SingleInstance instance(programKey);
        if (instance.AnotherIsRunning()) {
            ReportSecondInstance(false);
            return exitSecondInstance;
        }
        PrintLine("vignora: keine Anzeige gefunden (DISPLAY oder WAYLAND_DISPLAY fehlt).");
        return exitFailed;
    }

    Application app(argc, argv);
    const CommandLine options = ParseCommandLine(app.Parameters());
    if (!options.error.empty()) {
        PrintLine("vignora: " + options.error);
        std::fputs(CommandLineUsage().c_str(), stderr);
        return exitUsage;
    }

    // 1. One copy per user.
    SingleInstance instance(programKey);
    if (instance.AnotherIsRunning()) {
        ReportSecondInstance(true);
        return exitSecondInstance;
    }

    // 2. The system's version.
    if (!VersionSuffices(Application::VersionWord())) {
        MessageBox(nullptr, "Diese Applikation benötigt Windows 3.1 oder Windows95.", "Vignora 1.5",
                   MB_OK | MB_ICONSTOP);
        return exitOldSystem;
    }

    // 3.-6. Flags, the command-line file, the start folder. The session holds the label and
    // everything beside it for the whole run.
    auto session = std::make_unique<Session>();
    session->ClearStartFlags();
    if (options.HasFile()) {
        session->startFileName = options.fileName;
        session->openFileAtStart = true;
    }
    session->startDirectory = StartDirectoryFrom(Application::CurrentDirectory());

    // 7. The splash picture.
    if (!options.noSplash)
        app.ShowSplash(splashResource, splashMilliseconds);

    // 8. The main frame, its settings and its set-up.
    auto frame = std::make_unique<MainFrame>(*session);
    if (!frame->LoadSettings())
        return exitFailed;
    frame->SetOnDestroyed([&app] { app.Quit(exitOk); });
    frame->Show();
    frame->SetupWindow();

    // 9. The message loop, until the frame is closed.
    const int code = app.Run();

    // 10. Shut-down: the frame before the state it refers to.
    frame.reset();
    if (session->label.dataFileLinked)
        session->dataFile.Close();
    session.reset();
    return code;
}

} // namespace vg
