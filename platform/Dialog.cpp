// Dialogs from templates, reached by control number.
#include "platform/Dialog.h"

#include "platform/DialogControls.h"
#include "platform/Help.h"
#include "platform/TestState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

namespace vg {

// --- the dialog window ---

DialogWindow::DialogWindow(DialogImpl* impl, QWidget* parent) : QDialog(parent), impl_(impl) {}

// Escape arrives here through QDialog. It is passed on to Cancel so that OnCancel decides, just as
// for the Cancel button. End closes the window with done(), not reject(), so ending the dialog
// does not loop back into OnCancel.
void DialogWindow::reject()
{
    if (impl_)
        impl_->Cancel();
    else
        QDialog::reject();
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    if (impl_ && !impl_->ended) {
        // The event is refused first because OnCancel may leave the dialog open. If it does end
        // the dialog, End hides the window itself. End sets ended before calling done(), so a
        // close event after that takes the plain Qt path below.
        event->ignore();
        impl_->Cancel();
        return;
    }
    QDialog::closeEvent(event);
}

bool DialogWindow::event(QEvent* event)
{
    // The surface handler gets a look at paint and mouse events first. They are not consumed, so
    // QDialog still handles them afterwards.
    if (impl_ &&
        (event->type() == QEvent::Paint || event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove))
        impl_->HandleSurfaceEvent(this, event);
    return QDialog::event(event);
}

// --- the state behind the dialog ---

DialogImpl::~DialogImpl()
{
    // The widgets can outlive this state, since Qt parents own them. The window and the hooked
    // controls hold pointers back to it, which must be cut here or a late event would reach a
    // destroyed object. A widget already gone gives null from the cast and is skipped.
    if (auto* w = dynamic_cast<DialogWindow*>(widget.data()))
        w->Detach();
    for (auto& [ctl, control] : controls)
        if (auto* hook = dynamic_cast<ControlHook*>(control.data()))
            hook->dialog = nullptr;
}

// Gives null for a number that has no control. The Dialog methods rely on this: a Qt or dynamic
// cast of null is null again, so their type tests simply fall through to the empty answer.
QWidget* DialogImpl::Control(int ctl) const
{
    auto it = controls.find(ctl);
    return it == controls.end() ? nullptr : it->second.data();
}

// Climbs from w towards the dialog until it meets a numbered control, so an inner widget such as a
// combo's line edit answers with the combo's number. Gives 0 when it reaches the dialog or runs
// out of parents.
int DialogImpl::ControlOf(QWidget* w) const
{
    for (; w && w != widget; w = w->parentWidget()) {
        QVariant v = w->property("ctl");
        if (v.isValid()) {
            int ctl = v.toInt();
            // The property alone is not enough. If two widgets carry the same number, just the one
            // registered in the map counts, and the climb goes on past the other.
            if (Control(ctl) == w)
                return ctl;
        }
    }
    return 0;
}

// Builds the window from the embedded template and leaves widget set even when that fails, so
// later code has a window to work with. A resource name of ABOUT, for example, is read from
// :/dialogs/ABOUT.ui.
void DialogImpl::Load(QWidget* parent)
{
    QFile file(QStringLiteral(":/dialogs/") + ToQ(resourceName) + QStringLiteral(".ui"));
    QWidget* top = nullptr;
    if (file.open(QIODevice::ReadOnly)) {
        DialogLoader loader(this);
        top = loader.load(&file, parent);
        if (!top)
            std::fprintf(stderr, "dialog %s: %s\n", resourceName.c_str(),
                         loader.errorString().toLocal8Bit().constData());
    } else {
        std::fprintf(stderr, "dialog %s: no such template\n", resourceName.c_str());
    }
    if (!top) {
        // Fallback for a missing or unreadable template: an empty window, with loaded left unset
        // so that IsLoaded tells the difference.
        top = new DialogWindow(this, parent);
    } else {
        loaded = true;
    }
    if (!dynamic_cast<DialogWindow*>(top)) {
        // The loader returned something else as the top widget; keep it inside a window.
        auto* window = new DialogWindow(this, parent);
        top->setParent(window);
        window->resize(top->size());
        window->setWindowTitle(top->windowTitle());
        top = window;
    }
    // Modal over the owner window, and a separate window even with an owner.
    top->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    // Must be set before Resolve, which searches this widget's children and uses it as the context
    // of its connections.
    widget = top;
    Resolve();
}

// Registers each child widget that has a numeric "ctl" property and connects its user actions to
// Button or Notify. The type tests form one chain, so a control gets the wiring of the first
// branch that fits.
void DialogImpl::Resolve()
{
    auto* watcher = new ControlWatcher(this, widget);
    for (QWidget* w : widget->findChildren<QWidget*>()) {
        QVariant v = w->property("ctl");
        if (!v.isValid())
            continue;
        bool ok = false;
        int ctl = v.toInt(&ok);
        if (!ok)
            continue;
        // A repeated number is reported but not refused: the widget found later takes over the map
        // entry, and lookups by number reach that one.
        if (controls.count(ctl) && controls[ctl])
            std::fprintf(stderr, "dialog %s: control %d appears twice\n", resourceName.c_str(),
                         ctl);
        controls[ctl] = w;
        w->installEventFilter(watcher);
        if (auto* hook = dynamic_cast<ControlHook*>(w)) {
            hook->dialog = this;
            hook->ctl = ctl;
        }
        // Qt emits clicked for a user's click but not for setChecked, so SetCheck causes no
        // command. Check boxes and radio buttons take this path as well as push buttons.
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            QObject::connect(button, &QAbstractButton::clicked, widget,
                             [this, ctl] { Button(ctl); });
        } else if (auto* combo = dynamic_cast<ComboControl*>(w)) {
            // activated fires when the user picks an item, even the one already selected, and
            // stays silent when code changes the index.
            QObject::connect(combo, qOverload<int>(&QComboBox::activated), widget,
                             [this, ctl](int) { Notify(ctl, Notification::SelChange); });
            // An editable combo has an inner line edit with events and signals of its own. It
            // needs the watcher too, and its typing is reported under the combo's number.
            if (QLineEdit* edit = combo->lineEdit()) {
                edit->installEventFilter(watcher);
                QObject::connect(edit, &QLineEdit::textEdited, widget,
                                 [this, ctl] { Notify(ctl, Notification::Change); });
            }
        } else if (auto* edit = dynamic_cast<EditControl*>(w)) {
            // textEdited, unlike textChanged, is not emitted for setText, so this reports typing
            // alone.
            QObject::connect(edit, &QLineEdit::textEdited, widget,
                             [this, ctl] { Notify(ctl, Notification::Change); });
        } else if (auto* multi = dynamic_cast<MultiLineEditControl*>(w)) {
            // QPlainTextEdit has no signal limited to typing; textChanged also fires for changes
            // made by code. The starting text is therefore remembered here, and SetText blocks
            // signals and refreshes lastText itself.
            multi->lastText = multi->toPlainText();
            QObject::connect(multi, &QPlainTextEdit::textChanged, widget,
                             [multi] { multi->TextChanged(); });
        } else if (auto* list = dynamic_cast<ListControl*>(w)) {
            list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            // Without this a text that looks like markup would be rendered as rich text instead of
            // being shown literally.
            label->setTextFormat(Qt::PlainText);
        }
    }
    // Second pass for labels without a control number, which the loop above skips.
    for (QLabel* label : widget->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

// Gate for notifications other than button clicks. quiet is a counter rather than a flag, so
// nested silent sections work; EnableControl and ShowControl raise it around their changes.
void DialogImpl::Notify(int ctl, Notification code)
{
    if (ended || !owner || quiet > 0)
        return;
    dialog.OnCommand(ctl, code);
}

void DialogImpl::Button(int ctl)
{
    if (ended || !owner)
        return;
    switch (ctl) {
    case Dialog::IdOk:
        // CanClose may refuse, which leaves the dialog open. If CanClose itself calls
        // EndDialog(5), this End finds the dialog ended and returns, so the result stays 5 and
        // does not become 1.
        if (dialog.CanClose())
            End(Dialog::IdOk);
        break;
    case Dialog::IdCancel:
        dialog.OnCancel();
        break;
    case Dialog::IdHelp:
        dialog.OnHelp();
        break;
    default:
        dialog.OnCommand(ctl, Notification::Clicked);
        break;
    }
}

// Asks rather than ends: an OnCancel override may decline, so callers must look at ended
// afterwards.
void DialogImpl::Cancel()
{
    if (ended || !owner)
        return;
    dialog.OnCancel();
}

// Single way to end the dialog with a result. The first call wins and later ones are ignored.
void DialogImpl::End(int value)
{
    if (ended)
        return;
    // Result and flags are settled before done(), because done() hides the window and leaves the
    // modal loop, and handlers running from there must already see an ended dialog.
    result = value;
    ended = true;
    open = false;
    if (auto* w = qobject_cast<QDialog*>(widget.data()))
        w->done(value);
    CallDestroy();
}

// True if the dialog is ended after the request, including when it had ended before; false when
// OnCancel kept it open.
bool DialogImpl::RequestClose()
{
    Cancel();
    return ended;
}

// Resets the outcome so that the same dialog object can be run again. SetupWindow may itself call
// EndDialog, so each caller checks ended before showing the window.
void DialogImpl::Begin()
{
    result = 0;
    ended = false;
    dialog.SetupWindow();
}

// Variant for scripted runs: shown without modality, so control returns here and the script can
// drive the dialog.
void DialogImpl::OpenModeless()
{
    Begin();
    if (ended || !widget)
        return;
    open = true;
    auto* w = static_cast<QDialog*>(widget.data());
    w->setWindowModality(Qt::NonModal);
    w->show();
    w->activateWindow();
    QElapsedTimer timer;
    timer.start();
    // Window activation comes from the window system asynchronously, and keyboard focus depends on
    // it. Events are pumped in slices of up to 20 ms for about two seconds; if the window is still
    // inactive then, the run goes on regardless.
    while (!w->isActiveWindow() && timer.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Stands in for the modal loop under a test session. The dialog's name is logged first, so it is
// on record even when no script is waiting.
int DialogImpl::RunScripted()
{
    TestSession::State& state = TestSession::Current()->Internal();
    state.dialogs.push_back(resourceName);
    auto script = state.NextDialogScript();
    if (!script) {
        // Without a script the dialog is not opened and SetupWindow does not run; the caller just
        // gets a Cancel and the failure is noted.
        state.failures.push_back("dialog " + resourceName + " without a scripted answer");
        result = Dialog::IdCancel;
        return result;
    }
    OpenModeless();
    // SetupWindow may already have ended the dialog, in which case the script is taken from the
    // queue but not called.
    if (!ended)
        (*script)(dialog);
    if (!ended) {
        state.failures.push_back("the script left dialog " + resourceName + " open");
        // Forces an end so that Execute returns a definite result even after an incomplete script.
        End(Dialog::IdCancel);
    }
    return result;
}

// --- Dialog ---

Dialog::Dialog(Window* owner, const std::string& resourceName)
{
    impl_ = std::make_unique<DialogImpl>(*this, resourceName);
    // The owner's widget becomes the Qt parent, which later makes Execute choose window modality.
    // Without an owner the dialog blocks the whole application.
    D().Load(owner ? owner->Impl().widget.data() : nullptr);
}

Dialog::~Dialog() = default;

DialogImpl& Dialog::D() const
{
    // The cast holds because the constructor always stores a DialogImpl in impl_.
    return static_cast<DialogImpl&>(*impl_);
}

const std::string& Dialog::ResourceName() const
{
    return D().resourceName;
}
bool Dialog::IsLoaded() const
{
    return D().loaded;
}

int Dialog::Execute()
{
    DialogImpl& d = D();
    if (TestSession::Current())
        return d.RunScripted();
    d.Begin();
    // If SetupWindow calls EndDialog(5), no window appears and Execute returns 5. A dialog without
    // a widget counts as cancelled.
    if (d.ended || !d.widget)
        return d.ended ? d.result : IdCancel;
    d.open = true;
    auto* w = static_cast<QDialog*>(d.widget.data());
    w->setWindowModality(w->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    w->exec();
    d.open = false;
    // exec() can also return without End having run, for instance when the window is hidden some
    // other way. That counts as Cancel.
    if (!d.ended) {
        d.ended = true;
        d.result = IdCancel;
    }
    return d.result;
}

// Returns as soon as the window is shown. The caller must keep the event loop turning, and open
// stays true until End clears it.
void Dialog::OpenModeless()
{
    DialogImpl& d = D();
    d.Begin();
    if (d.ended || !d.widget)
        return;
    d.open = true;
    auto* w = static_cast<QDialog*>(d.widget.data());
    w->setWindowModality(w->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    w->show();
}

void Dialog::EndDialog(int result)
{
    D().End(result);
}
bool Dialog::IsOpen() const
{
    return D().open;
}
int Dialog::Result() const
{
    return D().result;
}

void Dialog::SetHelpContext(int context, const std::string& helpFile)
{
    D().helpContext = context;
    D().helpFile = helpFile;
}

int Dialog::HelpContext() const
{
    return D().helpContext;
}

void Dialog::OnCancel()
{
    EndDialog(IdCancel);
}

void Dialog::OnHelp()
{
    // Context numbers start at 1; 0 or less opens the file's index instead of a topic.
    if (D().helpContext > 0)
        Help::Context(D().helpFile, D().helpContext);
    else
        Help::Index(D().helpFile);
}

bool Dialog::HasControl(int ctl) const
{
    return D().Control(ctl) != nullptr;
}

std::vector<int> Dialog::ControlIds() const
{
    std::vector<int> ids;
    // Numbers whose widget no longer exists are left out.
    for (auto& [ctl, w] : D().controls)
        if (w)
            ids.push_back(ctl);
    return ids;
}

std::string Dialog::ControlClass(int ctl) const
{
    QWidget* w = D().Control(ctl);
    return w ? w->metaObject()->className() : std::string();
}

void Dialog::SetText(int ctl, const std::string& text)
{
    QWidget* w = D().Control(ctl);
    if (!w)
        return;
    // Keeps the change from being reported as if the user had made it.
    QSignalBlocker block(w);
    QString t = ToQ(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(t);
    } else if (auto* multi = dynamic_cast<MultiLineEditControl*>(w)) {
        multi->setPlainText(t);
        // Read back from the control instead of copying t, because the editor normalises line
        // ends: "a\r\nb" comes back as "a\nb", and lastText has to match what the control will
        // report.
        multi->lastText = multi->toPlainText();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable()) {
            // The inner line edit is a separate object, so blocking the combo alone would not
            // silence it.
            QSignalBlocker blockEdit(combo->lineEdit());
            combo->setEditText(t);
        } else {
            // A combo without an edit can show just its own items. Text that matches none of them
            // exactly leaves the selection as it was.
            int i = combo->findText(t, Qt::MatchExactly);
            if (i >= 0)
                combo->setCurrentIndex(i);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(t);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(t);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(t);
    } else {
        w->setWindowTitle(t);
    }
}

std::string Dialog::GetText(int ctl) const
{
    QWidget* w = D().Control(ctl);
    if (!w)
        return {};
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return FromQ(edit->text());
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
        return FromQ(multi->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return FromQ(combo->currentText());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return FromQ(button->text());
    if (auto* label = qobject_cast<QLabel*>(w))
        return FromQ(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return FromQ(group->title());
    // For a list the text is that of the current item, empty if there is none.
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->currentItem() ? FromQ(list->currentItem()->text()) : std::string();
    return FromQ(w->windowTitle());
}

void Dialog::SetMaxLength(int ctl, int n)
{
    QWidget* w = D().Control(ctl);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        QSignalBlocker block(edit);
        // 32767 is QLineEdit's own default limit and stands for "no limit" here. Signals are
        // blocked because a smaller limit cuts text already in the field.
        edit->setMaxLength(n > 0 ? n : 32767);
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        combo->lineEdit()->setMaxLength(n > 0 ? n : 32767);
    } else if (qobject_cast<QPlainTextEdit*>(w)) {
        // QPlainTextEdit has no length property, so the limit is kept in extras under the
        // control's number.
        D().extras[ctl].maxLength = n;
    }
}

void Dialog::SetTextFilter(int ctl, std::function<bool(const std::string&)> accept)
{
    QWidget* w = D().Control(ctl);
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        edit = combo->lineEdit();
    // An empty function removes the filter from a line edit. Multi-line edits take no validator,
    // so their filter is stored in extras.
    if (edit)
        edit->setValidator(accept ? new FilterValidator(accept, edit) : nullptr);
    else if (qobject_cast<QPlainTextEdit*>(w))
        D().extras[ctl].filter = std::move(accept);
}

void Dialog::SelectText(int ctl, int start, int end)
{
    QWidget* w = D().Control(ctl);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Both ends are clamped into the text, end first. For a six-letter text, start 2 and end
        // -1 give e = 6 and s = 2, so four letters are selected; start 9 and end 4 give s = e = 4,
        // an empty selection.
        int len = edit->text().size();
        int e = end < 0 ? len : std::min(end, len);
        int s = std::clamp(start, 0, e);
        edit->setSelection(s, e - s);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = multi->textCursor();
        int len = multi->toPlainText().size();
        int e = end < 0 ? len : std::min(end, len);
        // The first call places the anchor and the second moves the cursor away from it, which
        // leaves the caret at the end of the selection.
        c.setPosition(std::clamp(start, 0, e));
        c.setPosition(e, QTextCursor::KeepAnchor);
        multi->setTextCursor(c);
    }
}

namespace {

// Sets a check box or radio button; a radio button can be cleared even in an exclusive group.
void SetButtonChecked(QAbstractButton* button, bool on)
{
    QSignalBlocker block(button);
    if (on || !qobject_cast<QRadioButton*>(button)) {
        button->setChecked(on);
        return;
    }
    // Qt refuses to uncheck the checked button of an exclusive group. Exclusivity can come from a
    // QButtonGroup or from autoExclusive among siblings, so both are lifted for the change and
    // then restored as they were.
    QButtonGroup* group = button->group();
    bool groupExclusive = group && group->exclusive();
    bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

} // namespace

void Dialog::SetCheck(int ctl, bool on)
{
    if (auto* button = qobject_cast<QAbstractButton*>(D().Control(ctl)))
        SetButtonChecked(button, on);
    else if (auto* group = qobject_cast<QGroupBox*>(D().Control(ctl));
             group && group->isCheckable())
        group->setChecked(on);
}

bool Dialog::IsChecked(int ctl) const
{
    if (auto* button = qobject_cast<QAbstractButton*>(D().Control(ctl)))
        return button->isChecked();
    return false;
}

// Clears before it checks. With first 101, last 103 and ctl 102, buttons 101 and 103 are cleared
// and then 102 is set. Other control types within the range are left alone.
void Dialog::CheckRadioButton(int first, int last, int ctl)
{
    for (auto& [id, w] : D().controls)
        if (id >= first && id <= last && id != ctl)
            if (auto* radio = qobject_cast<QRadioButton*>(w.data()))
                SetButtonChecked(radio, false);
    if (auto* radio = qobject_cast<QRadioButton*>(D().Control(ctl)))
        SetButtonChecked(radio, true);
}

void Dialog::EnableControl(int ctl, bool on)
{
    if (QWidget* w = D().Control(ctl)) {
        // Disabling the focused control moves the focus on; that is no user action.
        ++D().quiet;
        w->setEnabled(on);
        --D().quiet;
    }
}

bool Dialog::IsControlEnabled(int ctl) const
{
    QWidget* w = D().Control(ctl);
    // Measured against the dialog window, so a control still counts as enabled while the dialog
    // itself is disabled.
    return w && w->isEnabledTo(w->window());
}

void Dialog::ShowControl(int ctl, bool on)
{
    if (QWidget* w = D().Control(ctl)) {
        // Hiding the focused control moves the focus on as well, which must not be reported as a
        // user action.
        ++D().quiet;
        w->setHidden(!on);
        --D().quiet;
    }
}

bool Dialog::IsControlVisible(int ctl) const
{
    QWidget* w = D().Control(ctl);
    // isHidden looks at the control's own state. isVisible would be false for every control until
    // the dialog is on screen, for example during SetupWindow.
    return w && !w->isHidden();
}

void Dialog::FocusControl(int ctl)
{
    if (QWidget* w = D().Control(ctl))
        w->setFocus(Qt::OtherFocusReason);
}

int Dialog::FocusedControl() const
{
    QWidget* top = D().widget;
    if (!top)
        return 0;
    // While another window is active, the application's focus widget lies outside this dialog. The
    // dialog's own focusWidget() is the child that gets the focus back on activation.
    QWidget* focus = top->isActiveWindow() ? QApplication::focusWidget() : top->focusWidget();
    return focus ? D().ControlOf(focus) : 0;
}

void Dialog::SetDefaultButton(int ctl)
{
    auto* target = qobject_cast<QPushButton*>(D().Control(ctl));
    if (!target || !D().widget)
        return;
    // Clears all other push buttons, numbered or not, so that one default remains. An unknown
    // number returned above leaves the present default in place.
    for (QPushButton* b : D().widget->findChildren<QPushButton*>())
        if (b != target)
            b->setDefault(false);
    target->setDefault(true);
}

int Dialog::DefaultButton() const
{
    for (auto& [id, w] : D().controls)
        if (auto* b = qobject_cast<QPushButton*>(w.data()); b && b->isDefault())
            return id;
    return 0;
}

// --- lists and combos ---

int Dialog::AddItem(int ctl, const std::string& text, std::int64_t data)
{
    return InsertItem(ctl, -1, text, data);
}

int Dialog::InsertItem(int ctl, int index, const std::string& text, std::int64_t data)
{
    QWidget* w = D().Control(ctl);
    // QSignalBlocker accepts null, so an unknown control needs no test of its own and ends at the
    // -1 below.
    QSignalBlocker block(w);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        auto* item = new QListWidgetItem(ToQ(text));
        item->setData(itemDataRole, qlonglong(data));
        // A negative index or one past the end appends: index 9 in a list of three items becomes
        // 3.
        if (index < 0 || index > list->count())
            index = list->count();
        list->insertItem(index, item);
        // Asks for the row again because a sorting list may place the item elsewhere than
        // requested.
        return list->row(item);
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index < 0 || index > combo->count())
            index = combo->count();
        // QComboBox stores this value under Qt::UserRole, while ItemData reads it under
        // itemDataRole. The two must stay the same role or the data of combo items is lost.
        combo->insertItem(index, ToQ(text), qlonglong(data));
        return index;
    }
    return -1;
}

void Dialog::DeleteItem(int ctl, int index)
{
    QWidget* w = D().Control(ctl);
    QSignalBlocker block(w);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index >= 0 && index < list->count())
            delete list->takeItem(index);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index >= 0 && index < combo->count())
            combo->removeItem(index);
    }
}

void Dialog::ClearItems(int ctl)
{
    QWidget* w = D().Control(ctl);
    QSignalBlocker block(w);
    if (auto* list = qobject_cast<QListWidget*>(w))
        list->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->clear();
}

int Dialog::ItemCount(int ctl) const
{
    QWidget* w = D().Control(ctl);
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->count();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->count();
    return 0;
}

std::string Dialog::ItemText(int ctl, int index) const
{
    QWidget* w = D().Control(ctl);
    // QListWidget::item gives null for an index out of range, which serves as the range check;
    // combos are checked against count() instead.
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->item(index) ? FromQ(list->item(index)->text()) : std::string();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return index >= 0 && index < combo->count() ? FromQ(combo->itemText(index)) : std::string();
    return {};
}

void Dialog::SetItemText(int ctl, int index, const std::string& text)
{
    QWidget* w = D().Control(ctl);
    QSignalBlocker block(w);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (list->item(index))
            list->item(index)->setText(ToQ(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index >= 0 && index < combo->count())
            combo->setItemText(index, ToQ(text));
    }
}

std::int64_t Dialog::ItemData(int ctl, int index) const
{
    QWidget* w = D().Control(ctl);
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->item(index) ? list->item(index)->data(itemDataRole).toLongLong() : 0;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return index >= 0 && index < combo->count()
                   ? combo->itemData(index, itemDataRole).toLongLong()
                   : 0;
    return 0;
}

void Dialog::SetItemData(int ctl, int index, std::int64_t data)
{
    QWidget* w = D().Control(ctl);
    QSignalBlocker block(w);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (list->item(index))
            list->item(index)->setData(itemDataRole, qlonglong(data));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index >= 0 && index < combo->count())
            combo->setItemData(index, qlonglong(data), itemDataRole);
    }
}

