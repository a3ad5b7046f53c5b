// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Controls.h"

#include "toolkit/widgets/Bevel.h"
#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/qt/Ansi.h"
#include "toolkit/widgets/qt/QtControls.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

QFont ToQFont(const TFont& Font)
{
    QFont font(ToQString(Font.Name));
    font.setPixelSize(std::max(1, Font.PixelHeight()));
    font.setBold(Font.Bold);
    return font;
}

QWidget& Widget(const TControl& Control)
{
    return dynamic_cast<QWidget&>(Control.Handle());
}

QWidget& Widget(const TForm& Form)
{
    return dynamic_cast<QWidget&>(Form.Handle());
}

namespace {

// A painter on the widget in the window's whole device pixels, each logical edge on the device pixel
// it rounds to, as the painter's clip and every other control's edges are: lines then neither fall
// outside the clip nor under a neighbour that touches them, at any ratio. At 1.5 or 1.75 a logical
// pixel covers one or two device pixels, depending on where it lies.
class TDevicePainter : public QPainter {
public:
    explicit TDevicePainter(QWidget& Widget) : QPainter(&Widget), m_ratio(Widget.devicePixelRatioF())
    {
        m_origin = deviceTransform().map(QPointF(0, 0));
        scale(1 / m_ratio, 1 / m_ratio);
        translate(-m_origin);
    }
    int X(int Logical) const { return qRound(m_origin.x() + Logical * m_ratio); }
    int Y(int Logical) const { return qRound(m_origin.y() + Logical * m_ratio); }
    // The most device pixels a line one logical pixel wide covers.
    int Line() const { return static_cast<int>(std::ceil(m_ratio)); }

private:
    qreal m_ratio;
    QPointF m_origin;
};

// Whatever a style draws for the focus (Adwaita's is a dotted line at a contrast of 2.6 to 1, and
// Adwaita-Dark's hardly shows), the focused button's border is drawn again twice as heavy as any
// other line in the window, in its text's colour, which every palette sets apart from the face.
void PaintFocusBorder(QWidget& Widget)
{
    TDevicePainter painter(Widget);
    const QColor ink = Widget.palette().color(QPalette::ButtonText);
    const int left = painter.X(0), top = painter.Y(0);
    const int right = painter.X(Widget.width()), bottom = painter.Y(Widget.height());
    const int width = 2 * painter.Line();
    painter.fillRect(left, top, right - left, width, ink);
    painter.fillRect(left, bottom - width, right - left, width, ink);
    painter.fillRect(left, top, width, bottom - top, ink);
    painter.fillRect(right - width, top, width, bottom - top, ink);
}

// What every control's widget does with the class library's settings.
template <class Base, class Handle> class TQtControl : public Base, public Handle {
public:
    explicit TQtControl(TControl& Control) : Base(&Widget(*Control.Owner())) {}

    void SetBounds(int Left, int Top, int Width, int Height) override { this->setGeometry(Left, Top, Width, Height); }
    void SetEnabled(bool Enabled) override { this->setEnabled(Enabled); }
    void SetVisible(bool Visible) override { this->setVisible(Visible); }
    void SetFont(const TFont& Font) override { this->setFont(ToQFont(Font)); }
};

class TQtButton : public TQtControl<QPushButton, WidgetSet::TButtonHandle> {
public:
    explicit TQtButton(TButton& Button) : TQtControl(Button), m_button(Button)
    {
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] { m_button.Click(); });
    }

    void SetCaption(const std::string& Caption) override { setText(ToQString(Caption)); }
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    // Clicks focus a button that Tab passes over too, as on Windows.
    void SetTabStop(bool TabStop) override { setFocusPolicy(TabStop ? Qt::StrongFocus : Qt::ClickFocus); }

