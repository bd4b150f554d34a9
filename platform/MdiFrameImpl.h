// Platform-internal: the Qt side of the MDI frame and its children.
#pragma once

#include "platform/AcceleratorTable.h"
#include "platform/MdiChild.h"
#include "platform/MdiFrame.h"
#include "platform/Menu.h"
#include "platform/WindowImpl.h"

#include <QAbstractScrollArea>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <map>
#include <vector>

class QAction;
class QVBoxLayout;

namespace vg {

class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(struct MdiFrameImpl* impl) : impl_(impl) {}
    void Detach() { impl_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct MdiFrameImpl* impl_;
};

struct MdiFrameImpl : WindowImpl {
    explicit MdiFrameImpl(MdiFrame& f) : WindowImpl(f), frame(f) {}
    ~MdiFrameImpl() override;

    MdiFrame& frame;
    QPointer<QMdiArea> area;
    QPointer<QVBoxLayout> layout;
    std::map<int, QAction*> actions;
    std::vector<std::pair<QKeySequence, int>> keys;
    QObject* keyFilter = nullptr;

    static MdiFrameImpl& Of(MdiFrame& f) { return static_cast<MdiFrameImpl&>(f.Impl()); }
    // An accelerator key pressed on a widget of the frame: the command runs (when its menu
    // item is enabled) and the key goes no further.
    bool Accelerate(QObject* receiver, QKeyEvent* event);
    void Highlight(int hint)
    {
        if (owner)
            frame.OnMenuHighlight(hint);
    }
    void Run(int id)
    {
        if (owner)
            frame.Command(id);
    }
    bool AskClose() { return owner ? frame.CanClose() : true; }
    void ChildGone(MdiChild& child)
    {
        if (owner)
            frame.ChildClosed(child);
    }
};

// The widget inside a child's sub-window: it paints through the child's hooks.
class ChildView : public QAbstractScrollArea {
public:
    ChildView(WindowImpl* impl, MdiChild* child) : impl_(impl), child_(child) {}
    void Detach() { impl_ = nullptr; }

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    WindowImpl* impl_;
    MdiChild* child_;
};

class ChildSubWindow : public QMdiSubWindow {
public:
    ChildSubWindow(WindowImpl* impl, MdiChild* child) : impl_(impl), child_(child) {}
    void Detach() { impl_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowImpl* impl_;
    MdiChild* child_;
};

struct MdiChildImpl : WindowImpl {
    explicit MdiChildImpl(MdiChild& c) : WindowImpl(c) {}
    ~MdiChildImpl() override;
    QPointer<ChildView> view;
    bool added = false;
    bool wantMaximized = false;
};

} // namespace vg
