// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/Driver.h"

#include "toolkit/widgets/Controls.h"
#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/qt/QtControls.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The styles a Linux desktop may set for Qt programs (QT_STYLE_OVERRIDE, or its platform theme):
// Qt's own, Adwaita and Adwaita-Dark where Debian's adwaita-qt6 is installed, and Fusion in the
// dark colours a desktop's dark scheme gives it.
struct StyleCase {
    const char* Name;
    const char* Style;
    bool DarkPalette;
};

void PrintTo(const StyleCase& c, std::ostream* out)
{
    *out << c.Name;
}

double Luminance(Driver::TRgb Colour)
{
    auto channel = [](unsigned value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((Colour >> 16) & 0xFF) + 0.7152 * channel((Colour >> 8) & 0xFF) +
           0.0722 * channel(Colour & 0xFF);
}

// As WCAG measures it: 3 to 1 is the least a control's border needs to be seen.
double Contrast(Driver::TRgb A, Driver::TRgb B)
{
    const double a = Luminance(A), b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

constexpr double Seen = 3;

// How many pixels deep, from the middle of each edge of a button without a caption, its border
// stands out from its face (the middle of the button) by at least the contrast that is seen.
std::vector<int> BorderDepths(const Driver::TImage& Image)
{
    const Driver::TRgb face = Image.Pixel(Image.Width / 2, Image.Height / 2);
    auto depth = [&](int x, int y, int dx, int dy) {
        int n = 0;
        while (x >= 0 && y >= 0 && x < Image.Width && y < Image.Height && Contrast(Image.Pixel(x, y), face) >= Seen) {
            ++n;
            x += dx;
            y += dy;
        }
        return n;
    };
    const int midX = Image.Width / 2, midY = Image.Height / 2;
    return {depth(0, midY, 1, 0), depth(midX, 0, 0, 1), depth(Image.Width - 1, midY, -1, 0),
            depth(midX, Image.Height - 1, 0, -1)};
}

class FocusUnderStyle : public testing::TestWithParam<StyleCase> {
protected:
    void SetUp() override
    {
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
        QStyle* style = QStyleFactory::create(GetParam().Style);
        if (!style) {
            GTEST_SKIP() << GetParam().Style << " is not installed (Debian: adwaita-qt6)";
        }
        QApplication::setStyle(style);
        if (GetParam().DarkPalette) {
            QApplication::setPalette(QPalette(QColor(0x35, 0x35, 0x35)));
        }
    }
    void TearDown() override
    {
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
    }

    QString m_style;
    QPalette m_palette;
};

TEST_P(FocusUnderStyle, IsTheHeaviestBorderInThePalettesColours)
{
    TForm form;
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    auto* focused = new TButton(&form);
    focused->SetBounds(10, 10, 120, 30);
    auto* other = new TButton(&form);
    other->SetBounds(10, 50, 120, 30);
    Driver::Show(form);
    Driver::Activate(form);
    focused->SetFocus();
    ASSERT_EQ(Driver::Focus(form), focused);

    const Driver::TImage shown = Driver::Grab(*focused);
    const std::vector<int> heavy = BorderDepths(shown);
    const std::vector<int> plain = BorderDepths(Driver::Grab(*other));
    // A line one pixel wide covers this many device pixels at most: the bevels' lines, and the
    // styles' borders.
    const int line = static_cast<int>(std::ceil(shown.Ratio));
    const QPalette palette = QApplication::palette(&Widget(*focused));
    std::vector<Driver::TRgb> colours;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        colours.push_back(palette.color(static_cast<QPalette::ColorRole>(role)).rgb() & 0xFFFFFF);
    }
    const Driver::TRgb window = palette.color(QPalette::Window).rgb() & 0xFFFFFF;
    for (std::size_t side = 0; side < heavy.size(); ++side) {
        EXPECT_GE(heavy[side], 2 * line) << "side " << side << ": twice as heavy as a line";
        EXPECT_GT(heavy[side], plain[side]) << "side " << side << ": heavier than the unfocused button's border";
    }
    const Driver::TRgb edge = shown.Pixel(0, shown.Height / 2);
    EXPECT_NE(std::find(colours.begin(), colours.end(), edge), colours.end())
        << std::hex << edge << " is none of the palette's colours";
    EXPECT_GE(Contrast(edge, window), Seen) << "seen against the window around it";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(QtStyles, FocusUnderStyle, testing::Values(
    StyleCase{"Fusion", "Fusion", false},
    StyleCase{"FusionDark", "Fusion", true},
    StyleCase{"Windows", "Windows", false},
    StyleCase{"Adwaita", "Adwaita", false},
    StyleCase{"AdwaitaDark", "Adwaita-Dark", false}),
    [](const auto& row) { return std::string(row.param.Name); });
// clang-format on

} // namespace
