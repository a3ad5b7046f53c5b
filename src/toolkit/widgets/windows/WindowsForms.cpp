// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"

#include "toolkit/widgets/Bevel.h"
#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/windows/WinApi.h"

#include <oleauto.h>

namespace {

constexpr wchar_t FormClass[] = L"TForm";

LRESULT CALLBACK FormProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

void RegisterFormClass()
{
    static const bool registered = [] {
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = FormProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
        type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        type.lpszClassName = FormClass;
        return RegisterClassExW(&type) != 0;
    }();
    static_cast<void>(registered);
}

// UI Automation's notification: Narrator, NVDA and JAWS speak it without the focus moving. It came
// with Windows 10 1709; where it is missing, or no screen reader listens, nothing is said.
class TNotifier {
public:
    TNotifier()
    {
        if (const HMODULE automation = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            m_listening = Find<Listening>(automation, "UiaClientsAreListening");
            m_host = Find<HostProvider>(automation, "UiaHostProviderFromHwnd");
            m_raise = Find<Raise>(automation, "UiaRaiseNotificationEvent");
        }
    }

    void Notify(HWND Window, const std::wstring& Text) const
    {
        if (!m_listening || !m_host || !m_raise || !m_listening()) {
            return;
        }
        IUnknown* provider = nullptr;
        if (FAILED(m_host(Window, &provider)) || !provider) {
            return;
        }
        const BSTR text = SysAllocStringLen(Text.data(), static_cast<UINT>(Text.size()));
        const BSTR activity = SysAllocString(L"Outcome");
        m_raise(provider, ActionCompleted, MostRecent, text, activity);
        SysFreeString(activity);
        SysFreeString(text);
        provider->Release();
    }

private:
    // The values of UI Automation's NotificationKind and NotificationProcessing: the outcome of
    // the player's action, and only the latest one if several are waiting.
    static constexpr int ActionCompleted = 2;
    static constexpr int MostRecent = 3;
    using Listening = BOOL(WINAPI*)();
    using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
    using Raise = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

    // Through the type of a function without arguments, from which any function type may be had.
    template <class Function> static Function Find(HMODULE Module, const char* Name)
    {
        return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(Module, Name)));
    }

    Listening m_listening = nullptr;
    HostProvider m_host = nullptr;
    Raise m_raise = nullptr;
};

class TWinForm : public WidgetSet::TFormHandle {
public:
    explicit TWinForm(TForm& Form) : m_form(Form)
    {
        RegisterFormClass();
        // Owned by the application's window, which holds the task-bar button.
        m_window = CreateWindowExW(0, FormClass, L"",
                                   WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   Windows::ApplicationWindow(), nullptr, GetModuleHandleW(nullptr), this);
        for (const WPARAM which : {ICON_BIG, ICON_SMALL}) {
            const LRESULT icon = SendMessageW(Windows::ApplicationWindow(), WM_GETICON, which, 0);
            SendMessageW(m_window, WM_SETICON, which, icon);
        }
    }
    ~TWinForm() override { DestroyWindow(m_window); }
    TWinForm(const TWinForm&) = delete;
    TWinForm& operator=(const TWinForm&) = delete;

    // Applied when the window is shown, at once after that.
    void SetClientSize(int Width, int Height) override
    {
        m_clientWidth = Width;
        m_clientHeight = Height;
        if (m_shown) {
            Resize();
        }
    }
    void SetCaption(const std::string& Caption) override
    {
        SetWindowTextW(m_window, Windows::FromGameText(Caption).c_str());
    }
    // The window draws no text of its own: its controls take the font.
    void SetFont(const TFont&) override {}
    void Show() override
    {
        Windows::MakeControls(m_form);
        if (!m_shown) {
            Resize();
        }
        ShowWindow(m_window, m_shown ? SW_SHOW : StartupShow());
        m_shown = true;
        UpdateWindow(m_window);
    }
    void SetFocus() override { ::SetFocus(m_window); }
    void Announce(const std::string& Text) override
    {
        static const TNotifier notifier;
        notifier.Notify(m_window, Windows::FromGameText(Text));
    }

