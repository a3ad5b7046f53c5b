// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/GameFixture.h"

#include <algorithm>
#include <cmath>

namespace {

struct Geometry {
    int Left, Top, Width, Height;
};

struct ScreenCase {
    int ScreenWidth, PixelsPerInch;
    int ClientWidth, ClientHeight;
    Geometry LetterA, ButtonNext, BevelWord;
    int WindowFont, WordFont; // character heights in pixels
    // "Statistics" fitted to the built-in face: the design's 58 x 18 at 640, as near as a free face
    // comes; any other face misses it by far more than the tolerance.
    int HeadingWidth, HeadingHeight;
};

// The same build runs on several screens (see tests/CMakeLists.txt, tests/windows/Tests.cmake and
// tests/web/Tests.cmake); each checks its own row. Fonts are scaled through their point size at the
// screen's pixels per inch, so the same share of a 1920 pixel screen has other font sizes at each Windows scale.
const ScreenCase Screens[] = {
    {640, 96, 305, 171, {18, 38, 25, 25}, {184, 107, 105, 25}, {7, 7, 291, 20}, 13, 16, 61, 18},
    {800, 96, 381, 214, {23, 48, 31, 31}, {230, 134, 131, 31}, {9, 9, 364, 25}, 17, 20, 82, 24},
    {1024, 96, 488, 274, {29, 61, 40, 40}, {294, 171, 168, 40}, {11, 11, 466, 32}, 21, 25, 102, 29},
    {1280, 96, 610, 342, {36, 76, 50, 50}, {368, 214, 210, 50}, {14, 14, 582, 40}, 27, 32, 126, 37},
    {1920, 120, 915, 513, {54, 114, 75, 75}, {552, 321, 315, 75}, {21, 21, 873, 60}, 40, 50, 188, 57},
    {1920, 144, 915, 513, {54, 114, 75, 75}, {552, 321, 315, 75}, {21, 21, 873, 60}, 42, 48, 194, 59},
    {1920, 192, 915, 513, {54, 114, 75, 75}, {552, 321, 315, 75}, {21, 21, 873, 60}, 40, 48, 188, 57},
};

const ScreenCase& ThisScreen()
{
    const auto row = std::find_if(std::begin(Screens), std::end(Screens), [](const ScreenCase& c) {
        return c.ScreenWidth == Screen->Width() && c.PixelsPerInch == Screen->PixelsPerInch();
    });
    if (row == std::end(Screens)) {
        ADD_FAILURE() << "no expectations for a screen " << Screen->Width() << " wide at " << Screen->PixelsPerInch()
                      << " pixels per inch";
        return Screens[0];
    }
    return *row;
}

Geometry Of(TControl* control)
{
    return {control->Left(), control->Top(), control->Width(), control->Height()};
}

bool operator==(const Geometry& a, const Geometry& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

void PrintTo(const Geometry& g, std::ostream* out)
{
    *out << g.Left << "," << g.Top << " " << g.Width << "x" << g.Height;
}

using Scaling = GameFixture;

TEST_F(Scaling, WindowTakesTheSameShareOfTheScreen)
{
    Start("ab\n");
    const ScreenCase* row = &ThisScreen();
    EXPECT_EQ(Lexivor->ClientWidth(), row->ClientWidth);
    EXPECT_EQ(Lexivor->ClientHeight(), row->ClientHeight);
    EXPECT_EQ(Of(Letter('A')), row->LetterA);
    EXPECT_EQ(Of(Lexivor->ButtonNext), row->ButtonNext);
    EXPECT_EQ(Of(Lexivor->BevelWord), row->BevelWord);
    EXPECT_EQ(-Lexivor->Font().Height, row->WindowFont);
    EXPECT_EQ(-Lexivor->TheWord->Font().Height, row->WordFont);
    EXPECT_EQ(Letter('Q')->Font(), Lexivor->Font());
    // As the system renders them, within its rounding.
    EXPECT_NEAR(Driver::FaceShown(*Letter('Q')).Height, row->WindowFont, 1);
    EXPECT_NEAR(Driver::FaceShown(*Lexivor->TheWord).Height, row->WordFont, 1);
}

TEST_F(Scaling, ControlsThatTouchStillTouch)
{
    Start("ab\n");
    for (std::size_t k = 0; k < 26; ++k) {
        if (k % 6 < 5 && k + 1 < 26) {
            EXPECT_EQ(Letters[k]->Left() + Letters[k]->Width(), Letters[k + 1]->Left()) << k;
        }
        if (k + 6 < 26) {
            EXPECT_EQ(Letters[k]->Top() + Letters[k]->Height(), Letters[k + 6]->Top()) << k;
        }
    }
}

TEST_F(Scaling, StatisticsHeadingRefitsItsScaledFont)
{
    Start("ab\n");
    EXPECT_EQ(Lexivor->Label1->Left(), ScaleValue(184, Screen->Width(), 640));
    EXPECT_EQ(Lexivor->Label1->Width(), Driver::TextWidth(*Lexivor->Label1, "Statistics"));
    // Laid out with whole-pixel advances (Qt, Windows) or fractional ones (a browser), a word's
    // width differs by a pixel in thirty or so; another face misses by far more.
    EXPECT_NEAR(Lexivor->Label1->Width(), ThisScreen().HeadingWidth, ThisScreen().HeadingWidth / 25 + 1);
    EXPECT_NEAR(Lexivor->Label1->Height(), ThisScreen().HeadingHeight, 1);
}

// Every bevel of the window, as the window draws it with all its controls, shows each of its four
// lines one logical pixel deep along its whole length: no line lost to rounding, none painted
// over by a neighbour. A logical edge lies on the device pixel it rounds to. The test command
// runs this on screens of several device pixel ratios.
TEST_F(Scaling, BevelLinesStayWholeAndUncovered)
{
    Start("ab\n");
    const Driver::TImage image = Driver::Grab(*Lexivor);
    auto device = [&image](int logical) { return static_cast<int>(std::lround(logical * image.Ratio)); };
    for (const TBevel* bevel : {Lexivor->BevelWord, Lexivor->BevelStats, Lexivor->BevelKeys}) {
        const bool raised = bevel == Lexivor->BevelKeys;
        const Driver::TRgb topLeft = raised ? Driver::HighlightColour() : Driver::ShadowColour();
        const Driver::TRgb bottomRight = raised ? Driver::ShadowColour() : Driver::HighlightColour();
        const int left = bevel->Left(), top = bevel->Top();
        const int right = left + bevel->Width(), bottom = top + bevel->Height();
        int wrong = 0;
        // Every device pixel of the logical rectangle [x0, x1) x [y0, y1) has the colour.
        auto expect = [&](int x0, int y0, int x1, int y1, Driver::TRgb colour) {
            for (int y = device(y0); y < device(y1); ++y) {
                for (int x = device(x0); x < device(x1); ++x) {
                    wrong += image.Pixel(x, y) != colour;
                }
            }
        };
        // The bottom and right lines are drawn last, so they own the corners they share.
        expect(left, top, right - 1, top + 1, topLeft);
        expect(left, top, left + 1, bottom - 1, topLeft);
        expect(left, bottom - 1, right, bottom, bottomRight);
        expect(right - 1, top, right, bottom, bottomRight);
        EXPECT_EQ(wrong, 0) << "bevel at " << left << "," << top << " at ratio " << image.Ratio;
    }
}

TEST_F(Scaling, FailedLoadLeavesTheWindowUnscaled)
{
    Start(nullptr);
    EXPECT_EQ(Lexivor->ClientWidth(), 305);
    EXPECT_EQ(Of(Letter('A')), (Geometry{18, 38, 25, 25}));
    EXPECT_EQ(Lexivor->Font().Height, -13);
}

TEST(ScaleValue, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(ScaleValue(1, 5, 2), 3);
    EXPECT_EQ(ScaleValue(-1, 5, 2), -3);
    EXPECT_EQ(ScaleValue(184, 1024, 640), 294);
    EXPECT_EQ(ScaleValue(12, 1024, 640), 19);
}

} // namespace
