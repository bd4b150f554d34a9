// The test session: scripted answers and the log of what was shown.
#include "platform/TestHooks.h"

#include "platform/TestState.h"

#include <cstdio>

namespace vg {

namespace {
// Holds the scripted answers in first-in, first-out queues, beside the log of what was shown, in a
// State that the session owns. This pointer makes the running session reachable through Current().
// Each Next function takes one answer off its queue; when it is empty, the menu one logs a failure
// and returns 0, while the other two return nullopt and leave the reaction to the caller.
TestSession* current = nullptr;
}

int TestSession::State::NextPopupAnswer()
{
    if (popupAnswers.empty()) {
        failures.push_back("pop-up menu without a scripted answer");
        return 0;
    }
    int answer = popupAnswers.front();
    popupAnswers.pop_front();
    return answer;
}

std::optional<int> TestSession::State::NextBoxAnswer()
{
    if (boxAnswers.empty())
        return std::nullopt;
    int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

std::optional<std::function<void(Dialog&)>> TestSession::State::NextDialogScript()
{
    if (dialogScripts.empty())
        return std::nullopt;
    // The script leaves the queue before it runs, so a nested dialog opened from within it gets
    // the next script.
    auto script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    return script;
}

TestSession::TestSession() : state_(new State)
{
    if (current)
        std::fprintf(stderr, "TestSession: a session is already running\n");
    current = this;
}

TestSession::~TestSession()
{
    // A session whose place was taken by a later one must not clear the later one's pointer.
    if (current == this)
        current = nullptr;
    delete state_;
}

TestSession* TestSession::Current()
{
    return current;
}

void TestSession::AnswerMessageBox(int buttonOrKey)
{
    state_->boxAnswers.push_back(buttonOrKey);
}

void TestSession::AnswerDialog(std::function<void(Dialog&)> script)
{
    state_->dialogScripts.push_back(std::move(script));
}

void TestSession::AnswerPopupMenu(int command)
{
    state_->popupAnswers.push_back(command);
}

bool TestSession::AllAnswersUsed() const
{
    return state_->boxAnswers.empty() && state_->dialogScripts.empty() &&
           state_->popupAnswers.empty();
}

const std::vector<MessageBoxRecord>& TestSession::MessageBoxes() const
{
    return state_->boxes;
}
const std::vector<HelpRecord>& TestSession::HelpRequests() const
{
    return state_->help;
}
const std::vector<std::string>& TestSession::DialogsExecuted() const
{
    return state_->dialogs;
}
int TestSession::Beeps() const
{
    return state_->beeps;
}
const std::vector<std::string>& TestSession::Failures() const
{
    return state_->failures;
}

void TestSession::ClearLog()
{
    // Queued answers stay. References handed out by the accessors show the emptied log.
    state_->boxes.clear();
    state_->help.clear();
    state_->dialogs.clear();
    state_->beeps = 0;
    state_->failures.clear();
}

TestSession::State& TestSession::Internal()
{
    return *state_;
}

} // namespace vg
