// The clipboard's text.
#include "platform/Clipboard.h"

#include "platform/WindowImpl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vg {

bool Clipboard::HasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Qt may hand back no data object at all, which counts as no text. The object belongs to the
    // clipboard and is not deleted here.
    return data && data->hasText();
}

std::string Clipboard::GetText()
{
    return FromQ(QGuiApplication::clipboard()->text());
}

void Clipboard::SetText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(ToQ(text));
}

} // namespace vg
