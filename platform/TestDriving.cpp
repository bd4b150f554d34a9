// Test hooks that drive dialogs, frames and children as a user would.
#include "platform/TestHooks.h"

#include "platform/DialogControls.h"
#include "platform/MdiFrameImpl.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vg::test {

namespace {

// Drives dialogs, frames and children by finding the Qt widget behind them and giving it what a
// user's action would produce: a click, key and mouse events, or a changed selection with its
// notification. Events go out through sendEvent, so they are handled before the helper returns.
// List helpers change the selection first and notify second, so a handler already sees the new
// state. An unknown control or one of the wrong kind is passed over silently, so a test has to
// check the effect itself.
DialogImpl& Impl(Dialog& dialog)
{
    return static_cast<DialogImpl&>(dialog.Impl());
}

void SendKeyTo(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// A combo is typed into through its line edit, which is null when the combo is not editable; Type
// and Replace then do nothing. A null widget passes through as null.
QWidget* TypingTarget(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return w;
}

} // namespace

void Open(Dialog& dialog)
{
    Impl(dialog).OpenModeless();
}

void Click(Dialog& dialog, int ctl)
{
    if (auto* button = qobject_cast<QAbstractButton*>(Impl(dialog).Control(ctl)))
        button->click();
}

void ChooseItem(Dialog& dialog, int ctl, int index)
{
    DialogImpl& d = Impl(dialog);
    QWidget* w = d.Control(ctl);
    if (!w || !w->isEnabled())
        return;
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (!list->item(index))
            return;
        {
            // With the list's signals blocked, the Notify below is the single report of the
            // change. It also comes when the row was already selected, where Qt would signal
            // nothing.
            QSignalBlocker block(list);
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        }
        d.Notify(ctl, Notification::SelChange);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index < 0 || index >= combo->count())
            return;
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // it is emitted by hand, also for an unchanged index.
        emit combo->activated(index);
    }
}

void ToggleItem(Dialog& dialog, int ctl, int index)
{
    DialogImpl& d = Impl(dialog);
    auto* list = qobject_cast<QListWidget*>(d.Control(ctl));
    if (!list || !list->item(index) || !list->isEnabled())
        return;
    {
        QSignalBlocker block(list);
        // Toggle flips this row alone; the other selected rows stay selected.
        list->setCurrentRow(index, QItemSelectionModel::Toggle);
    }
    d.Notify(ctl, Notification::SelChange);
}

void DoubleClickItem(Dialog& dialog, int ctl, int index)
{
    ChooseItem(dialog, ctl, index);
    DialogImpl& d = Impl(dialog);
    // The control and item are looked up again because the SelChange handler has run in between
    // and may have changed the list. A combo gets only the choice, no DoubleClick.
    if (auto* list = qobject_cast<QListWidget*>(d.Control(ctl)); list && list->item(index))
        d.Notify(ctl, Notification::DoubleClick);
}

void Type(Dialog& dialog, int ctl, const std::string& text)
{
    QWidget* target = TypingTarget(Impl(dialog).Control(ctl));
    if (!target || !target->isEnabled())
        return;
    QString t = ToQ(text);
    for (int i = 0; i < t.size(); ++i) {
        // A character outside the 16-bit range takes two units and must go out as one key press.
        // With units a, high, low, b: at i = 1 both halves are taken, i moves to 2, and the loop
        // goes on with b at 3.
        QString ch = t.mid(i, t.at(i).isHighSurrogate() && i + 1 < t.size() ? 2 : 1);
        i += ch.size() - 1;
        if (ch == QLatin1String("\n"))
            SendKeyTo(target, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            SendKeyTo(target, ch.at(0).toUpper().unicode(), Qt::NoModifier, ch);
    }
}

void Replace(Dialog& dialog, int ctl, const std::string& text)
{
    QWidget* target = TypingTarget(Impl(dialog).Control(ctl));
    if (!target || !target->isEnabled())
        return;
    // The old text is removed by a Delete key press, as a user would do it, so replacing with an
    // empty string still empties the edit. An edit that is already empty gets no Delete.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        edit->selectAll();
        if (!edit->text().isEmpty())
            SendKeyTo(edit, Qt::Key_Delete, Qt::NoModifier, QString());
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(target)) {
        multi->selectAll();
        if (!multi->toPlainText().isEmpty())
            SendKeyTo(multi, Qt::Key_Delete, Qt::NoModifier, QString());
    }
    Type(dialog, ctl, text);
}

