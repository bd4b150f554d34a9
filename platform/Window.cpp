// Window: the common part of every window over its Qt widget.
#include "platform/Window.h"

#include "platform/PainterDeviceContext.h"
#include "platform/WindowImpl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace vg {

// Ties a Window to its Qt widget through WindowImpl: calls on the window go down to the widget,
// and Qt's events come back through HandleSurfaceEvent and the Call functions into the virtual
// hooks. Either side can vanish first. The widget pointer turns null when Qt deletes the widget,
// and the window's getters then answer 0, false or an empty string; owner is cleared when the
// Window is destroyed, and the hooks then fall silent.
bool WindowImpl::RequestClose()
{
    if (!widget)
        return false;
    if (!CallCanClose())
        return false;
    // Raised only around close(), so the close event can tell that CanClose has already agreed. It
    // is lowered again so that a later close by the user is not taken as approved.
    closeApproved = true;
    bool closed = widget->close();
    closeApproved = false;
    return closed;
}

bool WindowImpl::CallCanClose()
{
    // Without an owner nobody can object, so the close may go ahead.
    return owner ? owner->CanClose() : true;
}

void WindowImpl::CallDestroy()
{
    if (owner)
        owner->OnDestroy();
}

void WindowImpl::CallPaint(DeviceContext& dc)
{
    if (owner)
        owner->Paint(dc);
}

void WindowImpl::CallMouseDown(MouseButton button, int x, int y)
{
    if (owner)
        owner->OnMouseDown(button, x, y);
}

void WindowImpl::CallMouseUp(MouseButton button, int x, int y)
{
    if (owner)
        owner->OnMouseUp(button, x, y);
}

void WindowImpl::CallMouseMove(int x, int y)
{
    if (owner)
        owner->OnMouseMove(x, y);
}

void WindowImpl::CallSize(int width, int height)
{
    if (owner)
        owner->OnSize(width, height);
}

MouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    // Any further button, such as back or forward, counts as the left one.
    default:
        return MouseButton::Left;
    }
}

// True means the event is finished and PaintSurface does not hand it on to QWidget; false lets
// Qt's own handling follow.
bool WindowImpl::HandleSurfaceEvent(QWidget* surfaceWidget, QEvent* event, int originX, int originY)
{
    switch (event->type()) {
    case QEvent::Paint: {
        // The device context draws through this painter, so the painter is declared first and
        // destroyed last, before the paint event ends.
        QPainter painter(surfaceWidget);
        PainterDeviceContext dc(&painter);
        if (originX != 0 || originY != 0)
            dc.SetViewportOrg(originX, originY);
        CallPaint(dc);
        return true;
    }
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press. Treating it as a press gives the hooks
    // down, up, down, up, so each release has its press.
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        QPoint p = e->position().toPoint();
        CallMouseDown(ToMouseButton(e->button()), p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        QPoint p = e->position().toPoint();
        CallMouseUp(ToMouseButton(e->button()), p.x(), p.y());
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        QPoint p = e->position().toPoint();
        CallMouseMove(p.x(), p.y());
        return true;
    }
    case QEvent::Resize: {
        auto* e = static_cast<QResizeEvent*>(event);
        CallSize(e->size().width(), e->size().height());
        // A resize is only observed; QWidget must still get it.
        return false;
    }
    default:
        return false;
    }
}

bool PaintSurface::event(QEvent* event)
{
    if (impl_->HandleSurfaceEvent(this, event))
        return true;
    return QWidget::event(event);
}

Window::Window() : impl_(std::make_unique<WindowImpl>(*this)) {}

Window::~Window()
{
    // The derived part of the window is already gone here, so the owner is cleared before deleting
    // the widget can cause events that would call its hooks.
    impl_->owner = nullptr;
    // A parent widget may have deleted this one already; the pointer is then null and nothing is
    // deleted twice. The widget must go before impl_, which PaintSurface uses through a plain
    // pointer.
    if (impl_->widget)
        delete impl_->widget.data();
}

void Window::Show()
{
    if (impl_->widget)
        impl_->widget->show();
}

void Window::Hide()
{
    if (impl_->widget)
        impl_->widget->hide();
}

bool Window::IsVisible() const
{
    return impl_->widget && impl_->widget->isVisible();
}

void Window::SetTitle(const std::string& title)
{
    if (impl_->widget)
        impl_->widget->setWindowTitle(ToQ(title));
}

std::string Window::Title() const
{
    return impl_->widget ? FromQ(impl_->widget->windowTitle()) : std::string();
}

void Window::Move(int left, int top, int width, int height)
{
    if (!impl_->widget)
        return;
    impl_->widget->resize(width, height);
    impl_->widget->move(left, top);
}

int Window::Left() const
{
    return impl_->widget ? impl_->widget->x() : 0;
}
int Window::Top() const
{
    return impl_->widget ? impl_->widget->y() : 0;
}
int Window::Width() const
{
    return impl_->widget ? impl_->widget->frameGeometry().width() : 0;
}
int Window::Height() const
{
    return impl_->widget ? impl_->widget->frameGeometry().height() : 0;
}

int Window::ClientWidth() const
{
    QWidget* s = impl_->Surface();
    return s ? s->width() : 0;
}

int Window::ClientHeight() const
{
    QWidget* s = impl_->Surface();
    return s ? s->height() : 0;
}

void Window::Invalidate()
{
    if (QWidget* s = impl_->Surface())
        s->update();
}

void Window::UpdateWindow()
{
    if (QWidget* s = impl_->Surface())
        s->repaint();
}

void Window::SetFocus()
{
    if (QWidget* s = impl_->Surface())
        s->setFocus(Qt::OtherFocusReason);
}

bool Window::HasFocus() const
{
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is false for the widget itself, hence the separate comparison.
    return impl_->widget && focus && (focus == impl_->widget || impl_->widget->isAncestorOf(focus));
}

void Window::EnableWindow(bool on)
{
    if (impl_->widget)
        impl_->widget->setEnabled(on);
}

bool Window::IsWindowEnabled() const
{
    // Also false while a parent widget is disabled, since Qt disables children along with it.
    return impl_->widget && impl_->widget->isEnabled();
}

bool Window::CloseWindow()
{
    return impl_->RequestClose();
}

ChildWindow::ChildWindow(Window& parent)
{
    // Qt deletes the surface together with the parent's widget. impl_->surface stays null, so
    // Surface() falls back to this widget for painting and the mouse.
    auto* surface = new PaintSurface(impl_.get(), parent.Impl().widget);
    surface->setAttribute(Qt::WA_OpaquePaintEvent, false);
    impl_->widget = surface;
}

ChildWindow::~ChildWindow() = default;

void Window::SetIcon(const std::string& bitmapResource)
{
    QWidget* w = impl_->widget;
    for (const char* ext : {".ico", ".png", ".bmp"}) {
        QIcon icon(QStringLiteral(":/bitmaps/") + ToQ(bitmapResource) + QLatin1String(ext));
        // An icon made from a missing file need not be null, so the available sizes show whether a
        // picture was really found. The first extension that has one wins.
        if (w && !icon.isNull() && !icon.availableSizes().isEmpty()) {
            w->setWindowIcon(icon);
            return;
        }
    }
}

} // namespace vg
