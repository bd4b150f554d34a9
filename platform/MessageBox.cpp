// Message boxes on QMessageBox with German buttons and the Windows answer numbers.
#include "platform/MessageBox.h"

#include "platform/TestState.h"
#include "platform/WindowImpl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace vg {

// Shows a message box described by Windows-style flags and returns the number of the button
// pressed. The lowest four bits of the flags choose the button set and the next four the icon. The
// Qt buttons are created in the order of the set, so one index serves both lists when an answer is
// looked up. Normally the box runs modally; in a test session a scripted answer operates it
// instead, and the box is recorded together with its result.
std::string MessageBoxText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the second half of a pair, so "a\r\nb\rc" becomes "a\nb\nc" without an empty
            // line.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

struct BoxButton {
    const char* text;
    int answer;
};

std::vector<BoxButton> ButtonsFor(unsigned flags)
{
    std::vector<BoxButton> buttons;
    // The mask drops the icon and default-button bits; a set not listed here falls back to a
    // single OK.
    switch (flags & 0x000F) {
    case MB_OKCANCEL:
        buttons = {{"OK", IDOK}, {"Abbrechen", IDCANCEL}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{"&Ja", IDYES}, {"&Nein", IDNO}, {"Abbrechen", IDCANCEL}};
        break;
    case MB_YESNO:
        buttons = {{"&Ja", IDYES}, {"&Nein", IDNO}};
        break;
    default:
        buttons = {{"OK", IDOK}};
        break;
    }
    // Help goes last, so it does not shift the positions of the other buttons.
    if (flags & MB_HELP)
        buttons.push_back({"Hilfe", IDHELP});
    return buttons;
}

QMessageBox::Icon IconFor(unsigned flags)
{
    switch (flags & 0x00F0) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

void SendKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack.
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace

int MessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    QWidget* parent = owner ? owner->Impl().widget.data() : QApplication::activeWindow();
    QMessageBox box(IconFor(flags), ToQ(caption), ToQ(MessageBoxText(text)), QMessageBox::NoButton,
                    parent);
    // Otherwise Qt could take text that looks like markup for rich text.
    box.setTextFormat(Qt::PlainText);

    // Every button gets the same role, so they stay in the order of the set; Escape and the
    // default are set explicitly (a Yes/No box has no escape answer at all).
    std::vector<BoxButton> set = ButtonsFor(flags);
    std::vector<QPushButton*> buttons;
    for (const BoxButton& b : set)
        buttons.push_back(box.addButton(QString::fromUtf8(b.text), QMessageBox::ActionRole));
    size_t defaultIndex = 0;
    // The size check keeps the index inside the set: a lone OK stays the default, while a Yes/No
    // box moves to "&Nein".
    if ((flags & MB_DEFBUTTON2) && set.size() > 1)
        defaultIndex = 1;
    if ((flags & MB_DEFBUTTON3) && set.size() > 2)
        defaultIndex = 2;
    box.setDefaultButton(buttons[defaultIndex]);
    for (size_t i = 0; i < set.size(); ++i)
        if (set[i].answer == IDCANCEL)
            box.setEscapeButton(buttons[i]);
    // A plain OK box has no cancel button, so Escape answers OK.
    if ((flags & 0x000F) == MB_OK)
        box.setEscapeButton(buttons[0]);

    auto answerOf = [&](QAbstractButton* clicked) {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] == clicked)
                return set[i].answer;
        return 0;
    };

    TestSession* session = TestSession::Current();
    if (!session) {
        box.exec();
        int answer = answerOf(box.clickedButton());
        // Only reachable when the box was closed without a button (no escape answer).
        return answer ? answer : IDCANCEL;
    }

    TestSession::State& state = session->Internal();
    MessageBoxRecord record;
    // The text is recorded as the caller passed it, before line ends are converted.
    record.text = text;
    record.caption = caption;
    record.flags = flags;
    for (const BoxButton& b : set)
        record.buttons.push_back(b.text);
    record.defaultButton = set[defaultIndex].answer;

    std::optional<int> scripted = state.NextBoxAnswer();
    int answer = 0;
    // Without a script the box is not shown, since nobody would answer it; the failure is noted
    // and the result is IDCANCEL.
    if (!scripted) {
        state.failures.push_back("message box without a scripted answer: \"" + caption +
                                 "\": " + text);
    } else {
        // Shown without exec, so no nested event loop waits; the key or click below is handled
        // before the answer is read.
        box.setWindowModality(Qt::NonModal);
        box.show();
        if (*scripted == TestSession::PressReturn)
            SendKey(&box, Qt::Key_Return);
        else if (*scripted == TestSession::PressEscape)
            SendKey(&box, Qt::Key_Escape);
        else
            for (size_t i = 0; i < set.size(); ++i)
                if (set[i].answer == *scripted)
                    buttons[i]->click();
        answer = answerOf(box.clickedButton());
        // Either no button has the scripted number, or the key pressed no button, as with Escape
        // in a Yes/No box.
        if (answer == 0)
            state.failures.push_back("scripted answer " + std::to_string(*scripted) +
                                     " does not fit the message box \"" + caption + "\"");
        box.hide();
    }
    record.answer = answer ? answer : IDCANCEL;
    state.boxes.push_back(record);
    return record.answer;
}

} // namespace vg
