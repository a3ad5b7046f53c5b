// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Controls.h"

#include "toolkit/widgets/Bevel.h"
#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/windows/WinApi.h"

#include <commctrl.h>

#include <vector>

namespace {

// What has a native window of its own.
class TWindowed {
public:
    virtual ~TWindowed() = default;
    // The native window, made now if it is not yet.
    virtual HWND Realize() = 0;
};

// A standard control of the system's, child of the form's window, that knows its control. Its
// window is made once, late, with the place, text and state it has by then (see MakeControls).
template <class Handle> class TWinControl : public Handle, public TWindowed {
public:
    TWinControl(TControl& Control, const wchar_t* Class, DWORD Style)
        : m_control(Control), m_class(Class), m_style(WS_CHILD | WS_CLIPSIBLINGS | Style)
    {
    }
    ~TWinControl() override
    {
        if (m_window) {
            DestroyWindow(m_window);
        }
    }
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

    HWND Realize() override
    {
        if (!m_window) {
            const DWORD state = (m_visible ? WS_VISIBLE : 0) | (m_enabled ? 0 : WS_DISABLED);
            m_window =
                CreateWindowExW(0, m_class, m_text.c_str(), m_style | state, m_bounds.left, m_bounds.top,
                                m_bounds.right - m_bounds.left, m_bounds.bottom - m_bounds.top,
                                Windows::WindowOf(*m_control.Owner()), nullptr, GetModuleHandleW(nullptr), nullptr);
            SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_control));
            SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
            Made();
        }
        return m_window;
    }

    void SetBounds(int Left, int Top, int Width, int Height) override
    {
        m_bounds = {Left, Top, Left + Width, Top + Height};
        if (m_window) {
            SetWindowPos(m_window, nullptr, Left, Top, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    void SetCaption(const std::string& Caption) override
    {
        m_text = Windows::FromGameText(Caption);
        if (m_window) {
            SetWindowTextW(m_window, m_text.c_str());
        }
    }
    void SetEnabled(bool Enabled) override
    {
        m_enabled = Enabled;
        if (m_window) {
            EnableWindow(m_window, Enabled);
        }
    }
    void SetVisible(bool Visible) override
    {
        m_visible = Visible;
        if (m_window) {
            ShowWindow(m_window, Visible ? SW_SHOWNA : SW_HIDE);
        }
    }
    void SetFont(const TFont& Font) override
    {
        m_font = Windows::FontFor(Font);
        if (m_window) {
            SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
        }
    }

protected:
    // What a kind of control does once its window is made.
    virtual void Made() {}
    // Sees the control's messages before the system's own code for its class does.
    void Subclass(SUBCLASSPROC Procedure)
    {
        SetWindowSubclass(m_window, Procedure, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    // A style of the window, now or once it is made.
    void SetStyle(DWORD Mask, DWORD Style)
    {
        m_style = (m_style & ~Mask) | Style;
        if (m_window) {
            const LONG_PTR kept = GetWindowLongPtrW(m_window, GWL_STYLE) & ~static_cast<LONG_PTR>(Mask);
            SetWindowLongPtrW(m_window, GWL_STYLE, kept | static_cast<LONG_PTR>(Style));
        }
    }
    // Made after the rest of its window's controls, it takes its place among them itself.
    bool MadeLate() const { return Windows::ControlsMade(*m_control.Owner()); }

    TControl& Control() const { return m_control; }
    HWND Window() const { return m_window; }
    HFONT Font() const { return m_font; }
    const std::wstring& Text() const { return m_text; }

private:
    TControl& m_control;
    const wchar_t* m_class;
    DWORD m_style;
    HWND m_window = nullptr;
    RECT m_bounds{};
    std::wstring m_text;
    bool m_enabled = true;
    bool m_visible = true;
    HFONT m_font = nullptr;
};

// A push button of the system's: it draws its "&" mnemonic as the system is set to, presses on
// Space itself, and is read by screen readers as a button. The focused one looks like the default
// button, with the heavier border, so the player sees which button Enter and Space press.
class TWinButton : public TWinControl<WidgetSet::TButtonHandle> {
public:
    explicit TWinButton(TButton& Button) : TWinControl(Button, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON), m_button(Button)
    {
        if (MadeLate()) {
            Realize();
        }
    }

    void SetFocus() override { ::SetFocus(Realize()); }
    void SetTabStop(bool TabStop) override { SetStyle(WS_TABSTOP, TabStop ? WS_TABSTOP : 0); }

private:
    void Made() override
    {
        // Above every label, as a button window always lies.
        if (MadeLate()) {
            SetWindowPos(Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        Subclass(Procedure);
    }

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
        if (MadeLate()) {
            Realize();
        }
    }

    // The style tells other programs how the text lies; the label draws it so itself.
    void SetAlignment(TAlignment Alignment) override
    {
        m_alignment = Alignment;
        SetStyle(SS_TYPEMASK, Alignment == TAlignment::Center ? SS_CENTER : SS_LEFT);
        if (Window()) {
            InvalidateRect(Window(), nullptr, FALSE);
        }
    }
    WidgetSet::TSize TextExtent(const std::string& Caption) const override
    {
        const std::wstring text = Windows::FromGameText(Caption);
        const HDC canvas = GetDC(nullptr);
        const HGDIOBJ previous = SelectObject(canvas, Font());
        RECT extent{};
        DrawTextW(canvas, text.c_str(), static_cast<int>(text.size()), &extent, DrawFlags() | DT_CALCRECT);
        SelectObject(canvas, previous);
        ReleaseDC(nullptr, canvas);
        return {extent.right - extent.left, extent.bottom - extent.top};
    }

private:
    void Made() override
    {
        // Over the labels made before it, and under every button.
        if (MadeLate()) {
            HWND above = HWND_BOTTOM;
            for (const TControl* control : Control().Owner()->Controls()) {
                if (control == &Control()) {
                    break;
                }
                if (dynamic_cast<const TLabel*>(control)) {
                    const HWND over = GetWindow(Windows::WindowOf(*control), GW_HWNDPREV);
                    above = over ? over : HWND_TOP;
                }
            }
            SetWindowPos(Window(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        Subclass(Procedure);
    }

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
        FillRect(canvas, &area, Windows::FaceBrush());
        const HGDIOBJ previous = SelectObject(canvas, Font());
        SetBkMode(canvas, TRANSPARENT);
        SetTextColor(canvas, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextW(canvas, Text().c_str(), static_cast<int>(Text().size()), &area, DrawFlags());
        SelectObject(canvas, previous);
        for (const TBevelLine& line : BevelLinesWithin(static_cast<const TLabel&>(Control()))) {
            const RECT drawn{line.Left, line.Top, line.Right, line.Bottom};
            FillRect(canvas, &drawn, GetSysColorBrush(line.Shadow ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
        }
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
    explicit TWinBevel(TBevel& Bevel) : m_bevel(Bevel), m_form(Windows::WindowOf(*Bevel.Owner())) {}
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

namespace Windows {

HWND WindowOf(const TControl& Control)
{
    MakeControls(*Control.Owner());
    auto* windowed = dynamic_cast<TWindowed*>(&Control.Handle());
    return windowed ? windowed->Realize() : nullptr;
}

// Each new child window goes under its elder siblings: the buttons first, then the labels from the
// last made to the first, so that each label lies over those made before it and under every button.
void MakeControls(const TForm& Form)
{
    if (ControlsMade(Form)) {
        return;
    }
    SetControlsMade(Form);
    auto make = [](TControl* control) {
        if (auto* windowed = dynamic_cast<TWindowed*>(&control->Handle())) {
            windowed->Realize();
        }
    };
    const std::vector<TControl*>& controls = Form.Controls();
    for (TControl* control : controls) {
        if (dynamic_cast<TButton*>(control)) {
            make(control);
        }
    }
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        if (dynamic_cast<TLabel*>(*control)) {
            make(*control);
        }
    }
}

} // namespace Windows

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
