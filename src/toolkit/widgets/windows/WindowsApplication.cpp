// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Application.h"

#include "toolkit/base/Text.h"
#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/windows/WinApi.h"

#include <commctrl.h>

#include <map>
#include <tuple>
#include <vector>

namespace {

// Runs the Windows side of an application: the window that holds its task-bar button, the message
// loop, text conversion, fonts and error boxes. Start makes the window kept in AppWindow, so it
// comes before SetIdentity, SetIcon and ShowError, which use that window; Finish destroys it and
// releases the fonts. Run shows the main form and hands each message to Windows::Dispatch until
// Terminate ends the loop. SubstituteFont only records a choice that FontFor reads when it first
// makes a font, so substitutes have to be set before that.
HINSTANCE Instance()
{
    return GetModuleHandleW(nullptr);
}

// Null before Start and again after Finish.
HWND AppWindow = nullptr;
std::map<std::string, std::string> Substitutes;
// Keyed by the name asked for, height and boldness. The map owns the handles until Finish, so
// callers must not delete them.
std::map<std::tuple<std::string, int, bool>, HFONT> Fonts;
std::vector<HANDLE> AddedFonts;

// The task-bar button belongs to this window, so that it shows the application's title while the
// main window's caption shows the word number. It is never seen itself (it has no size), and hands
// the activation on to the main window.
LRESULT CALLBACK ApplicationProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    // Looked up afresh for each message, because messages already arrive while Start is creating
    // the window, when there may be no main form yet.
    const HWND main = Application && Application->MainForm() ? Windows::WindowOf(*Application->MainForm()) : nullptr;
    switch (Message) {
    case WM_CLOSE:
        if (main) {
            // Posted on, so that the main window's own handling of WM_CLOSE decides. Returning 0
            // keeps DefWindowProcW from destroying this window.
            PostMessageW(main, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_SETFOCUS:
        // A hidden or disabled main window is passed over, as while ShowError has it disabled.
        if (main && IsWindowVisible(main) && IsWindowEnabled(main)) {
            SetFocus(main);
        }
        return 0;
    default:
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
}

std::wstring Widen(UINT CodePage, const std::string& Text)
{
    // The first call only measures. The size is passed explicitly, so no terminator is counted;
    // for empty text both calls return 0 and the result is empty.
    const int length = MultiByteToWideChar(CodePage, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CodePage, 0, Text.data(), static_cast<int>(Text.size()), wide.data(), length);
    return wide;
}

// The ANSI form of a path, or of its short form where the long one has characters that the code
// page lacks: the game must find its words wherever it lies.
std::string AnsiPath(const std::wstring& Path)
{
    BOOL lost = FALSE;
    const bool utf8 = GetACP() == CP_UTF8;
    // Without this flag a missing character could turn into a similar one without setting lost,
    // and the path would name another file. For UTF-8 the system accepts neither this flag nor a
    // pointer to lost, so lost stays FALSE there.
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    auto convert = [&](const std::wstring& wide) {
        const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                               nullptr, utf8 ? nullptr : &lost);
        std::string narrow(static_cast<std::size_t>(length), '\0');
        WideCharToMultiByte(CP_ACP, flags, wide.data(), static_cast<int>(wide.size()), narrow.data(), length, nullptr,
                            nullptr);
        return narrow;
    };
    std::string narrow = convert(Path);
    // A short name may be longer than the long one: asked for its size first.
    if (const DWORD size = lost ? GetShortPathNameW(Path.c_str(), nullptr, 0) : 0) {
        std::wstring shortPath(size, L'\0');
        const DWORD length = GetShortPathNameW(Path.c_str(), shortPath.data(), size);
        // The size asked for counts the terminator, the length returned does not: a short path of
        // 12 characters gives 13, then 12. A length of 0 or one that no longer fits keeps the
        // lossy long form.
        if (length > 0 && length < size) {
            shortPath.resize(length);
            narrow = convert(shortPath);
        }
    }
    return narrow;
}

bool SystemHasFace(const std::wstring& Face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // At most 31 characters are copied, so the zeroed structure still ends the name with a null.
    Face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM Found) CALLBACK {
            *reinterpret_cast<bool*>(Found) = true;
            // One match is enough: returning 0 stops the enumeration.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

namespace Windows {

HWND ApplicationWindow()
{
    return AppWindow;
}

std::wstring FromGameText(const std::string& Text)
{
    // Each byte gives exactly one wide character, so the length is known beforehand.
    std::wstring wide(Text.size(), L'\0');
    for (std::size_t i = 0; i < Text.size(); ++i) {
        // The cast keeps bytes above 127 positive where char is signed: 0xE9 is looked up as 233,
        // not -23.
        wide[i] = static_cast<wchar_t>(Windows1252ToUnicode(static_cast<unsigned char>(Text[i])));
    }
    return wide;
}

std::wstring FromSystemText(const std::string& Text)
{
    return Widen(CP_ACP, Text);
}

std::string ToSystemText(const std::wstring& Text)
{
    // Characters the code page lacks are replaced without notice, unlike in AnsiPath, which checks
    // for them.
    const int length =
        WideCharToMultiByte(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), narrow.data(), length, nullptr, nullptr);
    return narrow;
}

HFONT FontFor(const TFont& Font)
{
    const auto key = std::make_tuple(Font.Name, Font.Height, Font.Bold);
    if (const auto found = Fonts.find(key); found != Fonts.end()) {
        return found->second;
    }
    std::wstring face = FromGameText(Font.Name);
    // The fonts are enumerated only for a face that has a substitute, and the substitute is used
    // only if the system lacks that face.
    if (const auto substitute = Substitutes.find(Font.Name); substitute != Substitutes.end() && !SystemHasFace(face)) {
        face = FromGameText(substitute->second);
    }
    const HFONT font = CreateFontW(Font.Height, 0, 0, 0, Font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                   ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    // Stored under the name asked for, even if a substitute was used, so a later SubstituteFont
    // does not change this font.
    Fonts.emplace(key, font);
    return font;
}

HBRUSH FaceBrush()
{
    // The system owns this brush; callers must not delete it.
    return GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace Windows

namespace WidgetSet {

void Start()
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = ApplicationProc;
    type.hInstance = Instance();
    type.lpszClassName = L"TApplication";
    RegisterClassExW(&type);
    AppWindow = CreateWindowExW(0, type.lpszClassName, L"",
                                WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                                nullptr, Instance(), nullptr);
    // Shown from the start, so that an error box before the main window has a task-bar button to
    // be found by; SetWindowPos, because the first ShowWindow of a process is the main window's.
    SetWindowPos(AppWindow, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Finish()
{
    DestroyWindow(AppWindow);
    AppWindow = nullptr;
    for (const auto& [key, font] : Fonts) {
        // Handles given out by FontFor are invalid from here on, so nothing may draw with them
        // afterwards.
        DeleteObject(font);
    }
    Fonts.clear();
    for (const HANDLE added : AddedFonts) {
        RemoveFontMemResourceEx(added);
    }
    AddedFonts.clear();
}

void Run(TForm& MainForm)
{
    MainForm.Show();
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        Windows::Dispatch(message);
    }
}

void Terminate()
{
    // Only asks the loop to end: Run returns once GetMessageW takes the quit message from the
    // queue.
    PostQuitMessage(0);
}

std::string ExeName()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit is cut and fills the buffer, so length equals size; the buffer
        // then doubles from 260 to 520, 1040 and so on. A failure returns 0 and gives an empty
        // name.
        if (length < path.size()) {
            path.resize(length);
            return AnsiPath(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string LowerCaseTail(const std::string& Text)
{
    std::string text = Text;
    // The first character stays as it is, and takes two bytes if it starts with a lead byte, so
    // that the pair is not split. "ABC" becomes "Abc"; empty or one-character text is returned
    // unchanged.
    const std::size_t first = text.size() > 1 && IsDBCSLeadByte(static_cast<BYTE>(text[0])) ? 2 : 1;
    if (text.size() > first) {
        CharLowerBuffA(text.data() + first, static_cast<DWORD>(text.size() - first));
    }
    return text;
}

// Owned by the application's window, so that its task-bar button brings the box back; the main
// window takes no input while the box is up.
void ShowError(const std::string& Title, const std::string& Text, TForm* Owner)
{
    const HWND main = Owner ? Windows::WindowOf(*Owner) : nullptr;
    // Remembers whether this call disabled the form, so that a second box opened during the first
    // does not enable it too early.
    const bool disable = main && IsWindowEnabled(main);
    if (disable) {
        EnableWindow(main, FALSE);
    }
    // The box disables only its owner, AppWindow, which is why the main window is disabled by hand
    // above.
    MessageBoxW(AppWindow, Windows::FromSystemText(Text).c_str(), Windows::FromSystemText(Title).c_str(),
                MB_OK | MB_ICONERROR | MB_APPLMODAL);
    if (disable) {
        EnableWindow(main, TRUE);
    }
}

int ScreenWidth()
{
    return GetSystemMetrics(SM_CXSCREEN);
}

int ScreenPixelsPerInch()
{
    const HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

// The title names the task-bar button; the rest is for Linux desktops.
void SetIdentity(const std::string&, const std::string&, const std::string&, const std::string& Title)
{
    SetWindowTextW(AppWindow, Windows::FromSystemText(Title).c_str());
}

void SetIcon(const std::string& Resource)
{
    const std::wstring name = Windows::FromSystemText(Resource);
    // Each size is loaded separately at the system's own measure, rather than scaling one icon for
    // both. If an image fails to load, that icon is left as it was.
    for (const auto& [which, size] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
        const int pixels = GetSystemMetrics(size);
        if (auto* icon = LoadImageW(Instance(), name.c_str(), IMAGE_ICON, pixels, pixels, LR_DEFAULTCOLOR)) {
            SendMessageW(AppWindow, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
        }
    }
}

void AddFontResource(const std::string& Resource)
{
    const std::wstring name = Windows::FromSystemText(Resource);
    const LPCWSTR rawData = MAKEINTRESOURCEW(10); // RT_RCDATA, in its wide form
    const HRSRC found = FindResourceW(Instance(), name.c_str(), rawData);
    const HGLOBAL loaded = found ? LoadResource(Instance(), found) : nullptr;
    // A missing resource is passed over silently, and text then relies on the fonts the system
    // has.
    if (!loaded) {
        return;
    }
    DWORD faces = 0;
    if (const HANDLE added =
            AddFontMemResourceEx(LockResource(loaded), SizeofResource(Instance(), found), nullptr, &faces)) {
        // Kept so that Finish can remove the font again.
        AddedFonts.push_back(added);
    }
}

void SubstituteFont(const std::string& Face, const std::string& Substitute)
{
    // A second call for the same face replaces the first.
    Substitutes[Face] = Substitute;
}

} // namespace WidgetSet