protected:
    void focusInEvent(QFocusEvent* Event) override
    {
        QPushButton::focusInEvent(Event);
        m_button.Owner()->FocusChanged(&m_button);
    }

    // The focused button is always drawn as the active one, with the heavier border, so the player
    // sees which button Enter and Space press, not only once Tab has been used.
    void initStyleOption(QStyleOptionButton* Option) const override
    {
        QPushButton::initStyleOption(Option);
        if (hasFocus()) {
            Option->state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
            Option->features |= QStyleOptionButton::DefaultButton;
        }
    }

    void paintEvent(QPaintEvent* Event) override
    {
        QPushButton::paintEvent(Event);
        if (hasFocus()) {
            PaintFocusBorder(*this);
        }
    }

private:
    TButton& m_button;
};

void PaintBevelLines(QWidget& Widget, std::span<const TBevelLine> Lines)
{
    const QColor shadow = Widget.palette().color(QPalette::Dark);
    const QColor highlight = Widget.palette().color(QPalette::Light);
    TDevicePainter painter(Widget);
    for (const TBevelLine& line : Lines) {
        painter.fillRect(painter.X(line.Left), painter.Y(line.Top), painter.X(line.Right) - painter.X(line.Left),
                         painter.Y(line.Bottom) - painter.Y(line.Top), line.Shadow ? shadow : highlight);
    }
}

// Draws its caption itself: opaque in the window's colour, "&" marking a mnemonic, tabs expanded,
// clipped to its rectangle, never read as markup. It stays a QLabel, holding the text as shown,
// so that screen readers read it as one.
class TQtLabel : public TQtControl<QLabel, WidgetSet::TLabelHandle> {
public:
    explicit TQtLabel(TLabel& Label) : TQtControl(Label), m_label(Label)
    {
        setTextFormat(Qt::PlainText);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void SetCaption(const std::string& Caption) override
    {
        m_caption = ToQString(Caption);
        const QString shown = ToQString(StripMnemonics(Caption));
        setText(shown);
        setAccessibleName(shown);
        update();
    }
    void SetAlignment(TAlignment Alignment) override
    {
        m_alignment = Alignment;
        update();
    }
    // Qt's text layout rounds a line up from the face's fractional metrics, a pixel taller than
    // the font's own height; scaled, that pixel reaches into the control below (the statistics
    // box at 175 %). A line is as tall as its font, as the design measures it: 18 at 13 pixels.
    WidgetSet::TSize TextExtent(const std::string& Caption) const override
    {
        const QString text = ToQString(Caption);
        const QFontMetrics metrics = fontMetrics();
        const int height = metrics.height() + static_cast<int>(text.count(u'\n')) * metrics.lineSpacing();
        return {metrics.size(DrawFlags(), text).width(), height};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        {
            QPainter painter(this);
            painter.fillRect(rect(), palette().window());
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(rect(), DrawFlags(), m_caption);
        }
        const std::vector<TBevelLine> lines = BevelLinesWithin(m_label);
        PaintBevelLines(*this, lines);
    }

private:
    int DrawFlags() const
    {
        const int horizontal = m_alignment == TAlignment::Center ? Qt::AlignHCenter : Qt::AlignLeft;
        return horizontal | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs;
    }

    TLabel& m_label;
    QString m_caption;
    TAlignment m_alignment = TAlignment::LeftJustify;
};

class TQtBevel : public TQtControl<QWidget, WidgetSet::TBevelHandle> {
public:
    explicit TQtBevel(TBevel& Bevel) : TQtControl(Bevel) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    void SetCaption(const std::string&) override {}
    void SetStyle(TBevelStyle Style) override
    {
        m_style = Style;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TBevelStyle m_style = TBevelStyle::Lowered;
};

void TQtBevel::paintEvent(QPaintEvent*)
{
    const std::array<TBevelLine, 4> lines = BevelLines(width(), height(), m_style);
    PaintBevelLines(*this, lines);
}

} // namespace

namespace WidgetSet {

std::unique_ptr<TButtonHandle> CreateButton(TButton& Button)
{
    return std::make_unique<TQtButton>(Button);
}

std::unique_ptr<TLabelHandle> CreateLabel(TLabel& Label)
{
    return std::make_unique<TQtLabel>(Label);
}

std::unique_ptr<TBevelHandle> CreateBevel(TBevel& Bevel)
{
    return std::make_unique<TQtBevel>(Bevel);
}

} // namespace WidgetSet
