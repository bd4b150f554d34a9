// Platform-internal: the control widgets a dialog template is built with, and their delegates.
#pragma once

#include "platform/DialogImpl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QUiLoader>
#include <QValidator>

namespace vg {

// These classes tie Qt's widgets, delegates and template loader to a DialogImpl. The four control
// widgets inherit ControlHook, whose dialog pointer and number must be filled in after
// construction, while the delegates, the loader and the watcher receive their DialogImpl in the
// constructor. Nothing here owns that object, so it has to outlive their use of it.
class ListControl : public QListWidget, public ControlHook {
public:
    explicit ListControl(QWidget* parent) : QListWidget(parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<int> SelectionNow() const;
};

class ComboControl : public QComboBox, public ControlHook {
public:
    explicit ComboControl(QWidget* parent) : QComboBox(parent) {}
    // Takes effect only once the dialog pointer is set as well; until then the combo box paints
    // itself in the standard way.
    bool ownerDraw = false;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class EditControl : public QLineEdit, public ControlHook {
public:
    explicit EditControl(QWidget* parent) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class MultiLineEditControl : public QPlainTextEdit, public ControlHook {
public:
    explicit MultiLineEditControl(QWidget* parent) : QPlainTextEdit(parent) {}
    // The text a refused edit falls back to. Code that sets the text with signals blocked must
    // update this too, or the next refusal brings back an older text.
    QString lastText;
    void TextChanged();
};

// Accepts a change only when the dialog's filter takes the whole new text.
class FilterValidator : public QValidator {
public:
    FilterValidator(std::function<bool(const std::string&)> accept, QObject* parent)
        : QValidator(parent), accept_(std::move(accept))
    {
    }
    State validate(QString& input, int& pos) const override;

private:
    // Must hold a callable, since validate calls it without testing for an empty function.
    std::function<bool(const std::string&)> accept_;
};

// Derives from the abstract delegate, so no standard drawing happens: a row shows just what the
// control's draw callback paints.
class OwnerDrawDelegate : public QAbstractItemDelegate {
public:
    OwnerDrawDelegate(DialogImpl* impl, int ctl, QObject* parent)
        : QAbstractItemDelegate(parent), impl_(impl), ctl_(ctl)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    DialogImpl* impl_;
    // The key into DialogImpl::extras; the delegate keeps no copy of the callback or the item
    // height.
    int ctl_;
};

// Keeps the styled base class so that initStyleOption can supply text, palette and state for the
// row.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(DialogImpl* impl, int ctl, QObject* parent)
        : QStyledItemDelegate(parent), impl_(impl), ctl_(ctl)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    DialogImpl* impl_;
    int ctl_;
};

// Creates the dialog's own window and control classes in place of the standard ones.
class DialogLoader : public QUiLoader {
public:
    explicit DialogLoader(DialogImpl* impl) : impl_(impl) {}
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override;

private:
    DialogImpl* impl_;
    // Set by the first createWidget call and never reset, so each template needs a new loader.
    bool topCreated_ = false;
};

// Watches focus changes made by the user and paints program-drawn controls.
class ControlWatcher : public QObject {
public:
    ControlWatcher(DialogImpl* impl, QObject* parent) : QObject(parent), impl_(impl) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogImpl* impl_;
};

// The role under which items carry their number for the draw callbacks; an item without data reads
// as 0.
constexpr int itemDataRole = Qt::UserRole;

} // namespace vg
