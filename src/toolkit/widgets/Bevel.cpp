// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Bevel.h"

#include "toolkit/widgets/Forms.h"

#include <algorithm>

std::array<TBevelLine, 4> BevelLines(int Width, int Height, TBevelStyle Style)
{
    const bool lowered = Style == TBevelStyle::Lowered;
    return {{{0, 0, Width, 1, lowered},
             {0, 0, 1, Height, lowered},
             {0, Height - 1, Width, Height, !lowered},
             {Width - 1, 0, Width, Height, !lowered}}};
}

std::vector<TBevelLine> BevelLinesWithin(const TLabel& Label)
{
    std::vector<TBevelLine> within;
    for (const TControl* control : Label.Owner()->Controls()) {
        const auto* bevel = dynamic_cast<const TBevel*>(control);
        if (!bevel || !bevel->Visible()) {
            continue;
        }
        const int dx = bevel->Left() - Label.Left();
        const int dy = bevel->Top() - Label.Top();
        for (const TBevelLine& line : BevelLines(bevel->Width(), bevel->Height(), bevel->Style())) {
            const TBevelLine part{std::max(line.Left + dx, 0), std::max(line.Top + dy, 0),
                                  std::min(line.Right + dx, Label.Width()), std::min(line.Bottom + dy, Label.Height()),
                                  line.Shadow};
            if (part.Left < part.Right && part.Top < part.Bottom) {
                within.push_back(part);
            }
        }
    }
    return within;
}