// Compares through ItemText, so lists and combos behave alike and upper and lower case differ.
int Dialog::FindItem(int ctl, const std::string& text) const
{
    int n = ItemCount(ctl);
    for (int i = 0; i < n; ++i)
        if (ItemText(ctl, i) == text)
            return i;
    return -1;
}

int Dialog::SelectedIndex(int ctl) const
{
    QWidget* w = D().Control(ctl);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        // In a single-selection list the current item can be unselected, and that counts as no
        // selection. In other modes the current row is returned whether selected or not;
        // SelectedIndexes gives the selected ones.
        if (list->selectionMode() == QAbstractItemView::SingleSelection) {
            QListWidgetItem* item = list->currentItem();
            return item && item->isSelected() ? list->row(item) : -1;
        }
        return list->currentRow();
    }
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    return -1;
}

void Dialog::SetSelectedIndex(int ctl, int index)
{
    QWidget* w = D().Control(ctl);
    QSignalBlocker block(w);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        // Selection and current row are separate states in Qt, so both are cleared.
        if (index < 0 || index >= list->count()) {
            list->clearSelection();
            list->setCurrentRow(-1);
        } else {
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        }
        list->viewport()->update();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        combo->update();
    }
}

std::vector<int> Dialog::SelectedIndexes(int ctl) const
{
    std::vector<int> rows;
    if (auto* list = qobject_cast<QListWidget*>(D().Control(ctl)))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                rows.push_back(i);
    return rows;
}

