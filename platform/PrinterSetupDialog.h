// The printer set-up dialog "PrinterSetupB": the installed printers, the page set-up of the
// chosen one, and on OK the chosen printer becomes the printer object's current one.
#pragma once

#include "platform/Dialog.h"
#include "platform/Printer.h"

#include <optional>
#include <vector>

namespace vg {

class PrinterSetupDialog : public Dialog {
public:
    static constexpr int IdPrinters = 100;
    static constexpr int IdSetup = 101;

    PrinterSetupDialog(Window* owner, Printer& printer);

    // The text of a printer in the list: "NAME an PORT".
    static std::string EntryText(const PrinterEntry& entry);

protected:
    void SetupWindow() override;
    void OnCommand(int ctl, Notification code) override;
    bool CanClose() override;

private:
    struct PageChoice {
        std::string deviceName;
        double widthMm = 0, heightMm = 0;
        PageOrientation orientation = PageOrientation::Portrait;
    };
    void RunPageSetup();

    Printer& printer_;
    std::vector<PrinterEntry> entries_;
    std::optional<PageChoice> page_; // set by "&Setup" for the printer it was opened on
};

} // namespace vg
