// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// The word list's line rules written the slow, obvious way, to check the fast loader against: the
// text ends at its first NUL; a CR, an LF or a CR LF pair ends a line, even an empty one; after
// the last break, what is left is one more line, if anything is.
inline Lines SplitSlowly(const std::string& bytes)
{
    const std::string text = bytes.substr(0, bytes.find('\0'));
    Lines lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}
