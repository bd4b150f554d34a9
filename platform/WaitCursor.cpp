// The wait cursor while an object lives.
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace vg {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace vg
