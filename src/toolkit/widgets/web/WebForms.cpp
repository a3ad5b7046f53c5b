// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"

#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/web/Web.h"

namespace {

// The window is an element of the page, as large as its client area, in the middle of the width
// the page gives it; its caption is the page's title, which a browser shows on its tab.
class TWebForm : public WidgetSet::TFormHandle {
public:
    explicit TWebForm(TForm& Form) : m_element(Web::MakeForm()), m_form(Form)
    {
        Web::Listen(m_element, [this](const Web::TReport& Report) { return Answer(Report); });
    }
    ~TWebForm() override { Web::Remove(m_element); }
    TWebForm(const TWebForm&) = delete;
    TWebForm& operator=(const TWebForm&) = delete;

    void SetClientSize(int Width, int Height) override { Web::SetBounds(m_element, 0, 0, Width, Height); }
    void SetCaption(const std::string& Caption) override
    {
        Web::SetText(m_element, Web::FromGameText(Caption), std::string::npos);
    }
    // The window draws no text of its own: its controls take the font.
    void SetFont(const TFont&) override {}
    // As on Windows, an error box comes before the window: it shows once the box is closed.
    void Show() override
    {
        if (Web::BoxIsUp()) {
            Web::ShowWhenNoBoxIsUp(m_form);
            return;
        }
        Web::SetVisible(m_element, true);
        Web::SetMain(m_element);
    }
    void SetFocus() override { Web::Focus(m_element); }
    void Announce(const std::string& Text) override { Web::Announce(m_element, Web::FromGameText(Text)); }
    void AnnounceOnOpening(const std::string& Text) override { m_opening = Text; }

    int Element() const { return m_element; }

private:
    bool Answer(const Web::TReport& Report)
    {
        switch (Report.Event) {
        case Web::TEvent::Focus:
            m_form.FocusChanged(nullptr);
            return true;
        case Web::TEvent::Activated:
            m_form.Activated();
            // After the focus, which a screen reader says first.
            if (!m_opening.empty()) {
                Announce(m_opening);
                m_opening.clear();
            }
            return true;
        case Web::TEvent::Resized:
            m_form.ScreenWidthChanged();
            return true;
        case Web::TEvent::Key:
            return Key(static_cast<TKey>(Report.Key), {Report.Shift, Report.Ctrl, Report.Alt});
        default:
            return false;
        }
    }

    // Alt+Space is the system's; a browser's button would take it for a press.
    bool Key(TKey Pressed, TShiftState Shift)
    {
        if (Pressed == TKey::Space && Shift.Alt) {
            return true;
        }
        return m_form.KeyDown(Pressed, Shift);
    }

    int m_element;
    TForm& m_form;
    std::string m_opening;
};

} // namespace

namespace Web {

int ElementOf(const TForm& Form)
{
    return static_cast<const TWebForm&>(Form.Handle()).Element();
}

} // namespace Web

namespace WidgetSet {

std::unique_ptr<TFormHandle> CreateForm(TForm& Form)
{
    return std::make_unique<TWebForm>(Form);
}

} // namespace WidgetSet
