// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/web/Web.h"

#include <array>
#include <utility>

namespace {

// The keys the window answers that are not letters, as the page names them; the test driver
// presses them by the same names.
constexpr std::array<std::pair<TKey, Web::TKeyName>, 8> Named = {{
    {TKey::Tab, {"Tab", "Tab"}},
    {TKey::Return, {"Enter", "Enter"}},
    {TKey::Escape, {"Escape", "Escape"}},
    {TKey::Space, {" ", "Space"}},
    {TKey::Left, {"ArrowLeft", "ArrowLeft"}},
    {TKey::Up, {"ArrowUp", "ArrowUp"}},
    {TKey::Right, {"ArrowRight", "ArrowRight"}},
    {TKey::Down, {"ArrowDown", "ArrowDown"}},
}};

bool IsLatinLetter(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

char Capital(char Letter)
{
    return Letter >= 'a' ? static_cast<char>(Letter - 'a' + 'A') : Letter;
}

} // namespace

namespace Web {

TKey KeyOf(std::string_view Name, std::string_view Code)
{
    for (const auto& [key, name] : Named) {
        if (Name == name.Name) {
            return key;
        }
    }
    if (Name.size() == 1 && IsLatinLetter(Name[0])) {
        return LetterKey(Capital(Name[0]));
    }
    // The key's place, where its character is some other script's or an accented letter.
    if (Code.size() == 4 && Code.substr(0, 3) == "Key" && Code[3] >= 'A' && Code[3] <= 'Z') {
        return LetterKey(Code[3]);
    }
    return TKey::None;
}

TKeyName NameOf(TKey Key)
{
    for (const auto& [key, name] : Named) {
        if (key == Key) {
            return name;
        }
    }
    return {"", ""};
}

} // namespace Web