    HWND Window() const { return m_window; }
    TForm& Form() const { return m_form; }
    bool ControlsMade = false;
    LRESULT Answer(UINT Message, WPARAM WParam, LPARAM LParam);

private:
    static int StartupShow();
    // The frame around the client area is whatever the system draws at the window's scale.
    void Resize() const
    {
        RECT window{};
        RECT client{};
        GetWindowRect(m_window, &window);
        GetClientRect(m_window, &client);
        const int frameWidth = (window.right - window.left) - client.right;
        const int frameHeight = (window.bottom - window.top) - client.bottom;
        SetWindowPos(m_window, nullptr, 0, 0, m_clientWidth + frameWidth, m_clientHeight + frameHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void PaintBevels(HDC Canvas) const;

    TForm& m_form;
    HWND m_window = nullptr;
    bool m_shown = false;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
};

// The first showing follows how the program was started: maximised, or minimised without
// activation, as asked; any other way shows it normally.
int TWinForm::StartupShow()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const bool asked = startup.dwFlags & STARTF_USESHOWWINDOW;
    if (asked && (startup.wShowWindow == SW_SHOWMAXIMIZED || startup.wShowWindow == SW_SHOWMINNOACTIVE)) {
        return startup.wShowWindow;
    }
    return SW_SHOWNORMAL;
}

// Bevels have no window of their own: the window draws them under its controls, in the order
// they were made.
void TWinForm::PaintBevels(HDC Canvas) const
{
    const HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    const HBRUSH highlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    for (const TControl* control : m_form.Controls()) {
        const auto* bevel = dynamic_cast<const TBevel*>(control);
        if (!bevel || !bevel->Visible()) {
            continue;
        }
        for (const TBevelLine& line : BevelLines(bevel->Width(), bevel->Height(), bevel->Style())) {
            const RECT drawn{bevel->Left() + line.Left, bevel->Top() + line.Top, bevel->Left() + line.Right,
                             bevel->Top() + line.Bottom};
            FillRect(Canvas, &drawn, line.Shadow ? shadow : highlight);
        }
    }
}

LRESULT TWinForm::Answer(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_CLOSE:
        m_form.Close();
        return 0;
    case WM_ACTIVATE:
        // The focus goes back where it was, or to the first tab stop; Windows would give it to the
        // window itself.
        if (LOWORD(WParam) != WA_INACTIVE && !HIWORD(WParam)) {
            m_form.Activated();
            if (!m_form.ActiveControl()) {
                ::SetFocus(m_window);
            }
        }
        return 0;
    case WM_SETFOCUS:
        m_form.FocusChanged(nullptr);
        return 0;
    case WM_COMMAND:
        if (HIWORD(WParam) == BN_CLICKED && LParam) {
            auto* control =
                reinterpret_cast<TControl*>(GetWindowLongPtrW(reinterpret_cast<HWND>(LParam), GWLP_USERDATA));
            if (auto* button = dynamic_cast<TButton*>(control)) {
                button->Click();
            }
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC canvas = BeginPaint(m_window, &paint);
        PaintBevels(canvas);
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_SYSCOMMAND:
        // Minimised with the application's window, whose task-bar button then shows it so.
        if ((WParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(Windows::ApplicationWindow(), SW_MINIMIZE);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(m_window, Message, WParam, LParam);
}

LRESULT CALLBACK FormProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message == WM_NCCREATE) {
        auto* form = static_cast<TWinForm*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TWinForm*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    // Messages sent while the window is still being made, before the form knows its handle.
    if (!form || form->Window() != Window) {
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
    return form->Answer(Message, WParam, LParam);
}

TKey KeyOf(WPARAM Key)
{
    switch (Key) {
    case VK_TAB:
        return TKey::Tab;
    case VK_RETURN:
        return TKey::Return;
    case VK_ESCAPE:
        return TKey::Escape;
    case VK_SPACE:
        return TKey::Space;
    case VK_LEFT:
        return TKey::Left;
    case VK_UP:
        return TKey::Up;
    case VK_RIGHT:
        return TKey::Right;
    case VK_DOWN:
        return TKey::Down;
    default:
        return Key >= 'A' && Key <= 'Z' ? LetterKey(static_cast<char>(Key)) : TKey::None;
    }
}

// Whether the form the key is for takes it itself, as a dialog would, before the focused control.
bool FormTakesKey(const MSG& Message)
{
    if (Message.message != WM_KEYDOWN && Message.message != WM_SYSKEYDOWN) {
        return false;
    }
    TForm* form = Windows::FormOf(GetAncestor(Message.hwnd, GA_ROOT));
    const TKey key = KeyOf(Message.wParam);
    if (!form || key == TKey::None) {
        return false;
    }
    const TShiftState shift{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
    return form->KeyDown(key, shift);
}

} // namespace

namespace Windows {

HWND WindowOf(const TForm& Form)
{
    return static_cast<const TWinForm&>(Form.Handle()).Window();
}

bool ControlsMade(const TForm& Form)
{
    return static_cast<const TWinForm&>(Form.Handle()).ControlsMade;
}

void SetControlsMade(const TForm& Form)
{
    static_cast<TWinForm&>(Form.Handle()).ControlsMade = true;
}

TForm* FormOf(HWND Window)
{
    wchar_t name[8] = {};
    if (!Window || !GetClassNameW(Window, name, 8) || std::wstring_view(name) != FormClass) {
        return nullptr;
    }
    auto* form = reinterpret_cast<TWinForm*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    return form ? &form->Form() : nullptr;
}

void Dispatch(MSG& Message)
{
    if (FormTakesKey(Message)) {
        return;
    }
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
}

} // namespace Windows

namespace WidgetSet {

std::unique_ptr<TFormHandle> CreateForm(TForm& Form)
{
    return std::make_unique<TWinForm>(Form);
}

} // namespace WidgetSet
