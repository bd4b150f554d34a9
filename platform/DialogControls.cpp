// The control widgets of dialog templates: user actions become notifications.
#include "platform/DialogControls.h"

#include "platform/Beep.h"
#include "platform/PainterDeviceContext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStylePainter>

namespace vg {

// Widget handlers here compare a control's state before and after the Qt base class handles an
// event, and report the difference through DialogImpl::Notify under the control's number. The
// painting code looks up per-control callbacks and settings in DialogImpl::extras and hands the
// drawing to them through a PainterDeviceContext. DialogLoader puts these widgets in place while a
// template loads, and ControlWatcher adds focus notifications and custom painting from outside the
// widget. The hooked widgets report nothing until their dialog pointer is set.
std::vector<int> ListControl::SelectionNow() const
{
    std::vector<int> rows;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            rows.push_back(i);
    // The current row joins the list as a value no row index can have: no current row gives -999,
    // row 0 gives -1000, row 3 gives -1003. Two snapshots therefore differ even when only the
    // current row moved.
    rows.push_back(-1000 - currentRow());
    return rows;
}

void ListControl::mousePressEvent(QMouseEvent* event)
{
    bool onItem = itemAt(event->position().toPoint()) != nullptr;
    // Taken before the base class runs, because that call is what changes the selection.
    std::vector<int> before = SelectionNow();
    QListWidget::mousePressEvent(event);
    // A click on an item notifies even when the item was selected already.
    if (dialog && (onItem || SelectionNow() != before))
        dialog->Notify(ctl, Notification::SelChange);
}

void ListControl::mouseMoveEvent(QMouseEvent* event)
{
    std::vector<int> before = SelectionNow();
    QListWidget::mouseMoveEvent(event);
    if (dialog && SelectionNow() != before)
        dialog->Notify(ctl, Notification::SelChange);
}

void ListControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Hit-tested first, since the base class emits signals whose handlers may change the items
    // under the pointer.
    bool onItem = itemAt(event->position().toPoint()) != nullptr;
    QListWidget::mouseDoubleClickEvent(event);
    if (dialog && onItem)
        dialog->Notify(ctl, Notification::DoubleClick);
}

void ListControl::keyPressEvent(QKeyEvent* event)
{
    std::vector<int> before = SelectionNow();
    QListWidget::keyPressEvent(event);
    if (dialog && SelectionNow() != before)
        dialog->Notify(ctl, Notification::SelChange);
}

void ComboControl::showPopup()
{
    // Sent before the list opens, so items a handler changes during the call are in place when it
    // appears.
    if (dialog)
        dialog->Notify(ctl, Notification::DropDown);
    QComboBox::showPopup();
}

void ComboControl::paintEvent(QPaintEvent* event)
{
    if (!ownerDraw || !dialog) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // With text and icon emptied, the style supplies only the frame and arrow, and the field is
    // left to the draw callback. Without a callback the field stays empty.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    auto it = dialog->extras.find(ctl);
    if (it == dialog->extras.end() || !it->second.draw)
        return;
    painter.save();
    painter.setClipRect(field);
    {
        PainterDeviceContext dc(&painter);
        int index = currentIndex();
        // QRect::right() is the last pixel inside, while Rect ends just outside, hence the + 1: a
        // field at left 3 and 100 wide has right() 102 and becomes right 103. With no current item
        // the index is -1 and the data 0. The last flag is true here and false for rows drawn by
        // OwnerDrawDelegate.
        DrawItemInfo info{
            dc,    Rect{field.left(), field.top(), field.right() + 1, field.bottom() + 1},
            index, index >= 0 ? itemData(index, itemDataRole).toLongLong() : 0,
            false, hasFocus(),
            true};
        it->second.draw(info);
    }
    painter.restore();
}

