// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace StringListDetail {
struct FreeDeleter {
    void operator()(void* Memory) const { std::free(Memory); }
};
// The list's text and index, from malloc so that large ones can ask for huge pages.
template <class T> using Block = std::unique_ptr<T[], FreeDeleter>;
} // namespace StringListDetail

// A list of byte strings loaded from a text file, built for word lists of any size: the file's
// text is kept as it was read, with a sparse index of blocks of up to 64 lines (a start offset, a
// bit per line still in the list, and a Fenwick tree of how many are left), about 3% of the text.
// Loading costs about as much as reading the file; finding or deleting "the i-th entry left" is
// logarithmic, plus a scan of at most one block's 2 KiB.
class TStringList {
public:
    TStringList();
    ~TStringList();

    // Replaces the contents with the lines of the file. CR, LF and CR LF each end a line, the
    // first NUL ends the text, and a final break adds no empty line. On any failure the list is
    // left as it was.
    void LoadFromFile(const std::string& FileName);

    std::size_t Count() const { return m_count; }
    std::string operator[](std::size_t Index) const;
    void Delete(std::size_t Index);

    // The list keeps the file's order, duplicates included; it is never sorted.
    bool Sorted() const { return false; }
    void SetSorted(bool Value);

private:
    std::uint64_t BlockStart(std::size_t Block) const { return m_starts32 ? m_starts32[Block] : m_starts64[Block]; }
    // The block and the line within it of the entry of that rank among those left.
    std::pair<std::size_t, unsigned> Select(std::size_t Rank) const;

    StringListDetail::Block<char> m_text;
    std::size_t m_textSize = 0;
    std::size_t m_blocks = 0;
    // Offsets fit 32 bits for any text under 4 GiB, which keeps the index small.
    StringListDetail::Block<std::uint32_t> m_starts32;
    StringListDetail::Block<std::uint64_t> m_starts64;
    StringListDetail::Block<std::uint64_t> m_live;
    StringListDetail::Block<std::uint64_t> m_tree;
    std::size_t m_count = 0;
};
