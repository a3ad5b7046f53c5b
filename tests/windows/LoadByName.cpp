// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads uiautomationcore.dll by its bare name, as Windows searches by default: from a folder with a
// planted DLL of that name, it runs the planted one. The test of the game's DLL search runs it
// first, so that it is known to be able to fail.
#include <windows.h>

int main()
{
    return LoadLibraryW(L"uiautomationcore.dll") ? 0 : 1;
}