void EditControl::keyPressEvent(QKeyEvent* event)
{
    QString before = text();
    QLineEdit::keyPressEvent(event);
    // A character that the length limit or the filter refused is answered with the beep.
    QString typed = event->text();
    // Arrow keys bring no text, Backspace brings a control character, and Ctrl or Alt combinations
    // are commands, so none of them beeps when the text stays the same.
    if (!isReadOnly() && !typed.isEmpty() && typed.at(0).isPrint() && text() == before &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        Beep();
}

// Judges the text after the edit has already happened: a refused text is replaced by lastText
// without a notification, an accepted one becomes the new lastText and is reported.
void MultiLineEditControl::TextChanged()
{
    QString now = toPlainText();
    if (!dialog)
        return;
    // A control without an entry gets a default one here, which means no length limit and no
    // filter.
    const auto& extra = dialog->extras[ctl];
    // With maxLength 5, a text of 5 is kept and one of 6 refused; 0 switches the limit off.
    bool tooLong = extra.maxLength > 0 && now.size() > extra.maxLength;
    bool refused = extra.filter && !extra.filter(FromQ(now));
    if (tooLong || refused) {
        // Keeps setPlainText from emitting textChanged while the old text is put back.
        QSignalBlocker block(this);
        int cursor = textCursor().position();
        setPlainText(lastText);
        QTextCursor c = textCursor();
        // setPlainText resets the cursor, so its position is restored within the shorter text: a
        // refused fourth character typed after "abc" leaves it at 4, which becomes 3.
        c.setPosition(std::min<int>(cursor, lastText.size()));
        setTextCursor(c);
        Beep();
        return;
    }
    // Stored before the notification, so a change made by the handler is measured against the text
    // just accepted.
    lastText = now;
    dialog->Notify(ctl, Notification::Change);
}

// The result is never Intermediate, so QLineEdit rejects an edit as soon as the filter does. A
// filter must therefore also take the partial texts typed on the way to a complete one.
QValidator::State FilterValidator::validate(QString& input, int&) const
{
    return accept_(FromQ(input)) ? Acceptable : Invalid;
}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // Looked up at each paint, so a callback registered after the delegate was created still takes
    // effect. Without one the row is left unpainted.
    auto it = impl_->extras.find(ctl_);
    if (it == impl_->extras.end() || !it->second.draw)
        return;
    QRect r = option.rect;
    painter->save();
    {
        PainterDeviceContext dc(painter);
        DrawItemInfo info{dc,
                          Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                          index.row(),
                          index.data(itemDataRole).toLongLong(),
                          bool(option.state & QStyle::State_Selected),
                          bool(option.state & QStyle::State_HasFocus),
                          false};
        it->second.draw(info);
    }
    painter->restore();
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    auto it = impl_->extras.find(ctl_);
    // The 16 applies only to a control with no entry; otherwise itemHeight is used as it stands.
    int height = it != impl_->extras.end() ? it->second.itemHeight : 16;
    return QSize(option.rect.width() > 0 ? option.rect.width() : 100, height);
}

// Lets the style draw the row with its text removed, which gives background and selection, then
// draws the tab-separated parts over it as columns.
void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    auto it = impl_->extras.find(ctl_);
    std::vector<int> stops = it != impl_->extras.end() ? it->second.tabStops : std::vector<int>{};
    QStringList parts = text.split(QLatin1Char('\t'));
    painter->save();
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
    QRect r = option.rect.adjusted(2, 0, 0, 0);
    int x = 0;
    // With stops 60 and 120, four parts start at 0, 60, 120 and 152. The first two cells end at
    // the next stop, and the last one reaches the row's right edge even if a stop lies before it.
    for (int k = 0; k < parts.size(); ++k) {
        // Parts past the last tab stop follow at steps of 32 pixels.
        if (k > 0)
            x = k - 1 < int(stops.size()) ? stops[k - 1] : x + 32;
        int right = k < int(stops.size()) ? stops[k] : r.width();
        // A stop at or left of the current position gives a cell of width 0 instead of a negative
        // one.
        QRect cell(r.left() + x, r.top(), std::max(0, right - x), r.height());
        if (k == parts.size() - 1)
            cell.setRight(r.right());
        painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[k]);
    }
    painter->restore();
}

QWidget* DialogLoader::createWidget(const QString& className, QWidget* parent, const QString& name)
{
    QWidget* widget = nullptr;
    // The first widget requested is the template's top level and becomes the DialogWindow whatever
    // its class name, so this test must precede the class comparisons.
    if (!topCreated_) {
        topCreated_ = true;
        widget = new DialogWindow(impl_, parent);
    } else if (className == QLatin1String("QListWidget")) {
        widget = new ListControl(parent);
    } else if (className == QLatin1String("QComboBox")) {
        widget = new ComboControl(parent);
    } else if (className == QLatin1String("QLineEdit")) {
        widget = new EditControl(parent);
    } else if (className == QLatin1String("QPlainTextEdit") ||
               className == QLatin1String("QTextEdit")) {
        widget = new MultiLineEditControl(parent);
    } else {
        return QUiLoader::createWidget(className, parent, name);
    }
    // QUiLoader names the widgets it creates itself; those created here need their name set by
    // hand.
    widget->setObjectName(name);
    return widget;
}

namespace {

// Leaves out focus moved by a plain setFocus() call, by window activation or by a popup, so those
// produce no SetFocus or KillFocus.
bool UserReason(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

// Returning false lets the widget handle the event as usual; true is returned only after the paint
// callback has drawn the control.
bool ControlWatcher::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        auto* e = static_cast<QFocusEvent*>(event);
        if (UserReason(e->reason())) {
            // ControlOf walks up the parents, so focus in an inner child counts for the numbered
            // control around it.
            int ctl = impl_->ControlOf(widget);
            if (ctl != 0)
                impl_->Notify(ctl, event->type() == QEvent::FocusIn ? Notification::SetFocus
                                                                    : Notification::KillFocus);
        }
        return false;
    }
    case QEvent::Paint: {
        int ctl = impl_->ControlOf(widget);
        auto it = impl_->extras.find(ctl);
        // An inner child resolves to the same number as its control, so the last test limits the
        // callback to the control's own widget.
        if (ctl == 0 || it == impl_->extras.end() || !it->second.paint ||
            impl_->Control(ctl) != widget)
            return false;
        QPainter painter(widget);
        PainterDeviceContext dc(&painter);
        it->second.paint(dc, Rect{0, 0, widget->width(), widget->height()});
        // Stops the widget's own paintEvent, which would draw over the callback's output.
        return true;
    }
    default:
        return false;
    }
}

} // namespace vg
