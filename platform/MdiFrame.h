// The main frame: a window with a menu bar built from a menu resource, accelerators, panes
// along its top and bottom edges, and an MDI client that holds the MDI children.
#pragma once

#include "platform/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vg {

class MdiChild;

class MdiFrame : public Window {
public:
    // Builds the menu bar from the menu resource and binds the accelerator table. A missing
    // resource leaves the frame without a menu bar or without keys (and says so on stderr).
    MdiFrame(const std::string& title, const std::string& menuResource,
             const std::string& acceleratorResource);
    ~MdiFrame() override;

    // Sizes the frame and centres it on the screen.
    void CenterOnScreen(int width, int height);

    // Panes along the edges (button bar, status line); the frame does not own them.
    void SetTopPane(ChildWindow& pane, int height);
    void SetBottomPane(ChildWindow& pane, int height);

    // Commands. Every menu item and accelerator runs Command(id), which offers the command to
    // the active MDI child first (MdiChild::OnCommand) and then to OnCommand. Command() itself
    // runs whatever the state of the menu item, as an internal call does.
    void Command(int id);
    void EnableCommand(int id, bool on); // greys or enables the menu item; tells the listener
    void CheckCommand(int id, bool on);
    bool IsCommandEnabled(int id) const; // false for a number the menu does not hold
    bool IsCommandChecked(int id) const;
    bool HasCommand(int id) const;
    std::vector<int> CommandIds() const;
    std::string CommandText(int id) const; // the menu text as in the resource
    // Called by EnableCommand with the same number and state (the button bar follows it).
    void SetCommandStateListener(std::function<void(int id, bool on)> listener);
    // The command that the keys produce through the accelerator table, 0 if none.
    int AcceleratorCommand(const std::string& keys) const;

    // Children. The frame owns them; a child closed by the user or by CloseChildren is
    // destroyed by the frame once its window has gone (soon after, not at once).
    MdiChild& AddChild(std::unique_ptr<MdiChild> child);
    MdiChild* ActiveChild() const;
    std::vector<MdiChild*> Children() const;
    // Asks every child's CanClose and closes those that agree; false when one refused.
    bool CloseChildren();

protected:
    // The frame's own commands (those the active child did not take).
    virtual void OnCommand(int id) {}
    // A menu item is highlighted: its command number; 1000 + position for a pop-up of the menu
    // bar; 0 when the menu closes. Nested pop-ups give nothing.
    virtual void OnMenuHighlight(int hint) {}
    // Asked before the frame closes (Exit, the close box); the default asks the children.
    bool CanClose() override;

private:
    friend struct MdiFrameImpl;
    friend class MdiChild;
    void ChildClosed(MdiChild& child);
    std::vector<std::unique_ptr<MdiChild>> children_;
    std::function<void(int, bool)> stateListener_;
};

} // namespace vg
