// A main frame on a fresh session in an empty start folder, driven through the test hooks.
#pragma once

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/TestHooks.h"
#include "shell/LabelWindow.h"
#include "shell/MainFrame.h"
#include "shell/Session.h"
#include "support/FileFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace vg::test {

// Handles events until the condition holds or two seconds have passed.
inline bool WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Application::ProcessEvents();
    }
    return true;
}

class ShellTest : public ::testing::Test {
protected:
    TempFolder folder;
    TestSession hooks;
    std::unique_ptr<Session> session = std::make_unique<Session>();
    std::unique_ptr<MainFrame> frame;

    void StartFrame()
    {
        session->ClearStartFlags();
        session->startDirectory = StartDirectoryFrom(folder.path().string());
        frame = std::make_unique<MainFrame>(*session);
        ASSERT_TRUE(frame->LoadSettings());
        frame->Show();
        frame->SetupWindow();
    }

    // Queues the answer "press this button" for the next nested dialog.
    void AnswerNextDialog(int button)
    {
        hooks.AnswerDialog([button](Dialog& d) { Click(d, button); });
    }

    // New with the dialog confirmed as it opens (the default format, no border, black).
    void NewLabel()
    {
        AnswerNextDialog(Dialog::IdOk);
        ChooseMenuItem(*frame, 101);
        ASSERT_TRUE(WaitFor([&] { return frame->labelWindow() != nullptr; }));
    }

    void TearDown() override
    {
        if (frame) {
            EXPECT_TRUE(hooks.Failures().empty()) << hooks.Failures().front();
        }
    }
};

} // namespace vg::test
