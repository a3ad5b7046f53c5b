// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Lists the windows a player would see of the game, as any Windows tool reads them: each top-level
// window of the game's kinds (its application window, its forms, message boxes) and the controls in
// it, one JSON object a line, texts in UTF-8. The end-to-end tests run it beside the game.

#include "WindowText.h"

#include <cstdio>
#include <string>

namespace {

std::string Quoted(const std::wstring& Text)
{
    std::string quoted = "\"";
    for (const char c : WideToUtf8(Text)) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Focus belongs to a thread: asked of the one that made the window.
bool Focused(HWND Window)
{
    GUITHREADINFO state{};
    state.cbSize = sizeof state;
    return GetGUIThreadInfo(GetWindowThreadProcessId(Window, nullptr), &state) && state.hwndFocus == Window;
}

void Print(HWND Window, HWND Top)
{
    RECT bounds{};
    GetWindowRect(Window, &bounds);
    POINT origin{bounds.left, bounds.top};
    if (Window != Top) {
        ScreenToClient(Top, &origin);
    }
    const HWND owner = GetWindow(Window, GW_OWNER);
    std::printf("{\"top\": %s, \"class\": %s, \"text\": %s, \"owner\": %s, \"visible\": %s, \"enabled\": %s, "
                "\"focused\": %s, \"rect\": [%ld, %ld, %ld, %ld]}\n",
                Window == Top ? "true" : "false", Quoted(ClassOf(Window)).c_str(), Quoted(TextOf(Window)).c_str(),
                owner ? Quoted(ClassOf(owner)).c_str() : "null", IsWindowVisible(Window) ? "true" : "false",
                IsWindowEnabled(Window) ? "true" : "false", Focused(Window) ? "true" : "false", origin.x, origin.y,
                bounds.right - bounds.left, bounds.bottom - bounds.top);
}

BOOL CALLBACK Child(HWND Window, LPARAM Top)
{
    Print(Window, reinterpret_cast<HWND>(Top));
    return TRUE;
}

BOOL CALLBACK TopLevel(HWND Window, LPARAM)
{
    const std::wstring type = ClassOf(Window);
    if (type == L"TApplication" || type == L"TForm" || type == L"#32770") {
        Print(Window, Window);
        EnumChildWindows(Window, Child, reinterpret_cast<LPARAM>(Window));
    }
    return TRUE;
}

} // namespace

int main()
{
    EnumWindows(TopLevel, 0);
    return 0;
}
