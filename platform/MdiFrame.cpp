// The MDI frame on QMainWindow with a QMdiArea between its top and bottom panes.
#include "platform/MdiFrame.h"

#include "platform/Beep.h"
#include "platform/MdiFrameImpl.h"
#include "platform/MenuBuilder.h"
#include "platform/Resources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace vg {

namespace {

// Sees every key press of the application; those aimed at the frame's widgets go through the
// accelerators first.
class KeyFilter : public QObject {
public:
    // The filter keeps a raw pointer to the impl, so it must not outlive it; ~MdiFrameImpl takes
    // care of that.
    KeyFilter(MdiFrameImpl* impl, QObject* parent) : QObject(parent), impl_(impl) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // True from Accelerate stops the key before its widget sees it; false lets it travel on as
        // usual.
        if (event->type() == QEvent::KeyPress)
            return impl_->Accelerate(watched, static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    MdiFrameImpl* impl_;
};

// The MDI client beeps at every key press it receives and passes the key on.
class ClientKeyBeep : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            Beep();
        return false;
    }
};

} // namespace

void FrameWindow::closeEvent(QCloseEvent* event)
{
    if (!impl_) {
        event->accept();
        return;
    }
    // AskClose runs the frame's CanClose, which by default closes the children. A set
    // closeApproved skips the question.
    if (!impl_->closeApproved && !impl_->AskClose()) {
        event->ignore();
        return;
    }
    event->accept();
    impl_->CallDestroy();
}

MdiFrameImpl::~MdiFrameImpl()
{
    // The filter was created without a parent, so nothing else deletes it.
    if (keyFilter) {
        qApp->removeEventFilter(keyFilter);
        delete keyFilter;
    }
    // From here on a close event finds no impl_ and is accepted without asking the frame.
    if (auto* w = dynamic_cast<FrameWindow*>(widget.data()))
        w->Detach();
}

bool MdiFrameImpl::Accelerate(QObject* receiver, QKeyEvent* event)
{
    auto* target = qobject_cast<QWidget*>(receiver);
    // The filter sits on the application and sees keys for objects of other windows too. Comparing
    // the top-level window leaves a dialog its own keys.
    if (!owner || !target || !widget || target->window() != widget.data())
        return false;
    // A modifier pressed alone is not yet a key combination; the key that follows brings the
    // modifiers along.
    if (event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift ||
        event->key() == Qt::Key_Alt || event->key() == Qt::Key_Meta)
        return false;
    QKeySequence pressed(event->keyCombination());
    for (auto& [sequence, id] : keys) {
        if (sequence == pressed) {
            // A command whose menu item is disabled does not run, yet its key is still swallowed.
            // A number that the menu does not hold has no state to check, so it runs.
            if (frame.IsCommandEnabled(id) || !frame.HasCommand(id))
                Run(id);
            return true;
        }
    }
    return false;
}