void Dialog::SetItemSelected(int ctl, int index, bool on)
{
    if (auto* list = qobject_cast<QListWidget*>(D().Control(ctl))) {
        QSignalBlocker block(list);
        if (QListWidgetItem* item = list->item(index))
            item->setSelected(on);
    }
}

bool Dialog::IsItemSelected(int ctl, int index) const
{
    if (auto* list = qobject_cast<QListWidget*>(D().Control(ctl)))
        if (QListWidgetItem* item = list->item(index))
            return item->isSelected();
    return false;
}

int Dialog::TopIndex(int ctl) const
{
    if (auto* list = qobject_cast<QListWidget*>(D().Control(ctl))) {
        // Probes a point just inside the top left corner of the viewport. If no item lies there,
        // the answer is 0 for a filled list and -1 for an empty one.
        QListWidgetItem* item = list->itemAt(2, 2);
        return item ? list->row(item) : (list->count() > 0 ? 0 : -1);
    }
    return -1;
}

// The list scrolls no further than its end. With ten items and room for four, asking for index 9
// puts item 6 at the top.
void Dialog::SetTopIndex(int ctl, int index)
{
    if (auto* list = qobject_cast<QListWidget*>(D().Control(ctl)))
        if (QListWidgetItem* item = list->item(index))
            list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void Dialog::SetTabStops(int ctl, std::vector<int> tabStops)
{
    auto* list = qobject_cast<QListWidget*>(D().Control(ctl));
    if (!list)
        return;
    D().extras[ctl].tabStops = std::move(tabStops);
    // A control with a draw callback keeps its owner-draw delegate; installing this one would
    // replace it. The stops are stored either way.
    if (!D().extras[ctl].draw)
        list->setItemDelegate(new TabStopDelegate(&D(), ctl, list));
    list->viewport()->update();
}

void Dialog::SetOwnerDraw(int ctl, int itemHeight, std::function<void(const DrawItemInfo&)> draw)
{
    QWidget* w = D().Control(ctl);
    DialogImpl::Extra& extra = D().extras[ctl];
    // Stored before the delegate is installed, which is given the control's number and the dialog
    // state rather than these values.
    extra.itemHeight = itemHeight;
    extra.draw = std::move(draw);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        // Lets the view measure one item and use that size for all, which holds because every item
        // has the same height.
        list->setUniformItemSizes(true);
        list->setItemDelegate(new OwnerDrawDelegate(&D(), ctl, list));
        list->viewport()->update();
    } else if (auto* combo = dynamic_cast<ComboControl*>(w)) {
        combo->ownerDraw = true;
        combo->setItemDelegate(new OwnerDrawDelegate(&D(), ctl, combo));
        combo->update();
    }
}

void Dialog::SetPaintHandler(int ctl, std::function<void(DeviceContext&, const Rect&)> paint)
{
    D().extras[ctl].paint = std::move(paint);
    // Requests a repaint so that the new handler does not have to wait for some other cause to
    // redraw.
    InvalidateControl(ctl);
}

void Dialog::InvalidateControl(int ctl)
{
    if (QWidget* w = D().Control(ctl)) {
        w->update();
        // A list draws its items on its viewport, a separate child widget, so updating the list
        // alone would not repaint them.
        if (auto* list = qobject_cast<QListWidget*>(w))
            list->viewport()->update();
    }
}

Rect Dialog::ControlRect(int ctl) const
{
    QWidget* w = D().Control(ctl);
    if (!w || !D().widget)
        return {};
    // mapTo goes through nested parents such as group boxes. Right and bottom are exclusive: a
    // control of 80 by 24 at (10, 20) gives 10, 20, 90, 44.
    QPoint p = w->mapTo(D().widget.data(), QPoint(0, 0));
    return Rect{p.x(), p.y(), p.x() + w->width(), p.y() + w->height()};
}

} // namespace vg
