// Platform-internal: the queues and the log of a test session.
#pragma once

#include "platform/TestHooks.h"

#include <deque>
#include <functional>
#include <optional>

namespace vg {

struct TestSession::State {
    std::deque<int> boxAnswers;
    std::deque<std::function<void(Dialog&)>> dialogScripts;
    std::deque<int> popupAnswers;

    std::vector<MessageBoxRecord> boxes;
    std::vector<HelpRecord> help;
    std::vector<std::string> dialogs;
    int beeps = 0;
    std::vector<std::string> failures;

    int NextPopupAnswer();
    std::optional<int> NextBoxAnswer();
    std::optional<std::function<void(Dialog&)>> NextDialogScript();
};

} // namespace vg