MdiFrame::MdiFrame(const std::string& title, const std::string& menuResource,
                   const std::string& acceleratorResource)
{
    auto impl = std::make_unique<MdiFrameImpl>(*this);
    MdiFrameImpl* d = impl.get();
    impl_ = std::move(impl);

    // The connections below capture d and use the window as their context object, so they end when
    // the window is destroyed.
    auto* window = new FrameWindow(d);
    window->setWindowTitle(ToQ(title));
    auto* central = new QWidget(window);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* area = new QMdiArea(central);
    area->setFocusPolicy(Qt::StrongFocus);
    auto* beep = new ClientKeyBeep(area);
    area->installEventFilter(beep);
    // The viewport of the area is a widget of its own and gets its own events, hence the filter on
    // both.
    area->viewport()->installEventFilter(beep);
    // The stretch of 1 gives the area the height that the fixed-height panes leave over.
    layout->addWidget(area, 1);
    window->setCentralWidget(central);
    d->widget = window;
    d->area = area;
    d->layout = layout;

    if (std::optional<Menu> menu = Menu::Load(menuResource)) {
        QMenuBar* bar = window->menuBar();
        int position = 0;
        for (const MenuItem& item : menu->Items()) {
            if (item.kind == MenuItem::Kind::Popup) {
                QMenu* popup = bar->addMenu(ToQ(item.text));
                FillMenu(*popup, item.items, d->actions);
                // The position counts each top-level entry, whatever its kind: the third one, if
                // it is a pop-up, gets 1002.
                popup->menuAction()->setData(1000 + position);
                QObject::connect(popup, &QMenu::aboutToHide, window, [d] { d->Highlight(0); });
            } else if (item.kind == MenuItem::Kind::Command) {
                QAction* action = bar->addAction(ToQ(item.text));
                action->setData(item.id);
                d->actions[item.id] = action;
            }
            ++position;
        }
        QObject::connect(bar, &QMenuBar::hovered, window,
                         [d](QAction* action) { d->Highlight(action->data().toInt()); });
        // This runs after the whole bar is built, so commands from nested pop-ups are in the map
        // as well.
        for (auto& [id, action] : d->actions) {
            // A plain copy for the lambda, since C++17 does not let a lambda capture a structured
            // binding.
            int command = id;
            QObject::connect(action, &QAction::triggered, window,
                             [d, command] { d->Run(command); });
            // A menu is the parent of the actions it creates, so the cast finds the pop-up. For a
            // command directly on the bar it gives null, and the bar's own hovered connection
            // reports it.
            if (auto* menu = qobject_cast<QMenu*>(action->parent()))
                QObject::connect(menu, &QMenu::hovered, window, [d](QAction* hovered) {
                    // Nested pop-ups carry no number and give no hint.
                    if (!hovered->menu())
                        d->Highlight(hovered->data().toInt());
                });
        }
    } else {
        std::fprintf(stderr, "menu resource %s is missing or malformed\n", menuResource.c_str());
    }

    if (std::optional<AcceleratorTable> table = AcceleratorTable::Load(acceleratorResource)) {
        // Portable text keeps key names such as "Ctrl+S" independent of the user's language.
        for (const Accelerator& entry : table->Entries())
            d->keys.emplace_back(
                QKeySequence::fromString(ToQ(entry.keys), QKeySequence::PortableText), entry.id);
        d->keyFilter = new KeyFilter(d, nullptr);
        qApp->installEventFilter(d->keyFilter);
    } else {
        std::fprintf(stderr, "accelerator resource %s is missing or malformed\n",
                     acceleratorResource.c_str());
    }
}

MdiFrame::~MdiFrame()
{
    // With owner cleared first, Run, Highlight, AskClose and ChildGone do nothing while the
    // children go. Otherwise ChildClosed could change children_ during the loop.
    impl_->owner = nullptr;
    for (auto& child : children_)
        child.reset();
    children_.clear();
}

void MdiFrame::CenterOnScreen(int width, int height)
{
    QWidget* w = impl_->widget;
    if (!w)
        return;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    QRect area = screen ? screen->geometry() : QRect(0, 0, width, height);
    w->resize(width, height);
    // On a screen 1920 wide starting at 0, a width of 800 gives 960 - 400 = 560. Adding left and
    // top keeps the frame on its own screen when there are several.
    w->move(area.left() + area.width() / 2 - width / 2,
            area.top() + area.height() / 2 - height / 2);
}

void MdiFrame::SetTopPane(ChildWindow& pane, int height)
{
    auto& d = MdiFrameImpl::Of(*this);
    QWidget* w = pane.Impl().widget;
    if (!w || !d.layout)
        return;
    w->setFixedHeight(height);
    // Index 0 puts the pane above the area and above a top pane set earlier.
    d.layout->insertWidget(0, w);
}

void MdiFrame::SetBottomPane(ChildWindow& pane, int height)
{
    auto& d = MdiFrameImpl::Of(*this);
    QWidget* w = pane.Impl().widget;
    if (!w || !d.layout)
        return;
    w->setFixedHeight(height);
    // Appended at the end, so a later bottom pane sits below an earlier one.
    d.layout->addWidget(w);
}

void MdiFrame::Command(int id)
{
    if (MdiChild* child = ActiveChild())
        if (child->OnCommand(id))
            return;
    OnCommand(id);
}

void MdiFrame::EnableCommand(int id, bool on)
{
    auto& d = MdiFrameImpl::Of(*this);
    if (auto it = d.actions.find(id); it != d.actions.end())
        it->second->setEnabled(on);
    // The listener is told even when no menu item has this number, so a button without a menu item
    // can follow too.
    if (stateListener_)
        stateListener_(id, on);
}

void MdiFrame::CheckCommand(int id, bool on)
{
    auto& d = MdiFrameImpl::Of(*this);
    if (auto it = d.actions.find(id); it != d.actions.end()) {
        // Qt ignores setChecked on an action that is not checkable, so this comes first. Switching
        // off leaves an item that was never checkable as it is.
        it->second->setCheckable(on || it->second->isCheckable());
        it->second->setChecked(on);
    }
}

