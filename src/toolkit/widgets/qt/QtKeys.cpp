// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/qt/QtKeys.h"

#include "toolkit/widgets/Forms.h"

#include <QKeyEvent>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

// The keys the window answers, as Qt names them; Enter and Backtab only arrive.
constexpr std::pair<int, TKey> Keys[] = {
    {Qt::Key_Escape, TKey::Escape}, {Qt::Key_Return, TKey::Return}, {Qt::Key_Enter, TKey::Return},
    {Qt::Key_Tab, TKey::Tab},       {Qt::Key_Backtab, TKey::Tab},   {Qt::Key_Space, TKey::Space},
    {Qt::Key_Left, TKey::Left},     {Qt::Key_Up, TKey::Up},         {Qt::Key_Right, TKey::Right},
    {Qt::Key_Down, TKey::Down},
};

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
