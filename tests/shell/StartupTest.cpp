#include "shell/Startup.h"

#include "platform/MessageBox.h"
#include "platform/TestHooks.h"
#include "support/FileFixtures.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace {

using namespace vg;

TEST(Startup, VersionWordOfThreeTenOrLaterPasses)
{
    EXPECT_TRUE(VersionSuffices(0x0A03));  // 3.10
    EXPECT_TRUE(VersionSuffices(0x5F03));  // 3.95
    EXPECT_FALSE(VersionSuffices(0x0003)); // 3.0
    EXPECT_FALSE(VersionSuffices(0x0903)); // 3.9
}

TEST(Startup, SecondInstanceShowsItsMessage)
{
    TestSession hooks;
    hooks.AnswerMessageBox(IDOK);
    ReportSecondInstance(true);
    ASSERT_EQ(hooks.MessageBoxes().size(), 1u);
    const MessageBoxRecord& box = hooks.MessageBoxes()[0];
    EXPECT_EQ(box.text, "Vignora 1.5 ist schon geladen.\rEs kann nur eine Kopie gestartet werden.");
    EXPECT_EQ(box.caption, "Vignora");
    EXPECT_EQ(box.flags & 0xF0u, MB_ICONEXCLAMATION);
}

// Two real processes: the first runs headless in its own folder; the second finds it and ends.
TEST(Startup, SecondCopyEndsWhileFirstRuns)
{
    const QString program = QStringLiteral(VG_BINARY_DIR "/vignora");
    if (!std::filesystem::exists(program.toStdString()))
        GTEST_SKIP() << "vignora is not built";
    test::TempFolder first, second, sockets;

    // The instance socket lives in the runtime folder (or the temporary one): a private one
    // keeps this pair apart from any other copy running on the machine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", QString::fromStdString(sockets.path().string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(sockets.path().string()));
    QProcess running;
    running.setProcessEnvironment(env);
    running.setWorkingDirectory(QString::fromStdString(first.path().string()));
    running.start(program, {"--no-splash"});
    ASSERT_TRUE(running.waitForStarted(5000));
    // The settings file is written after the instance check, so the copy is listening then.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(first / "vgnr.ini") && running.state() == QProcess::Running &&
           std::chrono::steady_clock::now() < deadline)
        running.waitForFinished(50);
    ASSERT_TRUE(std::filesystem::exists(first / "vgnr.ini"))
        << running.readAllStandardError().toStdString();
    EXPECT_EQ(std::filesystem::file_size(first / "vgnr.ini"), 1813u);

    // Without a window system the second copy says it on the error output and ends at once.
    QProcessEnvironment headless = env;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        headless.remove(name);
    QProcess other;
    other.setProcessEnvironment(headless);
    other.setWorkingDirectory(QString::fromStdString(second.path().string()));
    other.start(program, {"--no-splash"});
    ASSERT_TRUE(other.waitForFinished(20000));
    EXPECT_EQ(other.exitCode(), exitSecondInstance);
    const std::string err = QString::fromUtf8(other.readAllStandardError()).toStdString();
    EXPECT_NE(err.find("Vignora 1.5 ist schon geladen.\nEs kann nur eine Kopie gestartet werden."),
              std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(second / "vgnr.ini"));

    running.terminate();
    if (!running.waitForFinished(5000)) {
        running.kill();
        running.waitForFinished(5000);
    }
}

TEST(Startup, HelpPrintsUsageWithoutDisplay)
{
    const QString program = QStringLiteral(VG_BINARY_DIR "/vignora");
    if (!std::filesystem::exists(program.toStdString()))
        GTEST_SKIP() << "vignora is not built";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    QProcess help;
    help.setProcessEnvironment(env);
    help.start(program, {"--help"});
    ASSERT_TRUE(help.waitForFinished(10000));
    EXPECT_EQ(help.exitCode(), exitOk);
    EXPECT_TRUE(QString::fromUtf8(help.readAllStandardOutput()).startsWith("Aufruf: vignora"));
}

} // namespace
