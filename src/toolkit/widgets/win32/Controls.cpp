// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Controls.h"

#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/win32/Win32.h"

#include <commctrl.h>

namespace {

// What has a native window of its own.
class TWindowed {
public:
    virtual ~TWindowed() = default;
    virtual HWND Window() const = 0;
};

// A standard control of the system's, child of the form's window, that knows its control.
template <class Handle> class TWinControl : public Handle, public TWindowed {
public:
    TWinControl(TControl& Control, const wchar_t* Class, DWORD Style)
        : m_window(CreateWindowExW(0, Class, L"", WS_CHILD | WS_CLIPSIBLINGS | Style, 0, 0, 0, 0,
                                   Win32::WindowOf(*Control.Owner()), nullptr, GetModuleHandleW(nullptr), nullptr))
    {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&Control));
    }
    ~TWinControl() override { DestroyWindow(m_window); }
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

    HWND Window() const override { return m_window; }
    void SetBounds(int Left, int Top, int Width, int Height) override
    {
        SetWindowPos(m_window, nullptr, Left, Top, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void SetCaption(const std::string& Caption) override
    {
        SetWindowTextW(m_window, Win32::FromGameText(Caption).c_str());
    }
    void SetEnabled(bool Enabled) override { EnableWindow(m_window, Enabled); }
    void SetVisible(bool Visible) override { ShowWindow(m_window, Visible ? SW_SHOWNA : SW_HIDE); }
    void SetFont(const TFont& Font) override
    {
        SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(Win32::FontFor(Font)), TRUE);
    }

protected:
    // Sees the control's messages before the system's own code for its class does.
    void Subclass(SUBCLASSPROC Procedure)
    {
        SetWindowSubclass(m_window, Procedure, 1, reinterpret_cast<DWORD_PTR>(this));
    }

private:
    HWND m_window;
};

