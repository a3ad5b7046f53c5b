// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Ansi.h"

#include <QFile>

#include <array>

namespace {

// 0x80..0x9F are the only bytes where Windows-1252 differs from Latin-1. Its five unassigned
// bytes pass through as the C1 controls of the same value, as Windows itself maps them.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString ToQString(const std::string& Text)
{
    QString result(static_cast<qsizetype>(Text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char c : Text) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char16_t{byte});
    }
    return result;
}

QString FromSystemText(const std::string& Text)
{
    return QFile::decodeName(QByteArray::fromStdString(Text));
}

std::string StripMnemonics(const std::string& Caption)
{
    std::string shown;
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&') {
            ++i;
            if (i == Caption.size()) {
                break;
            }
        }
        shown += Caption[i];
    }
    return shown;
}
