// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Controls.h"

#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/web/Web.h"

namespace {

// What every control's element does with the class library's settings.
template <class Handle> class TWebControl : public Handle {
public:
    // Made by one of Web's Make functions, in its owner's element.
    TWebControl(TControl& Control, int (*Make)(int Form))
        : m_element(Make(Web::ElementOf(*Control.Owner()))), m_control(Control)
    {
    }
    ~TWebControl() override { Web::Remove(m_element); }
    TWebControl(const TWebControl&) = delete;
    TWebControl& operator=(const TWebControl&) = delete;

    void SetBounds(int Left, int Top, int Width, int Height) override
    {
        Web::SetBounds(m_element, Left, Top, Width, Height);
    }
    void SetCaption(const std::string& Caption) override
    {
        Web::SetText(m_element, Web::FromGameText(StripMnemonics(Caption)), MnemonicAt(Caption));
    }
    void SetEnabled(bool Enabled) override { Web::SetEnabled(m_element, Enabled); }
    void SetVisible(bool Visible) override { Web::SetVisible(m_element, Visible); }
    void SetFont(const TFont& Font) override
    {
        Web::SetFont(m_element, Web::Families(Font.Name), Font.PixelHeight(), Font.Bold);
    }

    int Element() const { return m_element; }

protected:
    TControl& Control() const { return m_control; }

private:
    int m_element;
    TControl& m_control;
};

class TWebButton : public TWebControl<WidgetSet::TButtonHandle> {
public:
    explicit TWebButton(TButton& Button) : TWebControl(Button, Web::MakeButton)
    {
        Web::Listen(Element(), [&Button](const Web::TReport& Report) {
            if (Report.Event == Web::TEvent::Click) {
                Button.Click();
            } else if (Report.Event == Web::TEvent::Focus) {
                Button.Owner()->FocusChanged(&Button);
            }
            return true;
        });
    }

    void SetFocus() override { Web::Focus(Element()); }
    // Clicks focus a button that Tab passes over too, as on the desktop.
    void SetTabStop(bool TabStop) override { Web::SetTabStop(Element(), TabStop); }
};

// Its text set as text, never as markup: opaque in the window's colour, "&" marking a mnemonic,
// tabs expanded, no wrapping, clipped to its rectangle, and centred text that is too wide losing
// both its ends.
class TWebLabel : public TWebControl<WidgetSet::TLabelHandle> {
public:
    explicit TWebLabel(TLabel& Label) : TWebControl(Label, Web::MakeLabel) {}

    void SetAlignment(TAlignment Alignment) override { Web::SetCentred(Element(), Alignment == TAlignment::Center); }
    WidgetSet::TSize TextExtent(const std::string& Caption) const override
    {
        const TFont& font = Control().Font();
        WidgetSet::TSize size;
        Web::Measure(Web::FromGameText(StripMnemonics(Caption)), Web::Families(font.Name), font.PixelHeight(),
                     font.Bold, size.Width, size.Height);
        return size;
    }
};

// Four lines, each an element of its own, drawn by the toolkit's rule; over the labels, so that a
// label never covers them.
class TWebBevel : public TWebControl<WidgetSet::TBevelHandle> {
public:
    explicit TWebBevel(TBevel& Bevel) : TWebControl(Bevel, Web::MakeBevel), m_bevel(Bevel) {}

    void SetBounds(int Left, int Top, int Width, int Height) override
    {
        TWebControl::SetBounds(Left, Top, Width, Height);
        Web::SetLines(Element(), Width, Height, m_bevel.Style());
    }
    void SetCaption(const std::string&) override {}
    void SetStyle(TBevelStyle Style) override { Web::SetLines(Element(), m_bevel.Width(), m_bevel.Height(), Style); }

private:
    TBevel& m_bevel;
};

} // namespace

namespace Web {

int ElementOf(const TControl& Control)
{
    if (const auto* button = dynamic_cast<const TWebControl<WidgetSet::TButtonHandle>*>(&Control.Handle())) {
        return button->Element();
    }
    if (const auto* label = dynamic_cast<const TWebControl<WidgetSet::TLabelHandle>*>(&Control.Handle())) {
        return label->Element();
    }
    if (const auto* bevel = dynamic_cast<const TWebControl<WidgetSet::TBevelHandle>*>(&Control.Handle())) {
        return bevel->Element();
    }
    return 0;
}

} // namespace Web

namespace WidgetSet {

std::unique_ptr<TButtonHandle> CreateButton(TButton& Button)
{
    return std::make_unique<TWebButton>(Button);
}

std::unique_ptr<TLabelHandle> CreateLabel(TLabel& Label)
{
    return std::make_unique<TWebLabel>(Label);
}

std::unique_ptr<TBevelHandle> CreateBevel(TBevel& Bevel)
{
    return std::make_unique<TWebBevel>(Bevel);
}

} // namespace WidgetSet
