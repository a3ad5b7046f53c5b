// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"

#include <algorithm>
#include <optional>

// A window scaled to the screen, and scaled again from its design when the screen's width changes.

void TForm::ScaleBy(int M, int D)
{
    if (!m_designed) {
        // 0: scaled by some other ratio than the screen's share, which a new screen does not change.
        const int screenWidth = M == Screen->Width() ? M : 0;
        m_designed = TDesigned{{}, m_clientWidth, m_clientHeight, m_font, screenWidth, D};
        for (TControl* control : m_controls) {
            m_designed->Places.push_back({control, control->Left(), control->Top(), control->Width(), control->Height(),
                                          control->ParentFont() ? std::nullopt : std::optional(control->Font())});
        }
    }
    const int pixelsPerInch = Screen->PixelsPerInch();
    for (TControl* control : m_controls) {
        control->ScaleBy(M, D, pixelsPerInch);
    }
    SetClientWidth(ScaleValue(ClientWidth(), M, D));
    SetClientHeight(ScaleValue(ClientHeight(), M, D));
    SetFont(ScaleFont(m_font, M, D, pixelsPerInch));
}

int TForm::DesignedClientWidth() const
{
    return m_designed ? m_designed->ClientWidth : m_clientWidth;
}

int TForm::NarrowestDesignedButton() const
{
    int narrowest = 0;
    auto consider = [&narrowest](const TControl* control, int width) {
        if (dynamic_cast<const TButton*>(control) && (narrowest == 0 || width < narrowest)) {
            narrowest = width;
        }
    };
    if (m_designed) {
        for (const TDesigned::TPlace& place : m_designed->Places) {
            consider(place.Control, place.Width);
        }
    } else {
        for (const TControl* control : m_controls) {
            consider(control, control->Width());
        }
    }
    return narrowest;
}

void TForm::ScreenWidthChanged()
{
    const int width = Screen->Width();
    if (!m_designed || m_designed->ScreenWidth == 0 || m_designed->ScreenWidth == width) {
        return;
    }
    const TDesigned designed = *m_designed;
    for (const TDesigned::TPlace& place : designed.Places) {
        if (std::find(m_controls.begin(), m_controls.end(), place.Control) != m_controls.end()) {
            place.Control->SetBounds(place.Left, place.Top, place.Width, place.Height);
            if (place.Font) {
                place.Control->SetFont(*place.Font);
            }
        }
    }
    SetClientWidth(designed.ClientWidth);
    SetClientHeight(designed.ClientHeight);
    SetFont(designed.Font);
    ScaleBy(width, designed.D);
    m_designed->ScreenWidth = width;
}
