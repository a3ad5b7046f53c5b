// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/Driver.h"

#include "toolkit/widgets/Application.h"
#include "toolkit/widgets/windows/WinApi.h"
#include "windows/WindowText.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace Driver {

namespace {

// Generous: only reached when something is wrong.
constexpr ULONGLONG Patience = 30000;

// Every message waiting, handled as the program's message loop handles it; Seen is told of each
// first. A quit message is the test's to ignore: Quit's handler is the game's own in some tests.
void ProcessPending(const std::function<void(const MSG&)>& Seen = {})
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            continue;
        }
        if (Seen) {
            Seen(message);
        }
        Windows::Dispatch(message);
    }
}

// Handles messages as they come until Done, or fails after a generous wait.
bool PumpUntil(const std::function<bool()>& Done, const std::function<void(const MSG&)>& Seen = {})
{
    const ULONGLONG end = GetTickCount64() + Patience;
    ProcessPending(Seen);
    while (!Done()) {
        if (GetTickCount64() > end) {
            return false;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        ProcessPending(Seen);
    }
    return true;
}

// Sends input and handles messages until the last of it, a message of the kind Last, has been
// handled.
void SendAndWait(std::vector<INPUT> Inputs, UINT Last)
{
    bool arrived = false;
    const UINT sent = SendInput(static_cast<UINT>(Inputs.size()), Inputs.data(), sizeof(INPUT));
    ASSERT_EQ(sent, Inputs.size()) << "the system took no input";
    EXPECT_TRUE(PumpUntil([&arrived] { return arrived; },
                          [&](const MSG& message) { arrived = arrived || message.message == Last; }))
        << "the input never arrived";
}

INPUT KeyInput(WORD Code, bool Up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = Code;
    input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
    return input;
}

TRgb FromColorRef(COLORREF Colour)
{
    return static_cast<TRgb>(GetRValue(Colour)) << 16 | static_cast<TRgb>(GetGValue(Colour)) << 8 | GetBValue(Colour);
}

// What the screen shows in a rectangle of the form's client area.
TImage GrabClientArea(const TForm& Form, RECT Area)
{
    const HWND window = Windows::WindowOf(Form);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ProcessPending();
    POINT origin{Area.left, Area.top};
    ClientToScreen(window, &origin);
    TImage image{Area.right - Area.left, Area.bottom - Area.top, 1, {}};
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), image.Width, -image.Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, image.Width, image.Height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    image.Pixels.assign(pixels, pixels + image.Width * image.Height);
    for (TRgb& pixel : image.Pixels) {
        pixel &= 0xFFFFFF;
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

// The control's font selected into a canvas of its window, for as long as this lives.
class TCanvas {
public:
    explicit TCanvas(const TControl& Control)
        : m_window(Windows::WindowOf(Control)), m_canvas(GetDC(m_window)),
          m_previous(SelectObject(m_canvas, Windows::FontFor(Control.Font())))
    {
    }
    ~TCanvas()
    {
        SelectObject(m_canvas, m_previous);
        ReleaseDC(m_window, m_canvas);
    }
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    HDC Handle() const { return m_canvas; }

private:
    HWND m_window;
    HDC m_canvas;
    HGDIOBJ m_previous;
};

} // namespace

void Show(TForm& Form)
{
    Form.Show();
    const HWND window = Windows::WindowOf(Form);
    ASSERT_TRUE(PumpUntil([window] { return IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE); }));
}

void Activate(TForm& Form)
{
    const HWND window = Windows::WindowOf(Form);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    ASSERT_TRUE(PumpUntil([window] { return GetForegroundWindow() == window && GetActiveWindow() == window; }))
        << "the window never became the active one";
}

void Reactivate(TForm& Form)
{
    const HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                       100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    SetActiveWindow(other);
    EXPECT_TRUE(PumpUntil([other] { return GetActiveWindow() == other; }));
    Activate(Form);
    DestroyWindow(other);
    ProcessPending();
}

// The mouse moved to the middle of the control, pressed and released there: the system decides
// which window gets it, as for a player's click.
void Click(const TControl& Control)
{
    const HWND form = Windows::WindowOf(*Control.Owner());
    POINT middle{Control.Left() + Control.Width() / 2, Control.Top() + Control.Height() / 2};
    ClientToScreen(form, &middle);
    std::vector<INPUT> inputs(3);
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(middle.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = MulDiv(middle.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
    }
    inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendAndWait(inputs, WM_LBUTTONUP);
}

namespace {

// Whether the last key typed opened a menu that had to be closed.
bool MenuClosed = false;

} // namespace

// A menu that Alt+Space opens runs a loop of its own, which takes the rest of the input; a timer
// inside that loop closes it again, as a player would with Esc.
void Type(TKey Key, TShiftState Shift)
{
    std::vector<WORD> held;
    if (Shift.Shift) {
        held.push_back(VK_SHIFT);
    }
    if (Shift.Ctrl) {
        held.push_back(VK_CONTROL);
    }
    if (Shift.Alt) {
        held.push_back(VK_MENU);
    }
    std::vector<INPUT> inputs;
    for (const WORD modifier : held) {
        inputs.push_back(KeyInput(modifier, false));
    }
    const auto code = static_cast<WORD>(Key);
    inputs.push_back(KeyInput(code, false));
    inputs.push_back(KeyInput(code, true));
    for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier) {
        inputs.push_back(KeyInput(*modifier, true));
    }
    MenuClosed = false;
    const UINT_PTR closer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) CALLBACK {
        GUITHREADINFO state{};
        state.cbSize = sizeof state;
        if (GetGUIThreadInfo(GetCurrentThreadId(), &state) && (state.flags & GUI_INMENUMODE)) {
            MenuClosed = true;
            EndMenu();
        }
    });
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    ASSERT_EQ(sent, inputs.size()) << "the system took no input";
    const WPARAM last = held.empty() ? code : held.front();
    bool released = false;
    EXPECT_TRUE(PumpUntil([&released] { return released || MenuClosed; },
                          [&](const MSG& message) {
                              const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
                              released = released || (up && message.wParam == last);
                          }))
        << "the keys never arrived";
    KillTimer(nullptr, closer);
}

