// The printer set-up dialog; "&Setup" opens Qt's page set-up on a printer of the chosen kind.
#include "platform/PrinterSetupDialog.h"
#include "platform/TestHooks.h"
#include "platform/WindowImpl.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace vg {

PrinterSetupDialog::PrinterSetupDialog(Window* owner, Printer& printer)
    : Dialog(owner, "PrinterSetupB"), printer_(printer)
{
}

std::string PrinterSetupDialog::EntryText(const PrinterEntry& entry)
{
    return entry.port.empty() ? entry.deviceName : entry.deviceName + " an " + entry.port;
}

void PrinterSetupDialog::SetupWindow()
{
    entries_ = Printer::InstalledPrinters();
    ClearItems(IdPrinters);
    int current = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        AddItem(IdPrinters, EntryText(entries_[i]));
        if (entries_[i].deviceName == printer_.DeviceName())
            current = static_cast<int>(i);
    }
    SetSelectedIndex(IdPrinters, current);
}

void PrinterSetupDialog::OnCommand(int ctl, Notification code)
{
    if (ctl == IdSetup && code == Notification::Clicked)
        RunPageSetup();
}

void PrinterSetupDialog::RunPageSetup()
{
    const int index = SelectedIndex(IdPrinters);
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    const PrinterEntry& entry = entries_[index];

    // Start from what the page set-up of that printer is now: the current printer's own, one
    // chosen here before, or the printer's default.
    PageChoice start{entry.deviceName, printer_.PaperWidthMm(), printer_.PaperHeightMm(),
                     printer_.Orientation()};
    if (page_ && page_->deviceName == entry.deviceName) {
        start = *page_;
    } else if (entry.deviceName != printer_.DeviceName()) {
        Printer other;
        if (other.SelectPrinter(entry.deviceName))
            start = PageChoice{entry.deviceName, other.PaperWidthMm(), other.PaperHeightMm(),
                               other.Orientation()};
    }
    // A modal page set-up cannot be answered by a test script.
    if (TestSession::Current() != nullptr)
        return;

    QPrinter qprinter(QPrinter::HighResolution);
    if (entry.isPdfFile)
        qprinter.setOutputFormat(QPrinter::PdfFormat);
    else
        qprinter.setPrinterName(QString::fromStdString(entry.deviceName));
    // Jobs use the whole sheet (the label layout has margins of its own), so the page set-up
    // starts without margins.
    qprinter.setFullPage(true);
    QPageSize paper(QSizeF(start.widthMm, start.heightMm), QPageSize::Millimeter, QString(),
                    QPageSize::FuzzyMatch);
    // Sizes have several names (Letter is also ANSI A): take the one the queue lists, or the
    // page set-up shows another paper.
    if (!entry.isPdfFile) {
        const QPrinterInfo info =
            QPrinterInfo::printerInfo(QString::fromStdString(entry.deviceName));
        for (const QPageSize& offered : info.supportedPageSizes()) {
            const QSizeF mm = offered.size(QPageSize::Millimeter);
            if (std::abs(mm.width() - start.widthMm) < 0.5 &&
                std::abs(mm.height() - start.heightMm) < 0.5) {
                paper = offered;
                break;
            }
        }
    }
    qprinter.setPageSize(paper);
    qprinter.setPageOrientation(start.orientation == PageOrientation::Landscape
                                    ? QPageLayout::Landscape
                                    : QPageLayout::Portrait);
    qprinter.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPageSetupDialog setup(&qprinter, Impl().widget);
    if (setup.exec() != QDialog::Accepted)
        return;
    const QPageLayout chosen = qprinter.pageLayout();
    const QSizeF mm = chosen.pageSize().size(QPageSize::Millimeter);
    page_ = PageChoice{entry.deviceName, mm.width(), mm.height(),
                       chosen.orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                      : PageOrientation::Portrait};
}

bool PrinterSetupDialog::CanClose()
{
    const int index = SelectedIndex(IdPrinters);
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return true;
    const std::string& name = entries_[index].deviceName;
    // Choosing the printer that is current already keeps its page set-up.
    if (name != printer_.DeviceName() && !printer_.SelectPrinter(name))
        return true;
    if (page_ && page_->deviceName == name) {
        printer_.SetPaperSizeMm(page_->widthMm, page_->heightMm);
        printer_.SetOrientation(page_->orientation);
    }
    return true;
}

} // namespace vg
