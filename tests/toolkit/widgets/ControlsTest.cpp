// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/Driver.h"

#include "toolkit/widgets/Controls.h"
#include "toolkit/widgets/Forms.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

class ControlsTest : public testing::Test {
protected:
    ControlsTest()
    {
        m_form.SetClientWidth(305);
        m_form.SetClientHeight(171);
        m_form.SetFont({"Comic Sans MS", -13});
    }

    template <class Control> Control* Make(int Left, int Top, int Width, int Height)
    {
        auto* control = new Control(&m_form);
        control->SetBounds(Left, Top, Width, Height);
        return control;
    }

    // Whether any pixel of the column differs from the window's colour.
    static bool ColumnHasInk(const Driver::TImage& image, int x)
    {
        for (int y = 0; y < image.Height; ++y) {
            if (image.Pixel(x, y) != Driver::FaceColour()) {
                return true;
            }
        }
        return false;
    }

    TForm m_form;
};

TEST_F(ControlsTest, LabelTextIsNeverMarkup)
{
    auto* label = Make<TLabel>(0, 0, 10, 10);
    label->SetAutoSize(true);
    label->SetCaption("<b>x</b>");
    // What a screen reader reads of a window on screen; a browser tells nothing of one that is not.
    Driver::Show(m_form);
    EXPECT_EQ(Driver::AccessibleName(*label), "<b>x</b>");
    EXPECT_GT(label->Width(), 5 * Driver::TextWidth(*label, "x"));
}

TEST_F(ControlsTest, LabelMnemonicsAreHiddenFromTheText)
{
    auto width = [this](const std::string& caption) {
        auto* label = Make<TLabel>(0, 0, 10, 10);
        label->SetAutoSize(true);
        label->SetCaption(caption);
        return label->Width();
    };
    EXPECT_EQ(width("R&&D&X"), width("R&&DX"));
    EXPECT_LT(width("R&&D&X"), width("R&&D&&X"));
    auto* label = Make<TLabel>(0, 0, 10, 10);
    label->SetCaption("R&&D&X");
    Driver::Show(m_form);
    EXPECT_EQ(Driver::AccessibleName(*label), "R&DX");
}

TEST_F(ControlsTest, AutoSizeKeepsTheLeftEdgeAndFollowsTheFont)
{
    auto* label = Make<TLabel>(184, 32, 58, 18);
    label->SetCaption("Statistics");
    label->SetAutoSize(true);
    const int width = label->Width();
    m_form.SetFont({"Comic Sans MS", -26});
    EXPECT_EQ(label->Left(), 184);
    EXPECT_GT(label->Width(), width * 3 / 2);
}

TEST_F(ControlsTest, CentredTextWiderThanTheLabelLosesBothEnds)
{
    auto* label = Make<TLabel>(0, 0, 100, 18);
    label->SetAlignment(TAlignment::Center);
    label->SetCaption(std::string(60, 'W'));
    Driver::Show(m_form);
    const Driver::TImage image = Driver::Grab(*label);
    EXPECT_TRUE(ColumnHasInk(image, 0));
    EXPECT_TRUE(ColumnHasInk(image, image.Width - 1));

    label->SetCaption("W");
    const Driver::TImage narrow = Driver::Grab(*label);
    EXPECT_FALSE(ColumnHasInk(narrow, 0)) << "short text stays centred";
    EXPECT_TRUE(ColumnHasInk(narrow, narrow.Width / 2));
}

TEST_F(ControlsTest, BevelsDrawShadowAndHighlightLines)
{
    auto* bevel = Make<TBevel>(0, 0, 20, 10);
    Driver::Show(m_form);
    const Driver::TRgb shadow = Driver::ShadowColour();
    const Driver::TRgb highlight = Driver::HighlightColour();
    Driver::TImage image = Driver::Grab(*bevel);
    const auto device = [&image](int logical) { return static_cast<int>(std::lround(logical * image.Ratio)); };
    EXPECT_EQ(image.Pixel(0, device(5)), shadow);
    EXPECT_EQ(image.Pixel(device(10), 0), shadow);
    EXPECT_EQ(image.Pixel(image.Width - 1, device(5)), highlight);
    EXPECT_EQ(image.Pixel(device(10), image.Height - 1), highlight);

    bevel->SetStyle(TBevelStyle::Raised);
    image = Driver::Grab(*bevel);
    EXPECT_EQ(image.Pixel(0, device(5)), highlight);
    EXPECT_EQ(image.Pixel(image.Width - 1, device(5)), shadow);
}

