// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <string>

class TForm;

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
};

QFont ToQFont(const TFont& Font);

// Makes a face that the program carries as a resource available to every window, whatever the
// system has.
void AddFontResource(const std::string& Resource);
// Text asked for in Face is drawn in Substitute where the system has no Face itself.
void SubstituteFont(const std::string& Face, const std::string& Substitute);

// v * M / D to the nearest integer, halves away from zero.
int ScaleValue(int Value, int M, int D);
// A font's character height scaled through its point size at the given pixels per inch, each
// step rounded like ScaleValue.
QFont ScaleFont(const QFont& Font, int M, int D, int PixelsPerInch);

// What every control of the window has: bounds in plain pixels, a caption, enabled and visible
// states, a tag. The control is its own Qt widget; the window owns it as its Qt parent.
class TControl : public TObject {
public:
    int Left() const { return m_widget.x(); }
    int Top() const { return m_widget.y(); }
    int Width() const { return m_widget.width(); }
    int Height() const { return m_widget.height(); }
    void SetBounds(int Left, int Top, int Width, int Height);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& Caption);

    bool Enabled() const { return m_widget.isEnabled(); }
    void SetEnabled(bool Enabled);
    // The control's own setting, whether or not the window is on screen yet.
    bool Visible() const { return !m_widget.isHidden(); }
    // Whether a key or the mouse can press or focus it now.
    bool Usable() const { return Enabled() && Visible(); }
    void SetVisible(bool Visible) { m_widget.setVisible(Visible); }

    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }

    void SetFont(const TFont& Font) { m_widget.setFont(ToQFont(Font)); }

    // Scales the edges by M / D, so that controls that touch still touch; a font of the
    // control's own is scaled too.
    void ScaleBy(int M, int D, int PixelsPerInch);

protected:
    explicit TControl(QWidget& Widget) : m_widget(Widget) {}
    virtual void CaptionChanged() {}

private:
    QWidget& m_widget;
    std::string m_caption;
    int m_tag = 0;
};

class TButton : public QPushButton, public TControl {
public:
    explicit TButton(TForm* Owner);

    TNotifyEvent OnClick;
    // Presses the button as a click would, if it is enabled.
    void Click();
    // The letter after a single "&" in the caption, upper-cased; 0 if there is none.
    char Mnemonic() const;

    // The button that Esc presses.
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool Cancel) { m_cancel = Cancel; }
    bool TabStop() const { return focusPolicy() == Qt::StrongFocus; }
    void SetTabStop(bool TabStop) { setFocusPolicy(TabStop ? Qt::StrongFocus : Qt::ClickFocus); }
    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int TabOrder);

protected:
    void CaptionChanged() override;
    // The focused button is always drawn as the active one, with the heavier border, so the player
    // sees which button Enter and Space press, not only once Tab has been used.
    void initStyleOption(QStyleOptionButton* Option) const override;

private:
    bool m_cancel = false;
    int m_tabOrder = 0;
};

enum class TAlignment { LeftJustify, Center };

// Draws its caption itself, as the game expects: opaque in the window's colour, "&" marking a
// mnemonic, tabs expanded, clipped to its rectangle, never read as markup. It stays a QLabel so
// screen readers see it as one.
class TLabel : public QLabel, public TControl {
public:
    explicit TLabel(TForm* Owner);

    void SetAlignment(TAlignment Alignment);
    // Fits the label to its text, keeping its left edge, now and whenever its font changes.
    void SetAutoSize(bool AutoSize);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void CaptionChanged() override;

private:
    int DrawFlags() const;
    void AdjustBounds();

    TAlignment m_alignment = TAlignment::LeftJustify;
    bool m_autoSize = false;
};

enum class TBevelStyle { Lowered, Raised };

// A 1-pixel box in the palette's shadow and highlight colours; it only frames and takes no clicks.
class TBevel : public QWidget, public TControl {
public:
    explicit TBevel(TForm* Owner);
    void SetStyle(TBevelStyle Style);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TBevelStyle m_style = TBevelStyle::Lowered;
};
