// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Controls.h"

#include "toolkit/base/Text.h"
#include "toolkit/widgets/Application.h"
#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/WidgetSet.h"

int ScaleValue(int Value, int M, int D)
{
    const long long n = static_cast<long long>(Value) * M;
    const long long d = D;
    const long long magnitude = (2 * (n < 0 ? -n : n) + d) / (2 * d);
    return static_cast<int>(n < 0 ? -magnitude : magnitude);
}

TFont ScaleFont(const TFont& Font, int M, int D, int PixelsPerInch)
{
    const int points = -ScaleValue(Font.Height, 72, PixelsPerInch);
    TFont scaled = Font;
    scaled.Height = -ScaleValue(ScaleValue(points, M, D), PixelsPerInch, 72);
    return scaled;
}

TControl::TControl(TForm* Owner) : m_owner(Owner)
{
    m_owner->InsertControl(this);
}

TControl::~TControl()
{
    m_owner->RemoveControl(this);
}

void TControl::SetHandle(std::unique_ptr<WidgetSet::TControlHandle> Handle)
{
    m_handle = std::move(Handle);
    m_handle->SetFont(Font());
    m_handle->SetVisible(m_visible);
}

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    m_left = Left;
    m_top = Top;
    m_width = Width;
    m_height = Height;
    m_handle->SetBounds(Left, Top, Width, Height);
}

void TControl::SetCaption(const std::string& Caption)
{
    m_caption = Caption;
    m_handle->SetCaption(Caption);
    CaptionChanged();
}

// A control that can no longer be pressed leaves the focus with the window, with no control
// focused, until Tab or a click puts it on a button again; the platforms would hand it on.
void TControl::SetEnabled(bool Enabled)
{
    if (!Enabled && m_owner->ActiveControl() == this) {
        m_owner->FocusWindow();
    }
    m_enabled = Enabled;
    m_handle->SetEnabled(Enabled);
}

void TControl::SetVisible(bool Visible)
{
    if (!Visible && m_owner->ActiveControl() == this) {
        m_owner->FocusWindow();
    }
    m_visible = Visible;
    m_handle->SetVisible(Visible);
}

const TFont& TControl::Font() const
{
    return m_font ? *m_font : m_owner->Font();
}

void TControl::SetFont(const TFont& Font)
{
    m_font = Font;
    m_handle->SetFont(Font);
    FontChanged();
}

void TControl::ParentFontChanged()
{
    if (!m_font) {
        m_handle->SetFont(m_owner->Font());
        FontChanged();
    }
}

void TControl::ScaleBy(int M, int D, int PixelsPerInch)
{
    const int left = ScaleValue(Left(), M, D);
    const int top = ScaleValue(Top(), M, D);
    const int right = ScaleValue(Left() + Width(), M, D);
    const int bottom = ScaleValue(Top() + Height(), M, D);
    SetBounds(left, top, right - left, bottom - top);
    if (m_font) {
        SetFont(ScaleFont(*m_font, M, D, PixelsPerInch));
    }
}

TButton::TButton(TForm* Owner) : TControl(Owner)
{
    SetHandle(WidgetSet::CreateButton(*this));
}

WidgetSet::TButtonHandle& TButton::ButtonHandle() const
{
    return static_cast<WidgetSet::TButtonHandle&>(Handle());
}

void TButton::Click()
{
    if (!Enabled()) {
        return;
    }
    Dispatch([this] {
        if (OnClick) {
            OnClick(this);
        }
    });
}

char TButton::Mnemonic() const
{
    const std::size_t at = MnemonicAt(Caption());
    return at == std::string::npos ? 0 : UpperAscii(StripMnemonics(Caption())[at]);
}

void TButton::SetTabStop(bool TabStop)
{
    m_tabStop = TabStop;
    ButtonHandle().SetTabStop(TabStop);
}

void TButton::SetFocus()
{
    ButtonHandle().SetFocus();
    // Also while the window is inactive, when the platform reports no focus change until later.
    Owner()->FocusChanged(this);
}

TLabel::TLabel(TForm* Owner) : TControl(Owner)
{
    SetHandle(WidgetSet::CreateLabel(*this));
}

WidgetSet::TLabelHandle& TLabel::LabelHandle() const
{
    return static_cast<WidgetSet::TLabelHandle&>(Handle());
}

void TLabel::SetAlignment(TAlignment Alignment)
{
    m_alignment = Alignment;
    LabelHandle().SetAlignment(Alignment);
}

void TLabel::SetAutoSize(bool AutoSize)
{
    m_autoSize = AutoSize;
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    if (m_autoSize) {
        const WidgetSet::TSize size = LabelHandle().TextExtent(Caption());
        SetBounds(Left(), Top(), size.Width, size.Height);
    }
}

TBevel::TBevel(TForm* Owner) : TControl(Owner)
{
    SetHandle(WidgetSet::CreateBevel(*this));
}

void TBevel::SetStyle(TBevelStyle Style)
{
    m_style = Style;
    static_cast<WidgetSet::TBevelHandle&>(Handle()).SetStyle(Style);
}

std::string StripMnemonics(const std::string& Caption)
{
    std::string shown;
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&') {
            ++i;
            if (i == Caption.size()) {
                break;
            }
        }
        shown += Caption[i];
    }
    return shown;
}

std::size_t MnemonicAt(const std::string& Caption)
{
    std::size_t shown = 0;
    for (std::size_t i = 0; i < Caption.size(); ++i, ++shown) {
        if (Caption[i] == '&') {
            if (i + 1 < Caption.size() && Caption[i + 1] != '&') {
                return shown;
            }
            ++i;
        }
    }
    return std::string::npos;
}
