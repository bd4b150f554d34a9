/*
 * Presses the buttons of the question asked when a changed label is closed and checks the outcome:
 * help leaves the prompt open, while the other three map to the pair proceed and save.
 */
#include "document/ClosePrompt.h"

#include "platform/MessageBox.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

namespace {

using namespace vg;

TEST(ClosePrompt, NamesTheFileInItsQuestion)
{
    TestSession hooks;
    ClosePrompt prompt(nullptr, "/home/anna/versand.efw");
    test::Open(prompt);
    EXPECT_EQ(prompt.Title(), "Etikette schliessen");
    EXPECT_EQ(ClosePrompt::Text("/home/anna/versand.efw"),
              "Die Datei\r/home/anna/versand.efw\rwurde verändert.\rDatei speichern ?");
    // The control shows \n where Text() separates its lines with \r.
    EXPECT_EQ(prompt.GetText(101),
              "Die Datei\n/home/anna/versand.efw\nwurde verändert.\nDatei speichern ?");
    test::Click(prompt, 998);
    ASSERT_EQ(hooks.HelpRequests().size(), 1u);
    EXPECT_EQ(hooks.HelpRequests()[0].context, 22);
    EXPECT_TRUE(prompt.IsOpen());
    test::Click(prompt, 2);
}

TEST(ClosePrompt, AnswersProceedAndSaveByButton)
{
    struct Case {
        int button;
        bool proceed, save;
    };
    // Button 6 saves and goes on, 7 goes on without saving, and 2 stops the closing, so nothing is
    // saved.
    for (const Case& c : {Case{6, true, true}, Case{7, true, false}, Case{2, false, false}}) {
        TestSession hooks;
        hooks.AnswerDialog([&](Dialog& d) { test::Click(d, c.button); });
        const CloseAnswer answer = ClosePrompt::Ask(nullptr, "*.efw");
        EXPECT_EQ(answer.proceed, c.proceed) << c.button;
        EXPECT_EQ(answer.save, c.save) << c.button;
        EXPECT_TRUE(hooks.Failures().empty()) << c.button;
    }
}

} // namespace