void FocusByUser(Dialog& dialog, int ctl)
{
    DialogImpl& d = Impl(dialog);
    QWidget* w = d.Control(ctl);
    if (!w)
        return;
    // Read before the focus moves; afterwards the control that is losing it could no longer be
    // told.
    int before = dialog.FocusedControl();
    if (w->window()->isActiveWindow()) {
        w->setFocus(Qt::TabFocusReason);
        return;
    }
    // Without an active window Qt sends no focus events; give the notifications directly.
    if (before != 0 && before != ctl)
        d.Notify(before, Notification::KillFocus);
    w->setFocus(Qt::OtherFocusReason);
    d.Notify(ctl, Notification::SetFocus);
}

void PressKeys(Window& window, const std::string& keys)
{
    QWidget* top = window.Impl().widget;
    if (!top)
        return;
    // The target is the active child or the empty MDI area for a frame, otherwise the focused
    // widget inside this window, then the one the window remembers as its focus while inactive,
    // and last the surface itself.
    QWidget* target = window.Impl().Surface();
    if (auto* frame = dynamic_cast<MdiFrameImpl*>(&window.Impl())) {
        MdiChild* child = frame->frame.ActiveChild();
        target = child ? child->Impl().Surface() : frame->area.data();
    } else if (QWidget* focus = QApplication::focusWidget(); focus && top->isAncestorOf(focus)) {
        target = focus;
    } else if (QWidget* focus = top->focusWidget()) {
        target = focus;
    }
    QKeySequence sequence = QKeySequence::fromString(ToQ(keys), QKeySequence::PortableText);
    if (sequence.isEmpty() || !target)
        return;
    // Only the first combination of a sequence is sent: "Ctrl+K, Ctrl+C" presses just Ctrl+K.
    QKeyCombination combination = sequence[0];
    QString text;
    int key = combination.key();
    // Only plain printable ASCII keys carry text: "A" gives key 0x41 with the text "a", while "F3"
    // lies above the range and "Ctrl+K" has a modifier, so both go without.
    if (combination.keyboardModifiers() == Qt::NoModifier && key >= 0x20 && key < 0x7F)
        text = QString(QChar(key)).toLower();
    if (key == Qt::Key_Return)
        text = QStringLiteral("\r");
    SendKeyTo(target, key, combination.keyboardModifiers(), text);
}

void PressCloseBox(Window& window)
{
    // Unlike CloseWindow, this does not ask CanClose beforehand and leaves closeApproved false, so
    // the decision falls to the handling of the close event.
    if (QWidget* top = window.Impl().widget)
        top->close();
}

void ChooseMenuItem(MdiFrame& frame, int id)
{
    auto& d = MdiFrameImpl::Of(frame);
    auto it = d.actions.find(id);
    if (it != d.actions.end() && it->second->isEnabled())
        it->second->trigger();
}

void MouseClick(MdiChild& child, int x, int y, bool rightButton)
{
    QWidget* surface = child.Impl().Surface();
    if (!surface)
        return;
    Qt::MouseButton button = rightButton ? Qt::RightButton : Qt::LeftButton;
    QPointF local(x, y);
    QPointF global = surface->mapToGlobal(local.toPoint());
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    // The last button argument is the set still held down, which is empty once the button is
    // released.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(surface, &release);
}

std::vector<unsigned> Grab(Window& window, int& width, int& height)
{
    std::vector<unsigned> pixels;
    QWidget* surface = window.Impl().Surface();
    width = height = 0;
    if (!surface)
        return pixels;
    // The size comes from the image, not the widget: on a screen scaled by 2, a surface 100 wide
    // gives 200 pixels a row. Pixel (x, y) ends up at y * width + x.
    QImage image = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    width = image.width();
    height = image.height();
    pixels.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
    return pixels;
}

void PaintControl(Dialog& dialog, int ctl)
{
    QWidget* w = Impl(dialog).Control(ctl);
    if (!w)
        return;
    if (!w->isVisible())
        w->ensurePolished();
    (void)w->grab();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The list of a combo paints only while it is open; open it quietly for one paint.
        combo->QComboBox::showPopup();
        (void)combo->view()->viewport()->grab();
        combo->hidePopup();
    }
}

} // namespace vg::test
