// MDI children: a sub-window holding a scrolled, self-painting view.
#include "platform/MdiChild.h"

#include "platform/MdiFrameImpl.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollBar>

namespace vg {

// Connects an MDI child object to the Qt widgets that show it. The constructor builds a sub-window
// around a scroll view whose viewport is the painting surface. Paint and mouse events reach the
// viewport and go on to the child through HandleSurfaceEvent. Scroll positions live in the Qt
// scroll bars, counted in units, and become pixels only for painting. Closing asks the child
// first, then notifies it and hands it to the frame. The widgets hold raw back pointers, which
// ~MdiChildImpl clears through Detach.
bool ChildView::viewportEvent(QEvent* event)
{
    if (impl_ && child_) {
        // Position times unit, negated: at position 3 with a unit of 20 pixels the origin moves to
        // -60, so the drawing slides up or left.
        int ox = -child_->ScrollPosX() * child_->unitX_;
        int oy = -child_->ScrollPosY() * child_->unitY_;
        if (event->type() == QEvent::Paint) {
            impl_->HandleSurfaceEvent(viewport(), event, ox, oy);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonRelease ||
            event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove) {
            impl_->HandleSurfaceEvent(viewport(), event);
            return true;
        }
        // Unlike painting and the mouse, a resize also goes on to the base class, which has its
        // own work to do for it.
        if (event->type() == QEvent::Resize)
            impl_->HandleSurfaceEvent(viewport(), event);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ChildView::scrollContentsBy(int, int)
{
    // No pixels are shifted; the whole viewport is repainted, and the paint event reads the new
    // offset.
    viewport()->update();
}

void ChildView::keyPressEvent(QKeyEvent* event)
{
    // Keys go to the frame only through its accelerators; the window itself takes none.
    event->accept();
}

void ChildSubWindow::closeEvent(QCloseEvent* event)
{
    if (!impl_ || !child_) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    if (!impl_->closeApproved && !impl_->CallCanClose()) {
        event->ignore();
        return;
    }
    // The base class can still refuse, so the child is told of its destruction only after the
    // event stays accepted. ChildGone comes last because it gives the child up for deletion.
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    impl_->CallDestroy();
    MdiFrameImpl::Of(child_->Frame()).ChildGone(*child_);
}

MdiChildImpl::~MdiChildImpl()
{
    if (auto* sub = dynamic_cast<ChildSubWindow*>(widget.data()))
        sub->Detach();
    if (view)
        view->Detach();
}

MdiChild::MdiChild(MdiFrame& frame, const std::string& title) : frame_(frame)
{
    auto impl = std::make_unique<MdiChildImpl>(*this);
    MdiChildImpl* d = impl.get();
    // Moving the unique_ptr leaves the object where it is, so d stays valid for the widgets below.
    impl_ = std::move(impl);
    auto* sub = new ChildSubWindow(d, this);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* view = new ChildView(d, this);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->viewport()->setAutoFillBackground(true);
    view->viewport()->setBackgroundRole(QPalette::Base);
    view->setFocusPolicy(Qt::StrongFocus);
    sub->setWidget(view);
    sub->setWindowTitle(ToQ(title));
    sub->resize(400, 300);
    d->widget = sub;
    d->surface = view->viewport();
    d->view = view;
}

MdiChild::~MdiChild() = default;

void MdiChild::ShowMaximized()
{
    auto& d = static_cast<MdiChildImpl&>(*impl_);
    // Before AddChild only the wish is kept; AddChild reads it when it first shows the window.
    d.wantMaximized = true;
    if (d.added && d.widget)
        d.widget->showMaximized();
}

bool MdiChild::IsMaximized() const
{
    auto& d = static_cast<MdiChildImpl&>(*impl_);
    return d.widget ? d.widget->isMaximized() : d.wantMaximized;
}

void MdiChild::SetScroller(int unitX, int unitY, int rangeX, int rangeY)
{
    unitX_ = unitX;
    unitY_ = unitY;
    rangeX_ = rangeX;
    rangeY_ = rangeY;
    auto& d = static_cast<MdiChildImpl&>(*impl_);
    if (!d.view)
        return;
    QScrollBar* h = d.view->horizontalScrollBar();
    QScrollBar* v = d.view->verticalScrollBar();
    h->setRange(0, rangeX > 0 ? rangeX : 0);
    v->setRange(0, rangeY > 0 ? rangeY : 0);
    h->setSingleStep(1);
    v->setSingleStep(1);
    // A page is the number of whole units that fit: 300 pixels at a unit of 16 give 18. It is at
    // least 1, and a unit of 0 is never divided by.
    h->setPageStep(unitX > 0 ? std::max(1, d.view->viewport()->width() / unitX) : 1);
    v->setPageStep(unitY > 0 ? std::max(1, d.view->viewport()->height() / unitY) : 1);
    d.view->setHorizontalScrollBarPolicy(rangeX > 0 ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
    d.view->setVerticalScrollBarPolicy(rangeY > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    d.view->viewport()->update();
}

int MdiChild::ScrollPosX() const
{
    auto& d = static_cast<MdiChildImpl&>(*impl_);
    return d.view && rangeX_ > 0 ? d.view->horizontalScrollBar()->value() : 0;
}

int MdiChild::ScrollPosY() const
{
    auto& d = static_cast<MdiChildImpl&>(*impl_);
    return d.view && rangeY_ > 0 ? d.view->verticalScrollBar()->value() : 0;
}

void MdiChild::ScrollTo(int x, int y)
{
    auto& d = static_cast<MdiChildImpl&>(*impl_);
    if (!d.view)
        return;
    // Qt clamps the value to the bar's range: with a range of 50, a request for 80 lands on 50.
    d.view->horizontalScrollBar()->setValue(x);
    d.view->verticalScrollBar()->setValue(y);
    d.view->viewport()->update();
}

int MdiChild::TrackPopupMenu(const Menu& menu, int x, int y)
{
    int id = vg::TrackPopupMenu(menu, *this, x, y);
    if (id != 0)
        frame_.Command(id);
    return id;
}

} // namespace vg
