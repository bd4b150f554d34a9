// Message boxes: German button sets, Windows answer numbers, Return and Escape, line breaks,
// and the test session's scripted answers.
#include "platform/MessageBox.h"
#include "platform/Beep.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

namespace vg {
namespace {

// Opens message boxes without a user: a TestSession holds prepared answers, and MessageBox() takes
// the next one, records what it showed and returns its number. A test therefore queues the answer
// before it opens the box. An answer that is missing or does not fit adds a failure to the session
// instead of waiting for a click.
TEST(MessageBoxTest, ButtonSetsAreGermanAndAnswerWithWindowsNumbers)
{
    struct Case {
        unsigned flags;
        std::vector<std::string> buttons;
        int press;
    };
    const std::vector<Case> cases = {
        {MB_OK | MB_ICONEXCLAMATION, {"OK"}, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, {"OK", "Abbrechen"}, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {"&Ja", "&Nein"}, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {"&Ja", "&Nein", "Abbrechen"}, IDYES},
        {MB_OK | MB_ICONINFORMATION | MB_HELP, {"OK", "Hilfe"}, IDHELP},
    };
    TestSession session;
    for (const Case& c : cases) {
        session.AnswerMessageBox(c.press);
        EXPECT_EQ(MessageBox(nullptr, "Text", "Fehler", c.flags), c.press);
        // back() needs at least one record, so an empty list ends the test here.
        ASSERT_FALSE(session.MessageBoxes().empty());
        const MessageBoxRecord& shown = session.MessageBoxes().back();
        EXPECT_EQ(shown.buttons, c.buttons);
        EXPECT_EQ(shown.answer, c.press);
        EXPECT_EQ(shown.caption, "Fehler");
        EXPECT_EQ(shown.flags, c.flags);
    }
    EXPECT_TRUE(session.Failures().empty());
}

TEST(MessageBoxTest, ReturnTakesTheDefaultAndEscapeCancels)
{
    struct Case {
        unsigned flags;
        int key;
        int answer;
    };
    // MB_DEFBUTTON2 moves Return from the first button to the second. Escape means cancel where
    // the box has such a button, and OK where OK is the only one.
    const std::vector<Case> cases = {
        {MB_YESNOCANCEL, TestSession::PressReturn, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, TestSession::PressReturn, IDNO},
        {MB_YESNOCANCEL, TestSession::PressEscape, IDCANCEL},
        {MB_OKCANCEL, TestSession::PressEscape, IDCANCEL},
        {MB_OK, TestSession::PressEscape, IDOK},
    };
    TestSession session;
    for (const Case& c : cases) {
        session.AnswerMessageBox(c.key);
        EXPECT_EQ(MessageBox(nullptr, "?", "Info", c.flags), c.answer) << c.flags;
    }
    EXPECT_TRUE(session.Failures().empty());
    // A Yes/No box has no answer for Escape: the script's key does not fit it.
    session.AnswerMessageBox(TestSession::PressEscape);
    MessageBox(nullptr, "?", "Info", MB_YESNO);
    // The list was empty before this box, so the single failure is its own.
    EXPECT_EQ(session.Failures().size(), 1u);
}

TEST(MessageBoxTest, CarriageReturnsBreakTheLine)
{
    EXPECT_EQ(MessageBoxText("Vignora 1.5 ist schon geladen.\rEs kann nur eine Kopie gestartet "
                             "werden."),
              "Vignora 1.5 ist schon geladen.\nEs kann nur eine Kopie gestartet werden.");
    // A lone carriage return is one break, so two in a row leave an empty line, while a carriage
    // return with its line feed counts once.
    EXPECT_EQ(MessageBoxText("Die Datei\r\rhat\r\nnicht"), "Die Datei\n\nhat\nnicht");
}

TEST(MessageBoxTest, UnscriptedBoxFailsLoudlyInsteadOfWaiting)
{
    TestSession session;
    // The answer is IDCANCEL even though the box has only an OK button, and the failure quotes the
    // text so that the box can be recognised.
    EXPECT_EQ(MessageBox(nullptr, "Falsche Eingabe.", "Fehler", MB_OK | MB_ICONEXCLAMATION),
              IDCANCEL);
    ASSERT_EQ(session.Failures().size(), 1u);
    EXPECT_NE(session.Failures()[0].find("Falsche Eingabe."), std::string::npos);
    EXPECT_EQ(session.MessageBoxes().size(), 1u);
    // A scripted button the box does not have is a failure as well.
    session.AnswerMessageBox(IDYES);
    EXPECT_EQ(MessageBox(nullptr, "x", "Info", MB_OK), IDCANCEL);
    // Failures add up over the session: one from the unscripted box, one from this.
    EXPECT_EQ(session.Failures().size(), 2u);
    Beep();
    EXPECT_EQ(session.Beeps(), 1);
}

} // namespace
} // namespace vg
