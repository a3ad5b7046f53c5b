// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Controls.h"

#include "toolkit/base/Text.h"
#include "toolkit/widgets/Ansi.h"
#include "toolkit/widgets/Application.h"
#include "toolkit/widgets/Forms.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <vector>

QFont ToQFont(const TFont& Font)
{
    QFont font(ToQString(Font.Name));
    font.setPixelSize(std::max(1, Font.Height < 0 ? -Font.Height : Font.Height));
    font.setBold(Font.Bold);
    return font;
}

void AddFontResource(const std::string& Resource)
{
    QFontDatabase::addApplicationFont(QString::fromStdString(Resource));
}

void SubstituteFont(const std::string& Face, const std::string& Substitute)
{
    QFont::insertSubstitution(ToQString(Face), ToQString(Substitute));
}

int ScaleValue(int Value, int M, int D)
{
    const long long n = static_cast<long long>(Value) * M;
    const long long d = D;
    const long long magnitude = (2 * (n < 0 ? -n : n) + d) / (2 * d);
    return static_cast<int>(n < 0 ? -magnitude : magnitude);
}

QFont ScaleFont(const QFont& Font, int M, int D, int PixelsPerInch)
{
    const int height = -Font.pixelSize();
    const int points = ScaleValue(-height, 72, PixelsPerInch);
    const int scaledHeight = -ScaleValue(ScaleValue(points, M, D), PixelsPerInch, 72);
    QFont font = Font;
    font.setPixelSize(std::max(1, -scaledHeight));
    return font;
}

void TControl::ScaleBy(int M, int D, int PixelsPerInch)
{
    const int left = ScaleValue(Left(), M, D);
    const int top = ScaleValue(Top(), M, D);
    const int right = ScaleValue(Left() + Width(), M, D);
    const int bottom = ScaleValue(Top() + Height(), M, D);
    SetBounds(left, top, right - left, bottom - top);
    if (m_widget.testAttribute(Qt::WA_SetFont)) {
        m_widget.setFont(ScaleFont(m_widget.font(), M, D, PixelsPerInch));
    }
}

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    m_widget.setGeometry(Left, Top, Width, Height);
}

void TControl::SetCaption(const std::string& Caption)
{
    m_caption = Caption;
    CaptionChanged();
}

void TControl::SetEnabled(bool Enabled)
{
    // Qt would hand the focus on to the next control; the game wants it left with the window,
    // with no control focused, until Tab or a click puts it on a button again.
    if (!Enabled && m_widget.window()->focusWidget() == &m_widget) {
        m_widget.window()->setFocus(Qt::OtherFocusReason);
    }
    m_widget.setEnabled(Enabled);
}

TButton::TButton(TForm* Owner) : QPushButton(Owner), TControl(static_cast<QWidget&>(*this))
{
    setAutoDefault(false);
    SetTabStop(true);
    connect(this, &QPushButton::clicked, this, [this] {
        Dispatch([this] {
            if (OnClick) {
                OnClick(this);
            }
        });
    });
}

void TButton::Click()
{
    click();
}

char TButton::Mnemonic() const
{
    const std::string& caption = Caption();
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (caption[i + 1] != '&') {
                return UpperAscii(caption[i + 1]);
            }
            ++i;
        }
    }
    return 0;
}

void TButton::CaptionChanged()
{
    setText(ToQString(Caption()));
}

void TButton::initStyleOption(QStyleOptionButton* Option) const
{
    QPushButton::initStyleOption(Option);
    if (hasFocus()) {
        Option->state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        Option->features |= QStyleOptionButton::DefaultButton;
    }
}

void TButton::SetTabOrder(int TabOrder)
{
    m_tabOrder = TabOrder;
    if (!parentWidget()) {
        return;
    }
    // A plain cast, not findChildren: TButton has no meta-object of its own, so Qt would either
    // refuse it or hand back every QPushButton.
    std::vector<TButton*> buttons;
    for (QObject* child : parentWidget()->children()) {
        auto* button = dynamic_cast<TButton*>(child);
        if (button && button->TabStop()) {
            buttons.push_back(button);
        }
    }
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const TButton* a, const TButton* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        QWidget::setTabOrder(buttons[i - 1], buttons[i]);
    }
}

TLabel::TLabel(TForm* Owner) : QLabel(Owner), TControl(static_cast<QWidget&>(*this))
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLabel::SetAlignment(TAlignment Alignment)
{
    m_alignment = Alignment;
    update();
}

void TLabel::SetAutoSize(bool AutoSize)
{
    m_autoSize = AutoSize;
    AdjustBounds();
}

int TLabel::DrawFlags() const
{
    const int horizontal = m_alignment == TAlignment::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    return horizontal | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs;
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), DrawFlags(), ToQString(Caption()));
}

void TLabel::changeEvent(QEvent* Event)
{
    QLabel::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) {
        AdjustBounds();
    }
}

void TLabel::CaptionChanged()
{
    // What a screen reader reads: the text as shown, without the mnemonic markers.
    const QString shown = ToQString(StripMnemonics(Caption()));
    setText(shown);
    setAccessibleName(shown);
    AdjustBounds();
    update();
}

void TLabel::AdjustBounds()
{
    if (!m_autoSize) {
        return;
    }
    const QString text = ToQString(Caption());
    // Qt's text layout rounds a line up from the face's fractional metrics, a pixel taller than
    // the font's own height; scaled, that pixel reaches into the control below (the statistics
    // box at 175 %). A line is as tall as its font, as the design measures it: 18 at 13 pixels.
    const QFontMetrics metrics = fontMetrics();
    const int height = metrics.height() + static_cast<int>(text.count(u'\n')) * metrics.lineSpacing();
    SetBounds(Left(), Top(), metrics.size(DrawFlags(), text).width(), height);
}

TBevel::TBevel(TForm* Owner) : QWidget(Owner), TControl(static_cast<QWidget&>(*this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetStyle(TBevelStyle Style)
{
    m_style = Style;
    update();
}

void TBevel::paintEvent(QPaintEvent*)
{
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const bool lowered = m_style == TBevelStyle::Lowered;
    // Drawn in the window's whole device pixels, each logical edge on the device pixel it rounds
    // to, as the painter's clip and every other control's edges are: lines then neither fall
    // outside the clip nor under a neighbour that touches them, at any ratio. At 1.5 or 1.75 a
    // logical pixel covers one or two device pixels, depending on where it lies.
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    painter.scale(1 / ratio, 1 / ratio);
    painter.translate(-origin);
    auto x = [&](int logical) { return qRound(origin.x() + logical * ratio); };
    auto y = [&](int logical) { return qRound(origin.y() + logical * ratio); };
    // Device pixels [x(a), x(b)) x [y(c), y(d)): the logical rectangle [a, b) x [c, d).
    auto fill = [&](int a, int b, int c, int d, const QColor& colour) {
        painter.fillRect(x(a), y(c), x(b) - x(a), y(d) - y(c), colour);
    };
    const int w = width();
    const int h = height();
    const QColor topLeft = lowered ? shadow : highlight;
    fill(0, w, 0, 1, topLeft);
    fill(0, 1, 0, h, topLeft);
    const QColor bottomRight = lowered ? highlight : shadow;
    fill(0, w, h - 1, h, bottomRight);
    fill(w - 1, w, 0, h, bottomRight);
}
