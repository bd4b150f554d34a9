// Platform-internal: the Qt widget behind a Window and the calls into its virtual hooks, for
// the platform's own .cpp files (and tests that look at widgets).
#pragma once

#include "platform/Window.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

namespace vg {

inline QString ToQ(const std::string& utf8)
{
    return QString::fromUtf8(utf8);
}
inline std::string FromQ(const QString& text)
{
    return text.toUtf8().toStdString();
}

struct WindowImpl {
    explicit WindowImpl(Window& window) : owner(&window) {}
    virtual ~WindowImpl() = default;

    Window* owner;              // null once the Window is being destroyed
    QPointer<QWidget> widget;   // the window itself (title, geometry, closing)
    QPointer<QWidget> surface;  // where it paints and gets the mouse; widget if null
    bool closeApproved = false; // CanClose already agreed to this close

    QWidget* Surface() const { return surface ? surface.data() : widget.data(); }

    // The close request of Window::CloseWindow; dialogs cancel instead.
    virtual bool RequestClose();

    // Calls into the window's hooks (nothing once the owner is gone).
    bool CallCanClose();
    void CallDestroy();
    void CallPaint(DeviceContext& dc);
    void CallMouseDown(MouseButton button, int x, int y);
    void CallMouseUp(MouseButton button, int x, int y);
    void CallMouseMove(int x, int y);
    void CallSize(int width, int height);

    // Routes the paint, mouse and size events of a surface widget to the owner's hooks; the
    // origin shift is added to painting (scrolling).
    bool HandleSurfaceEvent(QWidget* surfaceWidget, QEvent* event, int originX = 0,
                            int originY = 0);
};

// A widget that paints through its window's hooks (child windows, dialogs' own surface).
class PaintSurface : public QWidget {
public:
    PaintSurface(WindowImpl* impl, QWidget* parent) : QWidget(parent), impl_(impl) {}

protected:
    bool event(QEvent* event) override;

private:
    WindowImpl* impl_;
};

MouseButton ToMouseButton(Qt::MouseButton button);

} // namespace vg