TObject* Focus(const TForm& Form)
{
    const HWND focused = GetFocus();
    if (focused && focused == Windows::WindowOf(Form)) {
        return const_cast<TForm*>(&Form);
    }
    for (TControl* control : Form.Controls()) {
        if (focused && focused == Windows::WindowOf(*control)) {
            return control;
        }
    }
    return nullptr;
}

// Watches the window that has the focus, or the form's, behind the message loop's key handling.
struct TKeySpy::State {
    HWND Window;
    WPARAM Key;
    bool Seen = false;

    static LRESULT CALLBACK Watch(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR Self)
    {
        auto* state = reinterpret_cast<State*>(Self);
        if ((Message == WM_KEYDOWN || Message == WM_SYSKEYDOWN) && WParam == state->Key) {
            state->Seen = true;
        }
        return DefSubclassProc(Window, Message, WParam, LParam);
    }
};

TKeySpy::TKeySpy(const TForm& Form, TKey Key)
    : m_state(
          std::make_unique<State>(State{GetFocus() ? GetFocus() : Windows::WindowOf(Form), static_cast<WPARAM>(Key)}))
{
    SetWindowSubclass(m_state->Window, State::Watch, 7, reinterpret_cast<DWORD_PTR>(m_state.get()));
}

TKeySpy::~TKeySpy()
{
    RemoveWindowSubclass(m_state->Window, State::Watch, 7);
}

bool TKeySpy::Seen() const
{
    return m_state->Seen;
}

TImage Grab(const TControl& Control)
{
    return GrabClientArea(*Control.Owner(), {Control.Left(), Control.Top(), Control.Left() + Control.Width(),
                                             Control.Top() + Control.Height()});
}

TImage Grab(const TForm& Form)
{
    return GrabClientArea(Form, {0, 0, Form.ClientWidth(), Form.ClientHeight()});
}

TRgb FaceColour()
{
    return FromColorRef(GetSysColor(COLOR_BTNFACE));
}

TRgb ShadowColour()
{
    return FromColorRef(GetSysColor(COLOR_BTNSHADOW));
}

TRgb HighlightColour()
{
    return FromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT));
}

TFaceShown FaceShown(const TControl& Control)
{
    const TCanvas canvas(Control);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(canvas.Handle(), LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas.Handle(), &metrics);
    return {WideToUtf8(face), static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading),
            metrics.tmWeight >= FW_BOLD};
}

int TextWidth(const TControl& Control, const std::string& Text)
{
    const TCanvas canvas(Control);
    const std::wstring text = Windows::FromGameText(Text);
    RECT extent{};
    DrawTextW(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_EXPANDTABS);
    return extent.right - extent.left;
}

// What Windows' accessibility proxies make of a standard control: its window text, the "&" that
// marks a mnemonic dropped and "&&" read as "&". Read here from the window itself: wine's proxy
// knows no static controls.
std::string AccessibleName(const TControl& Control)
{
    const std::wstring text = TextOf(Windows::WindowOf(Control));
    std::wstring name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && ++i == text.size()) {
            break;
        }
        name += text[i];
    }
    return WideToUtf8(name);
}

namespace {

std::vector<TBox>* Answered = nullptr;

// Reads the box that is up, if any, and presses its OK button.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND Window, LPARAM Found) CALLBACK {
            if (IsWindowVisible(Window) && ClassOf(Window) == L"#32770") {
                *reinterpret_cast<HWND*>(Found) = Window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (!box) {
        return;
    }
    TBox seen{WideToUtf8(TextOf(box)), "", false, false, true};
    std::vector<HWND> buttons;
    const HICON error = LoadIconW(nullptr, MAKEINTRESOURCEW(32513)); // the system's error icon
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring type = ClassOf(child);
        if (_wcsicmp(type.c_str(), L"Button") == 0) {
            buttons.push_back(child);
        } else if (_wcsicmp(type.c_str(), L"Static") == 0) {
            if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                seen.ErrorIcon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == error;
            } else if (!TextOf(child).empty()) {
                seen.Text = WideToUtf8(TextOf(child));
            }
        }
    }
    seen.OnlyOk = buttons.size() == 1 && GetDlgCtrlID(buttons[0]) == IDOK;
    seen.BlocksWindow = !IsWindowEnabled(Windows::ApplicationWindow());
    if (Application->MainForm()) {
        seen.BlocksWindow = seen.BlocksWindow && !IsWindowEnabled(Windows::WindowOf(*Application->MainForm()));
    }
    Answered->push_back(seen);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(buttons.empty() ? nullptr : buttons[0]));
}

} // namespace

// A timer of the thread's runs inside the box's own message loop.
std::vector<TBox> AnswerBoxes(const std::function<void()>& Steps)
{
    std::vector<TBox> boxes;
    Answered = &boxes;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerBox);
    Steps();
    KillTimer(nullptr, timer);
    Answered = nullptr;
    return boxes;
}

std::string SystemPath(const std::filesystem::path& Path)
{
    return Windows::ToSystemText(Path.native());
}

TEdition Edition()
{
    return TEdition::Windows;
}

} // namespace Driver