bool MdiFrame::IsCommandEnabled(int id) const
{
    auto& d = MdiFrameImpl::Of(const_cast<MdiFrame&>(*this));
    auto it = d.actions.find(id);
    return it != d.actions.end() && it->second->isEnabled();
}

bool MdiFrame::IsCommandChecked(int id) const
{
    auto& d = MdiFrameImpl::Of(const_cast<MdiFrame&>(*this));
    auto it = d.actions.find(id);
    return it != d.actions.end() && it->second->isChecked();
}

bool MdiFrame::HasCommand(int id) const
{
    auto& d = MdiFrameImpl::Of(const_cast<MdiFrame&>(*this));
    return d.actions.count(id) != 0;
}

std::vector<int> MdiFrame::CommandIds() const
{
    std::vector<int> ids;
    // The map is sorted, so the numbers come out ascending, not in menu order as from
    // Menu::CommandIds.
    for (auto& [id, action] : MdiFrameImpl::Of(const_cast<MdiFrame&>(*this)).actions)
        ids.push_back(id);
    return ids;
}

std::string MdiFrame::CommandText(int id) const
{
    auto& d = MdiFrameImpl::Of(const_cast<MdiFrame&>(*this));
    auto it = d.actions.find(id);
    return it == d.actions.end() ? std::string() : FromQ(it->second->text());
}

void MdiFrame::SetCommandStateListener(std::function<void(int, bool)> listener)
{
    stateListener_ = std::move(listener);
}

int MdiFrame::AcceleratorCommand(const std::string& keys) const
{
    // Parsed the same way as the table entries, so sequences are compared and not spellings. The
    // first match wins, as in Accelerate.
    QKeySequence wanted = QKeySequence::fromString(ToQ(keys), QKeySequence::PortableText);
    for (auto& [sequence, id] : MdiFrameImpl::Of(const_cast<MdiFrame&>(*this)).keys)
        if (sequence == wanted)
            return id;
    return 0;
}

MdiChild& MdiFrame::AddChild(std::unique_ptr<MdiChild> child)
{
    auto& d = MdiFrameImpl::Of(*this);
    MdiChild& added = *child;
    auto& ci = static_cast<MdiChildImpl&>(added.Impl());
    // The child joins the list before its window is shown and activated, so ActiveChild can
    // already find it if activation leads to a call. The reference taken above survives the move.
    children_.push_back(std::move(child));
    if (d.area && ci.widget) {
        d.area->addSubWindow(ci.widget);
        // From now on ShowMaximized acts on the widget directly instead of only noting the wish.
        ci.added = true;
        if (ci.wantMaximized)
            ci.widget->showMaximized();
        else
            ci.widget->show();
        d.area->setActiveSubWindow(static_cast<QMdiSubWindow*>(ci.widget.data()));
    }
    return added;
}

MdiChild* MdiFrame::ActiveChild() const
{
    auto& d = MdiFrameImpl::Of(const_cast<MdiFrame&>(*this));
    if (!d.area)
        return nullptr;
    QMdiSubWindow* current = d.area->currentSubWindow();
    for (auto& child : children_)
        if (child->Impl().widget == current)
            return child.get();
    // A single child counts as active even when the area names no current sub-window; with
    // several, the answer is null.
    return children_.size() == 1 ? children_.front().get() : nullptr;
}

std::vector<MdiChild*> MdiFrame::Children() const
{
    std::vector<MdiChild*> all;
    for (auto& child : children_)
        all.push_back(child.get());
    return all;
}

bool MdiFrame::CloseChildren()
{
    // Works on a copy, because a closing child is removed from children_ by ChildClosed. The loop
    // stops at the first refusal: if the second of three refuses, the first is already closed and
    // the third is not asked.
    std::vector<MdiChild*> all = Children();
    for (MdiChild* child : all)
        if (!child->CloseWindow())
            return false;
    return true;
}

bool MdiFrame::CanClose()
{
    return CloseChildren();
}

void MdiFrame::ChildClosed(MdiChild& child)
{
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != &child)
            continue;
        // The child's widget is in the middle of its close; the object goes a moment later.
        MdiChild* gone = it->release();
        // The pointer was released first, so erasing the slot does not delete the child. It
        // vanishes from Children and ActiveChild at once.
        children_.erase(it);
        QTimer::singleShot(0, [gone] { delete gone; });
        return;
    }
}

} // namespace vg
