// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"

#include "toolkit/widgets/Application.h"
#include "toolkit/widgets/WidgetSet.h"

#include <algorithm>

TForm::TForm() : m_handle(WidgetSet::CreateForm(*this)) {}

TForm::~TForm()
{
    // The controls go first, while the native window they live in is still there.
    while (!m_controls.empty()) {
        delete m_controls.back();
    }
    m_handle.reset();
    if (Application) {
        Application->FormDestroyed(this);
    }
}

void TForm::RemoveControl(TControl* Control)
{
    std::erase(m_controls, Control);
    if (m_activeControl == Control) {
        m_activeControl = nullptr;
    }
}

void TForm::SetClientWidth(int Width)
{
    m_clientWidth = Width;
    m_handle->SetClientSize(m_clientWidth, m_clientHeight);
}

void TForm::SetClientHeight(int Height)
{
    m_clientHeight = Height;
    m_handle->SetClientSize(m_clientWidth, m_clientHeight);
}

void TForm::SetCaption(const std::string& Caption)
{
    m_caption = Caption;
    m_handle->SetCaption(Caption);
}

void TForm::SetFont(const TFont& Font)
{
    m_font = Font;
    m_handle->SetFont(Font);
    for (TControl* control : m_controls) {
        control->ParentFontChanged();
    }
}

void TForm::Show()
{
    m_handle->Show();
}

void TForm::Close()
{
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
    }
}

void TForm::Announce(const std::string& Text)
{
    m_announcement = Text;
    m_handle->Announce(Text);
}

void TForm::AnnounceOnOpening(const std::string& Text)
{
    m_handle->AnnounceOnOpening(Text);
}

void TForm::AfterConstruction()
{
    Dispatch([this] {
        if (OnCreate) {
            OnCreate(this);
        }
    });
}

void TForm::FocusWindow()
{
    m_activeControl = nullptr;
    m_handle->SetFocus();
}

void TForm::FocusChanged(TControl* Control)
{
    m_activeControl = Control;
}

std::vector<TButton*> TForm::Buttons() const
{
    std::vector<TButton*> buttons;
    for (TControl* control : m_controls) {
        if (auto* button = dynamic_cast<TButton*>(control)) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

std::vector<TButton*> TForm::TabStops() const
{
    std::vector<TButton*> stops = Buttons();
    std::erase_if(stops, [](const TButton* b) { return !b->TabStop(); });
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TButton* a, const TButton* b) { return a->TabOrder() < b->TabOrder(); });
    return stops;
}

// The window gets the focus back where it was; where no usable control had it, on the first
// usable button that Tab stops at.
void TForm::Activated()
{
    if (auto* active = dynamic_cast<TButton*>(m_activeControl); active && active->Usable()) {
        active->SetFocus();
        return;
    }
    for (TButton* button : TabStops()) {
        if (button->Usable()) {
            button->SetFocus();
            return;
        }
    }
}
