// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Controls.h"
#include "toolkit/widgets/Ansi.h"
#include "toolkit/widgets/Forms.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ControlsTest : public testing::Test {
protected:
    ControlsTest() { m_form.SetFont({"Comic Sans MS", -13}); }

    // Whether any pixel of the column differs from the window's colour.
    bool ColumnHasInk(const QImage& image, int x) const
    {
        const QRgb background = m_form.palette().color(QPalette::Window).rgb();
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                return true;
            }
        }
        return false;
    }

    TForm m_form;
};

TEST_F(ControlsTest, LabelTextIsNeverMarkup)
{
    auto* label = new TLabel(&m_form);
    label->SetAutoSize(true);
    label->SetCaption("<b>x</b>");
    EXPECT_EQ(label->accessibleName(), "<b>x</b>");
    EXPECT_GT(label->Width(), 5 * label->fontMetrics().horizontalAdvance("x"));
}

TEST_F(ControlsTest, LabelMnemonicsAreHiddenFromTheText)
{
    auto width = [this](const std::string& caption) {
        auto* label = new TLabel(&m_form);
        label->SetAutoSize(true);
        label->SetCaption(caption);
        return label->Width();
    };
    EXPECT_EQ(width("R&&D&X"), width("R&&DX"));
    EXPECT_LT(width("R&&D&X"), width("R&&D&&X"));
    auto* label = new TLabel(&m_form);
    label->SetCaption("R&&D&X");
    EXPECT_EQ(label->accessibleName(), "R&DX");
}

TEST_F(ControlsTest, AutoSizeKeepsTheLeftEdgeAndFollowsTheFont)
{
    auto* label = new TLabel(&m_form);
    label->SetBounds(184, 32, 58, 18);
    label->SetCaption("Statistics");
    label->SetAutoSize(true);
    const int width = label->Width();
    m_form.SetFont({"Comic Sans MS", -26});
    EXPECT_EQ(label->Left(), 184);
    EXPECT_GT(label->Width(), width * 3 / 2);
}

TEST_F(ControlsTest, CentredTextWiderThanTheLabelLosesBothEnds)
{
    auto* label = new TLabel(&m_form);
    label->SetBounds(0, 0, 100, 18);
    label->SetAlignment(TAlignment::Center);
    label->SetCaption(std::string(60, 'W'));
    const QImage image = label->grab().toImage();
    EXPECT_TRUE(ColumnHasInk(image, 0));
    EXPECT_TRUE(ColumnHasInk(image, 99));

    label->SetCaption("W");
    const QImage narrow = label->grab().toImage();
    EXPECT_FALSE(ColumnHasInk(narrow, 0)) << "short text stays centred";
    EXPECT_TRUE(ColumnHasInk(narrow, 50));
}

TEST_F(ControlsTest, BevelsDrawShadowAndHighlightLines)
{
    auto* bevel = new TBevel(&m_form);
    bevel->SetBounds(0, 0, 20, 10);
    const QRgb shadow = m_form.palette().color(QPalette::Dark).rgb();
    const QRgb highlight = m_form.palette().color(QPalette::Light).rgb();
    QImage image = bevel->grab().toImage();
    EXPECT_EQ(image.pixel(0, 5), shadow);
    EXPECT_EQ(image.pixel(10, 0), shadow);
    EXPECT_EQ(image.pixel(19, 5), highlight);
    EXPECT_EQ(image.pixel(10, 9), highlight);

    bevel->SetStyle(TBevelStyle::Raised);
    image = bevel->grab().toImage();
    EXPECT_EQ(image.pixel(0, 5), highlight);
    EXPECT_EQ(image.pixel(19, 5), shadow);
}

// How many device pixels deep the run of one colour is, walking in from an edge.
int Depth(const QImage& image, QPoint from, QPoint step)
{
    const QRgb colour = image.pixel(from);
    int depth = 0;
    for (QPoint p = from; image.valid(p) && image.pixel(p) == colour; p += step) {
        ++depth;
    }
    return depth;
}

// Each line covers the device pixels of one logical pixel where it lies: at ratios 1 and 2 one
// and two, at 1.5 two on the top and left and one on the bottom and right of this bevel. The test
// command runs this again on screens of several ratios.
TEST_F(ControlsTest, BevelLinesAreOneLogicalPixelOnEverySide)
{
    auto* bevel = new TBevel(&m_form);
    bevel->SetBounds(0, 0, 20, 10);
    const QImage image = bevel->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    auto device = [ratio](int logical) { return qRound(logical * ratio); };
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    EXPECT_EQ(Depth(image, {right / 2, 0}, {0, 1}), device(1)) << "top at ratio " << ratio;
    EXPECT_EQ(Depth(image, {0, bottom / 2}, {1, 0}), device(1)) << "left at ratio " << ratio;
    EXPECT_EQ(Depth(image, {right / 2, bottom}, {0, -1}), device(10) - device(9)) << "bottom at ratio " << ratio;
    EXPECT_EQ(Depth(image, {right, bottom / 2}, {-1, 0}), device(20) - device(19)) << "right at ratio " << ratio;
}

TEST_F(ControlsTest, ButtonsReportTheirSenderAndStates)
{
    auto* button = new TButton(&m_form);
    button->SetTag(7);
    TObject* sender = nullptr;
    button->OnClick = [&sender](TObject* s) { sender = s; };
    button->Click();
    EXPECT_EQ(sender, button);

    sender = nullptr;
    button->SetEnabled(false);
    button->Click();
    EXPECT_EQ(sender, nullptr) << "a disabled button cannot be pressed";
    button->SetVisible(false);
    EXPECT_FALSE(button->Visible());
    EXPECT_EQ(button->Tag(), 7);
}

TEST_F(ControlsTest, TabOrderChainsOnlyTheFormsOwnButtons)
{
    // A push button that is no TButton must neither be read as one nor be chained between them.
    auto* foreign = new QPushButton(&m_form);
    auto* second = new TButton(&m_form);
    auto* first = new TButton(&m_form);
    first->SetTabOrder(0);
    second->SetTabOrder(1);
    EXPECT_EQ(first->nextInFocusChain(), second);
    EXPECT_NE(foreign->nextInFocusChain(), second);
}

} // namespace
