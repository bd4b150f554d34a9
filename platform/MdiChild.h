// An MDI child window of the frame: paints itself through a device context, scrolls
// vertically in units, gets the mouse for its pop-up menu, and is asked before it closes.
#pragma once

#include "platform/Window.h"

#include <string>

namespace vg {

class MdiFrame;
class Menu;

class MdiChild : public Window {
public:
    MdiChild(MdiFrame& frame, const std::string& title);
    ~MdiChild() override;

    MdiFrame& Frame() const { return frame_; }
    void ShowMaximized();
    bool IsMaximized() const;

    // Scroller: a unit in pixels and a range in units for each direction; a range of 0 shows no
    // scroll bar. Painting is in scrolled coordinates; mouse coordinates are client ones.
    void SetScroller(int unitX, int unitY, int rangeX, int rangeY);
    int ScrollPosX() const; // in units
    int ScrollPosY() const;
    void ScrollTo(int x, int y);

    // Shows the pop-up at (x, y) in client coordinates and runs the chosen command through
    // the frame's Command() (so it reaches this child first). Returns the command, 0 if none.
    int TrackPopupMenu(const Menu& menu, int x, int y);

    // Commands reach the active child first; true means the child has handled it.
    virtual bool OnCommand(int id) { return false; }

private:
    friend class MdiFrame;
    friend struct MdiFrameImpl;
    friend class ChildView;
    MdiFrame& frame_;
    int unitX_ = 0, unitY_ = 0, rangeX_ = 0, rangeY_ = 0;
};

} // namespace vg
