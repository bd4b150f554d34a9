// Platform-internal: the state behind a Dialog (its QDialog, the control table, the hooks).
#pragma once

#include "platform/Dialog.h"
#include "platform/WindowImpl.h"

#include <QDialog>

#include <functional>
#include <map>
#include <vector>

namespace vg {

struct DialogImpl;

// Mixed into the control widgets the dialog creates, so that their user events reach it.
struct ControlHook {
    DialogImpl* dialog = nullptr;
    int ctl = 0;
};

class DialogWindow : public QDialog {
public:
    DialogWindow(DialogImpl* impl, QWidget* parent);
    void Detach() { impl_ = nullptr; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    DialogImpl* impl_;
};

struct DialogImpl : WindowImpl {
    DialogImpl(Dialog& d, std::string name)
        : WindowImpl(d), dialog(d), resourceName(std::move(name))
    {
    }
    ~DialogImpl() override;

    struct Extra {
        std::function<bool(const std::string&)> filter;
        int maxLength = 0; // multi-line edits
        int itemHeight = 0;
        std::function<void(const DrawItemInfo&)> draw;
        std::vector<int> tabStops;
        std::function<void(DeviceContext&, const Rect&)> paint;
    };

    Dialog& dialog;
    std::string resourceName;
    bool loaded = false;
    std::map<int, QPointer<QWidget>> controls;
    std::map<int, Extra> extras;
    int result = 0;
    bool open = false;
    bool ended = false;
    int quiet = 0; // > 0 while code changes what the user sees (focus moves it makes)
    int helpContext = 0;
    std::string helpFile = "vgnr.hlp";

    QWidget* Control(int ctl) const;
    int ControlOf(QWidget* widget) const; // walks up to the numbered control, 0 if none
    void Load(QWidget* parent);
    void Resolve();

    // A user action on a control.
    void Notify(int ctl, Notification code);
    void Button(int ctl);
    void Cancel();
    void End(int value);
    bool RequestClose() override;

    void Begin();        // result cleared, SetupWindow run
    void OpenModeless(); // Begin and show without a modal loop
    int RunScripted();   // Execute under a test session
};

} // namespace vg
