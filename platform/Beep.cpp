// The warning beep.
#include "platform/Beep.h"

#include "platform/TestState.h"

#include <QApplication>

namespace vg {

void Beep()
{
    // While a test session is current the beep is only counted, so nothing sounds.
    if (TestSession* session = TestSession::Current()) {
        ++session->Internal().beeps;
        return;
    }
    QApplication::beep();
}

} // namespace vg
