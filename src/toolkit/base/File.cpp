// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/System.h"

#include <utility>

// What a file is on every system: a test's reader stands in for the system's file.
namespace System {

TFile::TFile(std::uint64_t Size, TReader Reader) : m_size(Size), m_reader(std::move(Reader)) {}

TFile::~TFile()
{
    if (!m_reader) {
        Close();
    }
}

std::size_t TFile::ReadAt(char* Into, std::size_t Size, std::uint64_t Offset) const
{
    return m_reader ? m_reader(Into, Size, Offset) : ReadOpened(Into, Size, Offset);
}

} // namespace System
