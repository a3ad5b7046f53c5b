// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TForm;

namespace WidgetSet {
class TControlHandle;
class TButtonHandle;
class TLabelHandle;
class TBevelHandle;
} // namespace WidgetSet

// The common base of everything that raises events, so a handler can be told who sent it.
class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A font as the game describes it: a face name and, when negative, a character height in pixels.
struct TFont {
    std::string Name;
    int Height = 0;
    bool Bold = false;
    // The height a back end without Windows' two kinds of font height draws it at, in pixels.
    int PixelHeight() const { return Height < 0 ? -Height : Height; }
    bool operator==(const TFont&) const = default;
};

// v * M / D to the nearest integer, halves away from zero.
int ScaleValue(int Value, int M, int D);
// A font's character height scaled through its point size at the given pixels per inch, each
// step rounded like ScaleValue.
TFont ScaleFont(const TFont& Font, int M, int D, int PixelsPerInch);

// What every control of a window has: bounds in plain pixels, a caption, enabled and visible
// states, a tag and a font. The window that owns it frees it; the back end shows it natively.
class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetBounds(int Left, int Top, int Width, int Height);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& Caption);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool Enabled);
    // The control's own setting, whether or not the window is on screen yet.
    bool Visible() const { return m_visible; }
    void SetVisible(bool Visible);
    // Whether a key or the mouse can press or focus it now.
    bool Usable() const { return m_enabled && m_visible; }

    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }

    // The control's own font once it has one, the window's until then.
    const TFont& Font() const;
    void SetFont(const TFont& Font);
    bool ParentFont() const { return !m_font; }

    // Scales the edges by M / D, so that controls that touch still touch; a font of the
    // control's own is scaled too.
    void ScaleBy(int M, int D, int PixelsPerInch);

    TForm* Owner() const { return m_owner; }
    WidgetSet::TControlHandle& Handle() const { return *m_handle; }

protected:
    // Joins the owner's controls; the owner frees it.
    explicit TControl(TForm* Owner);
    void SetHandle(std::unique_ptr<WidgetSet::TControlHandle> Handle);
    virtual void CaptionChanged() {}
    virtual void FontChanged() {}

private:
    friend class TForm;
    // The window's font changed; a control without one of its own takes it.
    void ParentFontChanged();

    TForm* m_owner;
    std::unique_ptr<WidgetSet::TControlHandle> m_handle;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    std::string m_caption;
    bool m_enabled = true;
    bool m_visible = true;
    int m_tag = 0;
    std::optional<TFont> m_font;
};

class TButton : public TControl {
public:
    explicit TButton(TForm* Owner);

    TNotifyEvent OnClick;
    // Presses the button as a click would, if it is enabled; a failure goes to the error box.
    void Click();
    // The letter after a single "&" in the caption, upper-cased; 0 if there is none.
    char Mnemonic() const;

    // The button that Esc presses.
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool Cancel) { m_cancel = Cancel; }
    // Whether Tab stops at it, in the order of TabOrder among the window's buttons.
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool TabStop);
    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int TabOrder) { m_tabOrder = TabOrder; }

    void SetFocus();

private:
    WidgetSet::TButtonHandle& ButtonHandle() const;

    bool m_cancel = false;
    bool m_tabStop = true;
    int m_tabOrder = 0;
};

enum class TAlignment { LeftJustify, Center };

// Its caption as the game expects: opaque in the window's colour, "&" marking a mnemonic, tabs
// expanded, no wrapping, clipped to its rectangle, never read as markup.
class TLabel : public TControl {
public:
    explicit TLabel(TForm* Owner);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment Alignment);
    // Fits the label to its text, keeping its left edge, now and whenever its text or font changes.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool AutoSize);

protected:
    void CaptionChanged() override { AdjustBounds(); }
    void FontChanged() override { AdjustBounds(); }

private:
    WidgetSet::TLabelHandle& LabelHandle() const;
    void AdjustBounds();

    TAlignment m_alignment = TAlignment::LeftJustify;
    bool m_autoSize = false;
};

enum class TBevelStyle { Lowered, Raised };

// A 1-pixel box in the system's shadow and highlight colours: lowered has the shadow on its top and
// left, raised on its bottom and right. It only frames and takes no clicks.
class TBevel : public TControl {
public:
    explicit TBevel(TForm* Owner);

    TBevelStyle Style() const { return m_style; }
    void SetStyle(TBevelStyle Style);

private:
    TBevelStyle m_style = TBevelStyle::Lowered;
};

// The text a control shows for a caption with mnemonic markers: "&" dropped, "&&" kept as "&".
std::string StripMnemonics(const std::string& Caption);
// Where the letter that a single "&" marks stands in that text, or npos.
std::size_t MnemonicAt(const std::string& Caption);
