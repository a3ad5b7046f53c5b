// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"

#include "toolkit/widgets/Application.h"
#include "toolkit/widgets/WidgetSet.h"

#include <algorithm>

TScreen* Screen = nullptr;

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

bool TForm::KeyDown(TKey Key, TShiftState Shift)
{
    switch (Key) {
    case TKey::Escape:
        return CancelKey(Shift);
    case TKey::Return:
        return PressFocusedKey(Shift);
    case TKey::Tab:
        return TabKey(Shift);
    case TKey::Left:
    case TKey::Up:
        return ArrowKey(false, Shift);
    case TKey::Right:
    case TKey::Down:
        return ArrowKey(true, Shift);
    default:
        return MnemonicKey(Key, Shift);
    }
}

namespace {

bool Plain(TShiftState Shift)
{
    return !Shift.Shift && !Shift.Ctrl && !Shift.Alt;
}

// The usable button Steps places on from From, wrapping around; with no From, counting from
// before the first. Null if none is usable.
TButton* NextUsable(const std::vector<TButton*>& Buttons, TButton* From, bool Forward)
{
    const auto count = static_cast<std::ptrdiff_t>(Buttons.size());
    const auto found = std::find(Buttons.begin(), Buttons.end(), From) - Buttons.begin();
    const std::ptrdiff_t at = found < count ? found : (Forward ? -1 : count);
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t place = ((at + (Forward ? step : -step)) % count + count) % count;
        if (Buttons[static_cast<std::size_t>(place)]->Usable()) {
            return Buttons[static_cast<std::size_t>(place)];
        }
    }
    return nullptr;
}

} // namespace

// Esc presses the Cancel button, only without Shift, Ctrl and Alt.
bool TForm::CancelKey(TShiftState Shift)
{
    if (!Plain(Shift)) {
        return false;
    }
    for (TButton* button : Buttons()) {
        if (button->Cancel() && button->Usable()) {
            button->Click();
            break;
        }
    }
    return true;
}

// Enter presses the focused button, only without Shift, Ctrl and Alt; with none focused, nothing:
// no button is the default one.
bool TForm::PressFocusedKey(TShiftState Shift)
{
    if (auto* focused = dynamic_cast<TButton*>(m_activeControl); focused && Plain(Shift)) {
        focused->Click();
    }
    return true;
}

// Tab and Shift+Tab walk the buttons that Tab stops at, in their tab order; Ctrl+Tab does nothing.
// Where the platform lets Tab leave the window, the walk does not wrap: past either end the key is
// not the window's, and the focus goes on to what surrounds it.
bool TForm::TabKey(TShiftState Shift)
{
    if (Shift.Alt) {
        return false;
    }
    if (!Shift.Ctrl) {
        const std::vector<TButton*> stops = TabStops();
        auto* focused = dynamic_cast<TButton*>(m_activeControl);
        TButton* next = NextUsable(stops, focused, !Shift.Shift);
        const auto place = [&stops](const TButton* button) { return std::find(stops.begin(), stops.end(), button); };
        const bool wraps = next && place(focused) != stops.end() &&
                           (Shift.Shift ? place(next) >= place(focused) : place(next) <= place(focused));
        if (wraps && WidgetSet::TabLeavesWindow()) {
            return false;
        }
        if (next) {
            next->SetFocus();
        }
    }
    return true;
}

// The arrows walk every usable button in the order they were made, wrapping at both ends; not with
// Alt, and not while no button has the focus.
bool TForm::ArrowKey(bool Forward, TShiftState Shift)
{
    auto* focused = dynamic_cast<TButton*>(m_activeControl);
    if (focused && !Shift.Alt) {
        if (TButton* next = NextUsable(Buttons(), focused, Forward)) {
            next->SetFocus();
        }
    }
    return true;
}

// A letter in either case, with or without Alt but not with Ctrl, presses the usable button whose
// mnemonic it is, without moving the focus. A plain letter that presses nothing is still the
// window's; an Alt+letter goes on to the system.
bool TForm::MnemonicKey(TKey Key, TShiftState Shift)
{
    if (Key < TKey::A || Key > TKey::Z || Shift.Ctrl) {
        return false;
    }
    const auto letter = static_cast<char>(Key);
    for (TButton* button : Buttons()) {
        if (button->Mnemonic() == letter && button->Usable()) {
            button->Click();
            return true;
        }
    }
    return !Shift.Alt;
}

// With no screen yet (a Wayland compositor may announce it late) or one that reports nonsense,
// the window keeps the size and pixels per inch it was designed for.
int TScreen::Width() const
{
    const int reported = WidgetSet::ScreenWidth();
    const int width = reported > 0 ? reported : DesignedWidth;
    const TForm* main = Application ? Application->MainForm() : nullptr;
    if (!main || main->DesignedClientWidth() <= 0) {
        return width;
    }
    // The width at which the main window fills all the room it has.
    const int available = WidgetSet::AvailableWidth();
    const int room = available > 0 ? available : width;
    const int filled = room * DesignedWidth / main->DesignedClientWidth();
    if (available > 0 && ScaleValue(main->DesignedClientWidth(), width, DesignedWidth) > available) {
        return filled;
    }
    const int least = WidgetSet::LeastTargetSize();
    const int narrowest = main->NarrowestDesignedButton();
    if (least == 0 || narrowest == 0 || ScaleValue(narrowest, width, DesignedWidth) >= least) {
        return width;
    }
    return filled;
}

int TScreen::PixelsPerInch() const
{
    const int pixelsPerInch = WidgetSet::ScreenPixelsPerInch();
    return pixelsPerInch > 0 ? pixelsPerInch : DesignedPixelsPerInch;
}