// How many device pixels deep the run of one colour is, walking in from an edge.
int Depth(const Driver::TImage& image, int x, int y, int dx, int dy)
{
    const Driver::TRgb colour = image.Pixel(x, y);
    int depth = 0;
    for (; x >= 0 && y >= 0 && x < image.Width && y < image.Height && image.Pixel(x, y) == colour; x += dx, y += dy) {
        ++depth;
    }
    return depth;
}

// Each line covers the device pixels of one logical pixel where it lies: at ratios 1 and 2 one
// and two, at 1.5 two on the top and left and one on the bottom and right of this bevel. The test
// command runs this again on screens of several ratios.
TEST_F(ControlsTest, BevelLinesAreOneLogicalPixelOnEverySide)
{
    auto* bevel = Make<TBevel>(0, 0, 20, 10);
    Driver::Show(m_form);
    const Driver::TImage image = Driver::Grab(*bevel);
    const auto device = [&image](int logical) { return static_cast<int>(std::lround(logical * image.Ratio)); };
    const int right = image.Width - 1;
    const int bottom = image.Height - 1;
    EXPECT_EQ(Depth(image, right / 2, 0, 0, 1), device(1)) << "top at ratio " << image.Ratio;
    EXPECT_EQ(Depth(image, 0, bottom / 2, 1, 0), device(1)) << "left at ratio " << image.Ratio;
    EXPECT_EQ(Depth(image, right / 2, bottom, 0, -1), device(10) - device(9)) << "bottom at ratio " << image.Ratio;
    EXPECT_EQ(Depth(image, right, bottom / 2, -1, 0), device(20) - device(19)) << "right at ratio " << image.Ratio;
}

// A label made after a bevel, taller than its place, reaches into the bevel's top line: the line
// still shows whole, over the label's face and text.
TEST_F(ControlsTest, BevelLinesStayWholeUnderALabel)
{
    auto* bevel = Make<TBevel>(10, 20, 40, 20);
    auto* label = Make<TLabel>(0, 0, 60, 22);
    label->SetCaption("Statistics");
    Driver::Show(m_form);
    const Driver::TImage image = Driver::Grab(m_form);
    const auto device = [&image](int logical) { return static_cast<int>(std::lround(logical * image.Ratio)); };
    int wrong = 0;
    for (int y = device(bevel->Top()); y < device(bevel->Top() + 1); ++y) {
        for (int x = device(bevel->Left()); x < device(bevel->Left() + bevel->Width() - 1); ++x) {
            wrong += image.Pixel(x, y) != Driver::ShadowColour();
        }
    }
    EXPECT_EQ(image.Pixel(device(bevel->Left()), device(bevel->Top() + 1)), Driver::ShadowColour());
    EXPECT_EQ(wrong, 0) << "at ratio " << image.Ratio;
}

TEST_F(ControlsTest, ButtonsReportTheirSenderAndStates)
{
    auto* button = Make<TButton>(0, 0, 25, 25);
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

TEST_F(ControlsTest, TabFollowsTheTabOrderNotTheOrderMade)
{
    auto* second = Make<TButton>(0, 0, 25, 25);
    auto* first = Make<TButton>(30, 0, 25, 25);
    auto* skipped = Make<TButton>(60, 0, 25, 25);
    first->SetTabOrder(0);
    second->SetTabOrder(1);
    skipped->SetTabStop(false);
    Driver::Show(m_form);
    Driver::Activate(m_form);
    EXPECT_EQ(Driver::Focus(m_form), first) << "the first tab stop has the focus";
    Driver::Type(TKey::Tab);
    EXPECT_EQ(Driver::Focus(m_form), second);
    const Driver::TKeySpy spy(m_form, TKey::Tab);
    Driver::Type(TKey::Tab);
    // Past the last stop, a page lets Tab go on; Linux and Windows keep it in the window.
    if (Driver::Edition() == Driver::TEdition::Web) {
        EXPECT_TRUE(spy.Seen()) << "Tab past the last stop goes on to the page";
    } else {
        EXPECT_FALSE(spy.Seen());
        EXPECT_EQ(Driver::Focus(m_form), first) << "Tab wraps, past the button it does not stop at";
    }
}

} // namespace
