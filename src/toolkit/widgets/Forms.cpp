// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"

#include "toolkit/widgets/Ansi.h"
#include "toolkit/widgets/Application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

TScreen* Screen = nullptr;

TForm::TForm()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    // Keys are answered before they reach the focused control, as a dialog would.
    QCoreApplication::instance()->installEventFilter(this);
}

TForm::~TForm()
{
    Application->FormDestroyed(this);
}

void TForm::SetCaption(const std::string& Caption)
{
    m_caption = Caption;
    setWindowTitle(ToQString(Caption));
}

void TForm::AfterConstruction()
{
    Dispatch([this] {
        if (OnCreate) {
            OnCreate(this);
        }
    });
}

void TForm::closeEvent(QCloseEvent* Event)
{
    if (Application->MainForm() == this) {
        Event->ignore();
        Application->Terminate();
    }
}

void TForm::ScaleBy(int M, int D)
{
    const int pixelsPerInch = Screen->PixelsPerInch();
    for (QObject* child : children()) {
        if (auto* control = dynamic_cast<TControl*>(child)) {
            control->ScaleBy(M, D, pixelsPerInch);
        }
    }
    SetClientWidth(ScaleValue(ClientWidth(), M, D));
    SetClientHeight(ScaleValue(ClientHeight(), M, D));
    setFont(ScaleFont(font(), M, D, pixelsPerInch));
}

std::vector<TButton*> TForm::Buttons() const
{
    std::vector<TButton*> buttons;
    for (QObject* child : children()) {
        if (auto* button = dynamic_cast<TButton*>(child)) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

TButton* TForm::FocusedButton() const
{
    auto* button = dynamic_cast<TButton*>(focusWidget());
    return button && button->hasFocus() ? button : nullptr;
}

bool TForm::DialogKey(const QKeyEvent& Key)
{
    const Qt::KeyboardModifiers modifiers = Key.modifiers();
    switch (Key.key()) {
    case Qt::Key_Escape:
        return CancelKey(modifiers);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return PressFocusedKey(modifiers);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab and Shift+Tab are Qt's own focus chain; Ctrl+Tab does nothing.
        return modifiers & Qt::ControlModifier;
    case Qt::Key_Space:
        // Alt+Space belongs to the window manager's menu; the button would take it as a press.
        return modifiers & Qt::AltModifier;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return MoveFocusKey(false, modifiers);
    case Qt::Key_Right:
    case Qt::Key_Down:
        return MoveFocusKey(true, modifiers);
    default:
        return MnemonicKey(Key.key(), modifiers);
    }
}

namespace {

bool Plain(Qt::KeyboardModifiers Modifiers)
{
    return !(Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

bool TForm::CancelKey(Qt::KeyboardModifiers Modifiers)
{
    if (!Plain(Modifiers)) {
        return false;
    }
    for (TButton* button : Buttons()) {
        if (button->Cancel() && button->Usable()) {
            button->Click();
            break;
        }
    }
    return true;
}

bool TForm::PressFocusedKey(Qt::KeyboardModifiers Modifiers)
{
    if (TButton* focused = FocusedButton(); focused && Plain(Modifiers)) {
        focused->Click();
    }
    return true;
}

bool TForm::MoveFocusKey(bool Forward, Qt::KeyboardModifiers Modifiers)
{
    TButton* focused = FocusedButton();
    if (!focused || (Modifiers & Qt::AltModifier)) {
        return true;
    }
    const std::vector<TButton*> buttons = Buttons();
    const auto count = static_cast<std::ptrdiff_t>(buttons.size());
    const auto at = std::find(buttons.begin(), buttons.end(), focused) - buttons.begin();
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        TButton* next = buttons[static_cast<std::size_t>((at + (Forward ? step : count - step)) % count)];
        if (next->Usable()) {
            next->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    return true;
}

bool TForm::MnemonicKey(int Key, Qt::KeyboardModifiers Modifiers)
{
    if (Key < Qt::Key_A || Key > Qt::Key_Z || (Modifiers & Qt::ControlModifier)) {
        return false;
    }
    const char letter = static_cast<char>('A' + (Key - Qt::Key_A));
    for (TButton* button : Buttons()) {
        if (button->Mnemonic() == letter && button->Usable()) {
            button->Click();
            return true;
        }
    }
    // A plain letter that presses nothing is still the window's; an Alt+letter goes on to the system.
    return !(Modifiers & Qt::AltModifier);
}

bool TForm::eventFilter(QObject* Watched, QEvent* Event)
{
    const auto type = Event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(Watched);
    if (!widget || widget->window() != this || !isActiveWindow()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(Event);
    if (type == QEvent::ShortcutOverride) {
        // Keeps Qt's own mnemonic shortcuts, which would move the focus, from seeing the key.
        Event->accept();
        return true;
    }
    return DialogKey(*key);
}

void TForm::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && (!focusWidget() || focusWidget() == this)) {
        for (TButton* button : Buttons()) {
            if (button->TabStop() && button->Usable()) {
                button->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
        }
    }
}

// With no screen yet (a Wayland compositor may announce it late) or one that reports nonsense,
// the window keeps the size and pixels per inch it was designed for.
int TScreen::Width() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 0;
    return width > 0 ? width : DesignedWidth;
}

int TScreen::PixelsPerInch() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int pixelsPerInch = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 0;
    return pixelsPerInch > 0 ? pixelsPerInch : DesignedPixelsPerInch;
}
