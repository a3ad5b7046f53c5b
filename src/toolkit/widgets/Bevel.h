// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/widgets/Controls.h"

#include <array>
#include <vector>

// How a bevel is drawn, the same in every back end: each draws these lines as it is told.

// The four 1-pixel lines of a bevel of that size, in its own coordinates and in the order they are
// drawn: a lowered bevel has the shadow on its top and left and the highlight on its bottom and
// right, a raised one the reverse, and the bottom and right lines own the corners they share.
struct TBevelLine {
    int Left, Top, Right, Bottom;
    bool Shadow;
};
std::array<TBevelLine, 4> BevelLines(int Width, int Height, TBevelStyle Style);
// The parts of the window's bevel lines that lie within a label, in the label's coordinates and in
// the order they are drawn. A label draws them over its own face and text: where the font's
// rounding makes a label taller than its place (the heading over the statistics box at 150 % on
// Windows), the box it stands on still shows whole.
std::vector<TBevelLine> BevelLinesWithin(const TLabel& Label);
