// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"

#include "toolkit/widgets/WidgetSet.h"

#include <algorithm>
#include <cstddef>

// The keys a window answers itself, as a dialog does, the same on every platform.

bool TForm::KeyDown(TKey Key, TShiftState Shift)
{
    switch (Key) {
    case TKey::Escape:
        return CancelKey(Shift);
    case TKey::Return:
        return PressFocusedKey(Shift);
    case TKey::Tab:
        return TabKey(Shift);
    case TKey::Left:
    case TKey::Up:
        return ArrowKey(false, Shift);
    case TKey::Right:
    case TKey::Down:
        return ArrowKey(true, Shift);
    default:
        return MnemonicKey(Key, Shift);
    }
}

namespace {

bool Plain(TShiftState Shift)
{
    return !Shift.Shift && !Shift.Ctrl && !Shift.Alt;
}

// The usable button Steps places on from From, wrapping around; with no From, counting from
// before the first. Null if none is usable.
TButton* NextUsable(const std::vector<TButton*>& Buttons, TButton* From, bool Forward)
{
    const auto count = static_cast<std::ptrdiff_t>(Buttons.size());
    const auto found = std::find(Buttons.begin(), Buttons.end(), From) - Buttons.begin();
    const std::ptrdiff_t at = found < count ? found : (Forward ? -1 : count);
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t place = ((at + (Forward ? step : -step)) % count + count) % count;
        if (Buttons[static_cast<std::size_t>(place)]->Usable()) {
            return Buttons[static_cast<std::size_t>(place)];
        }
    }
    return nullptr;
}

} // namespace

// Esc presses the Cancel button, only without Shift, Ctrl and Alt.
bool TForm::CancelKey(TShiftState Shift)
{
    if (!Plain(Shift)) {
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

// Enter presses the focused button, only without Shift, Ctrl and Alt; with none focused, nothing:
// no button is the default one.
bool TForm::PressFocusedKey(TShiftState Shift)
{
    if (auto* focused = dynamic_cast<TButton*>(m_activeControl); focused && Plain(Shift)) {
        focused->Click();
    }
    return true;
}

// Tab and Shift+Tab walk the buttons that Tab stops at, in their tab order; Ctrl+Tab does nothing.
// Where the platform lets Tab leave the window, the walk does not wrap: past either end the key is
// not the window's, and the focus goes on to what surrounds it.
bool TForm::TabKey(TShiftState Shift)
{
    if (Shift.Alt) {
        return false;
    }
    if (!Shift.Ctrl) {
        const std::vector<TButton*> stops = TabStops();
        auto* focused = dynamic_cast<TButton*>(m_activeControl);
        TButton* next = NextUsable(stops, focused, !Shift.Shift);
        const auto place = [&stops](const TButton* button) { return std::find(stops.begin(), stops.end(), button); };
        const bool wraps = next && place(focused) != stops.end() &&
                           (Shift.Shift ? place(next) >= place(focused) : place(next) <= place(focused));
        if (wraps && WidgetSet::TabLeavesWindow()) {
            return false;
        }
        if (next) {
            next->SetFocus();
        }
    }
    return true;
}

// The arrows walk every usable button in the order they were made, wrapping at both ends; not with
// Alt, and not while no button has the focus.
bool TForm::ArrowKey(bool Forward, TShiftState Shift)
{
    auto* focused = dynamic_cast<TButton*>(m_activeControl);
    if (focused && !Shift.Alt) {
        if (TButton* next = NextUsable(Buttons(), focused, Forward)) {
            next->SetFocus();
        }
    }
    return true;
}

// A letter in either case, with or without Alt but not with Ctrl, presses the usable button whose
// mnemonic it is, without moving the focus. A plain letter that presses nothing is still the
// window's; an Alt+letter goes on to the system.
bool TForm::MnemonicKey(TKey Key, TShiftState Shift)
{
    if (Key < TKey::A || Key > TKey::Z || Shift.Ctrl) {
        return false;
    }
    const auto letter = static_cast<char>(Key);
    for (TButton* button : Buttons()) {
        if (button->Mnemonic() == letter && button->Usable()) {
            button->Click();
            return true;
        }
    }
    return !Shift.Alt;
}
