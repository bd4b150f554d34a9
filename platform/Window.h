// The base of every window of the program (frame, MDI child, dialog, painted child window):
// title, geometry, focus, repainting, and the virtual hooks for painting, the mouse and closing.
#pragma once

#include <memory>
#include <string>

namespace vg {

class DeviceContext;
struct WindowImpl;

enum class MouseButton { Left, Right, Middle };

class Window {
public:
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Show();
    void Hide();
    bool IsVisible() const;
    void SetTitle(const std::string& title); // UTF-8
    // The window's icon from the bitmap resources (.ico, .png or .bmp); nothing when missing.
    void SetIcon(const std::string& bitmapResource);
    std::string Title() const;

    // Position relative to the parent (the screen for a top-level window) and outer size.
    void Move(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    int ClientWidth() const;
    int ClientHeight() const;

    void Invalidate();   // repaint soon
    void UpdateWindow(); // repaint now whatever is pending
    void SetFocus();
    bool HasFocus() const; // the focus is on this window or one of its children
    void EnableWindow(bool on);
    bool IsWindowEnabled() const;

    // Asks CanClose and closes the window when it agrees. Returns whether it closed.
    bool CloseWindow();

    // The platform's own view of the window (see platform/WindowImpl.h).
    WindowImpl& Impl() const { return *impl_; }

protected:
    Window();

    // Asked before the window closes; false keeps it open.
    virtual bool CanClose() { return true; }
    // Called once when the window has closed for good.
    virtual void OnDestroy() {}
    // Painting and the mouse, for windows that draw themselves (MDI children, child windows,
    // dialogs). Mouse coordinates are client coordinates; an MDI child paints in scrolled
    // coordinates (the device context's origin follows the scroller).
    virtual void Paint(DeviceContext& dc) {}
    virtual void OnMouseDown(MouseButton button, int x, int y) {}
    virtual void OnMouseUp(MouseButton button, int x, int y) {}
    virtual void OnMouseMove(int x, int y) {}
    virtual void OnSize(int clientWidth, int clientHeight) {}

    std::unique_ptr<WindowImpl> impl_;

private:
    friend struct WindowImpl;
};

// A plain child window that paints itself: the button bar and the status line of the frame.
class ChildWindow : public Window {
public:
    explicit ChildWindow(Window& parent);
    ~ChildWindow() override;
};

} // namespace vg
