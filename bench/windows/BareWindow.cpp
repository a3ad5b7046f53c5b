// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the Windows edition's start-up: a bare window of the game's designed size with the
// game's native controls in their places (its 28 push buttons and 4 static texts; its bevels are
// drawn, not windows), on the same system controls and resources, in the system's own font, that
// Esc closes.

#include <windows.h>

namespace {

LRESULT CALLBACK Answer(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message == WM_CLOSE || (Message == WM_COMMAND && LOWORD(WParam) == IDCANCEL)) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

} // namespace

int main()
{
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = Answer;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"Bare";
    RegisterClassExW(&type);
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame{0, 0, 305, 171};
    AdjustWindowRect(&frame, style, FALSE);
    const HWND window =
        CreateWindowExW(0, type.lpszClassName, L"Bare window", style, CW_USEDEFAULT, CW_USEDEFAULT,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, type.hInstance, nullptr);
    auto make = [&](const wchar_t* kind, const wchar_t* text, DWORD more, int left, int top, int width, int height,
                    int id) {
        CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | more, left, top, width, height, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), type.hInstance, nullptr);
    };
    make(L"STATIC", L"----------------------------", SS_CENTER, 8, 8, 289, 18, 0);
    make(L"STATIC", L"Turns Left : 8", SS_LEFT, 185, 56, 103, 18, 0);
    make(L"STATIC", L"Score : 0", SS_LEFT, 185, 72, 103, 18, 0);
    make(L"STATIC", L"Statistics", SS_LEFT, 184, 32, 58, 18, 0);
    make(L"BUTTON", L"Give Up", WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 184, 107, 105, 25, IDOK);
    make(L"BUTTON", L"Quit", WS_TABSTOP | BS_PUSHBUTTON, 184, 139, 105, 25, IDCANCEL);
    for (int k = 0; k < 26; ++k) {
        const wchar_t caption[] = {L'&', static_cast<wchar_t>(L'A' + k), L'\0'};
        make(L"BUTTON", caption, BS_PUSHBUTTON, 18 + 25 * (k % 6), 38 + 25 * (k / 6), 25, 25, 100 + k);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
