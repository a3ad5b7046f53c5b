// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"

#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/qt/Announcer.h"
#include "toolkit/widgets/qt/Ansi.h"
#include "toolkit/widgets/qt/Qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

TShiftState ShiftOf(const QKeyEvent& Key)
{
    const Qt::KeyboardModifiers modifiers = Key.modifiers();
    // Shift+Tab arrives as Backtab, with or without the modifier it came from.
    return {(modifiers & Qt::ShiftModifier) || Key.key() == Qt::Key_Backtab, bool(modifiers & Qt::ControlModifier),
            bool(modifiers & Qt::AltModifier)};
}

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

    void SetClientSize(int Width, int Height) override { setFixedSize(Width, Height); }
    void SetCaption(const std::string& Caption) override { setWindowTitle(ToQString(Caption)); }
    void SetFont(const TFont& Font) override { setFont(ToQFont(Font)); }
    void Show() override { show(); }
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    void Announce(const std::string& Text) override { m_announcer.Announce(Text); }

protected:
    void closeEvent(QCloseEvent* Event) override
    {
        Event->ignore();
        m_form.Close();
    }

    void changeEvent(QEvent* Event) override
    {
        QWidget::changeEvent(Event);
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

bool TQtForm::eventFilter(QObject* Watched, QEvent* Event)
{
    const auto type = Event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(Watched);
    if (!widget || widget->window() != this || !isActiveWindow()) {
        return false;
    }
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
    return pressed != TKey::None && m_form.KeyDown(pressed, shift);
}

} // namespace

namespace {

// The keys the window answers, as Qt names them; Enter and Backtab only arrive.
constexpr std::pair<int, TKey> Keys[] = {
    {Qt::Key_Escape, TKey::Escape}, {Qt::Key_Return, TKey::Return}, {Qt::Key_Enter, TKey::Return},
    {Qt::Key_Tab, TKey::Tab},       {Qt::Key_Backtab, TKey::Tab},   {Qt::Key_Space, TKey::Space},
    {Qt::Key_Left, TKey::Left},     {Qt::Key_Up, TKey::Up},         {Qt::Key_Right, TKey::Right},
    {Qt::Key_Down, TKey::Down},
};

} // namespace

namespace {

// The letter keys' places, by the numbers X and Wayland give keys (XKB's, the kernel's code plus 8),
// each row named as a US keyboard prints it.
struct TLetterRow {
    quint32 First;
    std::string_view Letters;
};
constexpr TLetterRow LetterRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

TKey KeyAtPlace(quint32 ScanCode)
{
    for (const TLetterRow& row : LetterRows) {
        if (ScanCode >= row.First && ScanCode < row.First + row.Letters.size()) {
            return LetterKey(row.Letters[ScanCode - row.First]);
        }
    }
    return TKey::None;
}

} // namespace

TKey KeyOf(int Key)
{
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z) {
        return LetterKey(static_cast<char>('A' + (Key - Qt::Key_A)));
    }
    const auto* found = std::find_if(std::begin(Keys), std::end(Keys), [Key](const auto& k) { return k.first == Key; });
    return found == std::end(Keys) ? TKey::None : found->second;
}

// A layout that prints Latin letters keeps them (AZERTY's A is A); on any other key a letter key
// stands for the letter at its place on a US keyboard, as Windows' virtual keys and the browsers'
// key codes give it: a Russian or Greek layout, or a second layout switched to, guesses by place.
TKey KeyOf(const QKeyEvent& Key)
{
    const TKey named = KeyOf(Key.key());
    return named != TKey::None ? named : KeyAtPlace(Key.nativeScanCode());
}

int QtKeyOf(TKey Key)
{
    if (Key >= TKey::A && Key <= TKey::Z) {
        return Qt::Key_A + (static_cast<int>(Key) - static_cast<int>(TKey::A));
    }
    const auto* found =
        std::find_if(std::begin(Keys), std::end(Keys), [Key](const auto& k) { return k.second == Key; });
    return found == std::end(Keys) ? 0 : found->first;
}

QWidget& Widget(const TForm& Form)
{
    return dynamic_cast<QWidget&>(Form.Handle());
}

namespace WidgetSet {

std::unique_ptr<TFormHandle> CreateForm(TForm& Form)
{
    return std::make_unique<TQtForm>(Form);
}

} // namespace WidgetSet
