// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"

#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/qt/Announcer.h"
#include "toolkit/widgets/qt/Ansi.h"
#include "toolkit/widgets/qt/QtControls.h"
#include "toolkit/widgets/qt/QtKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Fills TShiftState by position: Shift, then Ctrl, then Alt. A Backtab event with no modifiers
// still gives Shift as true, which is needed because KeyOf turns Backtab into plain Tab and the
// direction would otherwise be lost.
TShiftState ShiftOf(const QKeyEvent& Key)
{
    const Qt::KeyboardModifiers modifiers = Key.modifiers();
    // Shift+Tab arrives as Backtab, with or without the modifier it came from.
    return {(modifiers & Qt::ShiftModifier) || Key.key() == Qt::Key_Backtab, bool(modifiers & Qt::ControlModifier),
            bool(modifiers & Qt::AltModifier)};
}

// Passes what Qt reports (closing, activation, focus, keys) to the form, and the form's settings
// to Qt. It keeps only a reference, so the form must outlive it.
class TQtForm : public QWidget, public WidgetSet::TFormHandle {
public:
    explicit TQtForm(TForm& Form)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
          m_form(Form)
    {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Button));
        setPalette(colours);
        setAutoFillBackground(true);
        // Keys are answered before they reach the focused control, as a dialog would.
        QCoreApplication::instance()->installEventFilter(this);
    }

    // A fixed size sets minimum and maximum alike, so the user cannot drag the window larger or
    // smaller.
    void SetClientSize(int Width, int Height) override { setFixedSize(Width, Height); }
    void SetCaption(const std::string& Caption) override { setWindowTitle(ToQString(Caption)); }
    void SetFont(const TFont& Font) override { setFont(ToQFont(Font)); }
    void Show() override { show(); }
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    void Announce(const std::string& Text) override { m_announcer.Announce(Text); }

protected:
    void closeEvent(QCloseEvent* Event) override
    {
        // Ignoring the event keeps Qt from closing the window by itself; whether it goes is up to
        // the form.
        Event->ignore();
        m_form.Close();
    }

    void changeEvent(QEvent* Event) override
    {
        QWidget::changeEvent(Event);
        // Qt sends ActivationChange when the window loses activation as well as when it gains it;
        // only the gain is passed on.
        if (Event->type() == QEvent::ActivationChange && isActiveWindow()) {
            m_form.Activated();
        }
    }

    void focusInEvent(QFocusEvent* Event) override
    {
        QWidget::focusInEvent(Event);
        m_form.FocusChanged(nullptr);
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TForm& m_form;
    TAnnouncer m_announcer{this};
};

// Installed on the application, so it sees the events of all its objects, not just this window's.
// Returning true ends an event here; false lets it go on to its receiver.
bool TQtForm::eventFilter(QObject* Watched, QEvent* Event)
{
    const auto type = Event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return false;
    }
    // Keys meant for another window, such as a message box, must pass untouched.
    auto* widget = qobject_cast<QWidget*>(Watched);
    if (!widget || widget->window() != this || !isActiveWindow()) {
        return false;
    }
    // Qt asks with ShortcutOverride before it tries shortcuts. Accepting it makes the same key
    // come back as a KeyPress, which is handled below.
    if (type == QEvent::ShortcutOverride) {
        // Keeps Qt's own mnemonic shortcuts, which would move the focus, from seeing the key.
        Event->accept();
        return true;
    }
    const auto& key = *static_cast<QKeyEvent*>(Event);
    const TKey pressed = KeyOf(key);
    const TShiftState shift = ShiftOf(key);
    // Alt+Space belongs to the window manager's menu; Qt's buttons would take it for a press.
    if (pressed == TKey::Space && shift.Alt) {
        return true;
    }
    // A key KeyOf does not know goes to the focused widget without the form being asked.
    return pressed != TKey::None && m_form.KeyDown(pressed, shift);
}

} // namespace

namespace WidgetSet {

std::unique_ptr<TFormHandle> CreateForm(TForm& Form)
{
    return std::make_unique<TQtForm>(Form);
}

} // namespace WidgetSet