// A push button of the system's: it draws its "&" mnemonic as the system is set to, presses on
// Space itself, and is read by screen readers as a button. The focused one looks like the default
// button, with the heavier border, so the player sees which button Enter and Space press.
class TWinButton : public TWinControl<WidgetSet::TButtonHandle> {
public:
    explicit TWinButton(TButton& Button) : TWinControl(Button, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON), m_button(Button)
    {
        // Above every label, as a button window always lies.
        SetWindowPos(Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Subclass(Procedure);
    }

    void SetFocus() override { ::SetFocus(Window()); }
    bool Focused() const override { return GetFocus() == Window(); }
    void SetTabStop(bool TabStop) override
    {
        const LONG_PTR style = GetWindowLongPtrW(Window(), GWL_STYLE);
        SetWindowLongPtrW(Window(), GWL_STYLE, TabStop ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
    }

private:
    static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR Self)
    {
        const LRESULT result = DefSubclassProc(Window, Message, WParam, LParam);
        auto& button = reinterpret_cast<TWinButton*>(Self)->m_button;
        if (Message == WM_SETFOCUS) {
            SendMessageW(Window, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            button.Owner()->FocusChanged(&button);
        } else if (Message == WM_KILLFOCUS) {
            SendMessageW(Window, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
        return result;
    }

    TButton& m_button;
};

// A static text control of the system's, so that screen readers and other tools read its caption,
// drawing that caption itself as the game expects: opaque in the window's colour, "&" marking a
// mnemonic, tabs expanded, never wrapped, clipped to its rectangle.
class TWinLabel : public TWinControl<WidgetSet::TLabelHandle> {
public:
    explicit TWinLabel(TLabel& Label) : TWinControl(Label, L"STATIC", SS_LEFT)
    {
        // Labels paint over one another in the order they were made, and under every button.
        HWND above = HWND_BOTTOM;
        for (const TControl* control : Label.Owner()->Controls()) {
            if (control == &Label) {
                break;
            }
            if (dynamic_cast<const TLabel*>(control)) {
                const HWND previous = dynamic_cast<const TWindowed&>(control->Handle()).Window();
                const HWND over = GetWindow(previous, GW_HWNDPREV);
                above = over ? over : HWND_TOP;
            }
        }
        SetWindowPos(Window(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Subclass(Procedure);
    }

    // The style tells other programs how the text lies; the label draws it so itself.
    void SetAlignment(TAlignment Alignment) override
    {
        m_alignment = Alignment;
        const LONG_PTR style = GetWindowLongPtrW(Window(), GWL_STYLE) & ~LONG_PTR{SS_TYPEMASK};
        SetWindowLongPtrW(Window(), GWL_STYLE, style | (Alignment == TAlignment::Center ? SS_CENTER : SS_LEFT));
        InvalidateRect(Window(), nullptr, FALSE);
    }
    WidgetSet::TSize TextExtent(const std::string& Caption) const override
    {
        const std::wstring text = Win32::FromGameText(Caption);
        const HDC canvas = GetDC(Window());
        const HGDIOBJ previous =
            SelectObject(canvas, reinterpret_cast<HFONT>(SendMessageW(Window(), WM_GETFONT, 0, 0)));
        RECT extent{};
        DrawTextW(canvas, text.c_str(), static_cast<int>(text.size()), &extent, DrawFlags() | DT_CALCRECT);
        SelectObject(canvas, previous);
        ReleaseDC(Window(), canvas);
        return {extent.right - extent.left, extent.bottom - extent.top};
    }

private:
    UINT DrawFlags() const
    {
        return (m_alignment == TAlignment::Center ? DT_CENTER : DT_LEFT) | DT_TOP | DT_EXPANDTABS;
    }

    void Paint() const
    {
        PAINTSTRUCT paint;
        const HDC canvas = BeginPaint(Window(), &paint);
        RECT area{};
        GetClientRect(Window(), &area);
        FillRect(canvas, &area, Win32::FaceBrush());
        const HGDIOBJ previous =
            SelectObject(canvas, reinterpret_cast<HFONT>(SendMessageW(Window(), WM_GETFONT, 0, 0)));
        SetBkMode(canvas, TRANSPARENT);
        SetTextColor(canvas, GetSysColor(COLOR_WINDOWTEXT));
        const int length = GetWindowTextLengthW(Window());
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(Window(), text.data(), length + 1);
        DrawTextW(canvas, text.c_str(), length, &area, DrawFlags());
        SelectObject(canvas, previous);
        EndPaint(Window(), &paint);
    }

    static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR Self)
    {
        if (Message == WM_PAINT) {
            reinterpret_cast<const TWinLabel*>(Self)->Paint();
            return 0;
        }
        if (Message == WM_ERASEBKGND) {
            return 1;
        }
        // The static control would draw its new text itself, at once and in its own way.
        if (Message == WM_SETTEXT) {
            const LRESULT result = DefWindowProcW(Window, Message, WParam, LParam);
            InvalidateRect(Window, nullptr, FALSE);
            return result;
        }
        return DefSubclassProc(Window, Message, WParam, LParam);
    }

    TAlignment m_alignment = TAlignment::LeftJustify;
};

// A bevel has no window: the form draws it, so it only tells the form where to draw again.
class TWinBevel : public WidgetSet::TBevelHandle {
public:
    explicit TWinBevel(TBevel& Bevel) : m_bevel(Bevel), m_form(Win32::WindowOf(*Bevel.Owner())) {}
    ~TWinBevel() override { InvalidateRect(m_form, &m_drawn, TRUE); }
    TWinBevel(const TWinBevel&) = delete;
    TWinBevel& operator=(const TWinBevel&) = delete;

    // The control has its new bounds already; where it was drawn before is drawn over too.
    void SetBounds(int, int, int, int) override { Redraw(); }
    void SetCaption(const std::string&) override {}
    void SetEnabled(bool) override {}
    void SetVisible(bool) override { Redraw(); }
    void SetFont(const TFont&) override {}
    void SetStyle(TBevelStyle) override { Redraw(); }

private:
    void Redraw()
    {
        InvalidateRect(m_form, &m_drawn, TRUE);
        m_drawn = {m_bevel.Left(), m_bevel.Top(), m_bevel.Left() + m_bevel.Width(), m_bevel.Top() + m_bevel.Height()};
        InvalidateRect(m_form, &m_drawn, TRUE);
    }

    TBevel& m_bevel;
    HWND m_form;
    RECT m_drawn{};
};

} // namespace

namespace Win32 {

HWND WindowOf(const TControl& Control)
{
    const auto* windowed = dynamic_cast<const TWindowed*>(&Control.Handle());
    return windowed ? windowed->Window() : nullptr;
}

} // namespace Win32

namespace WidgetSet {

std::unique_ptr<TButtonHandle> CreateButton(TButton& Button)
{
    return std::make_unique<TWinButton>(Button);
}

std::unique_ptr<TLabelHandle> CreateLabel(TLabel& Label)
{
    return std::make_unique<TWinLabel>(Label);
}

std::unique_ptr<TBevelHandle> CreateBevel(TBevel& Bevel)
{
    return std::make_unique<TWinBevel>(Bevel);
}

} // namespace WidgetSet
