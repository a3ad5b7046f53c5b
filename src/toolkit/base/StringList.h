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

namespace System {
class TFile;
} // namespace System

namespace StringListDetail {
struct FreeDeleter {
    void operator()(void* Memory) const { std::free(Memory); }
};
// The list's text and index, from malloc so that large ones can ask for huge pages.
template <class T> using Block = std::unique_ptr<T[], FreeDeleter>;
} // namespace StringListDetail

// How a load reads, so that tests reach every path with small files: a file that states more
// than Seam bytes is read in two parts that meet at Seam (0: only files from 8 MiB, split in the
// middle on a huge page), the second by a thread of its own unless Helper is false, when the parts
// take turns as they do where no thread can be had; the text's memory starts at FirstCapacity
// bytes, or the stated size if that is more, and grows while more comes.
struct TReadPlan {
    std::uint64_t Seam = 0;
    std::size_t FirstCapacity = 64 * 1024;
    bool Helper = true;
};
void SetReadPlanForTesting(const TReadPlan& Plan);

// How many entries each block has left, summed so that the block holding the entry of any rank
// is found, and a block's count lowered, in logarithmic time: a Fenwick tree. Node i holds the
// sum of the LowestBit(i) blocks that end with block i - 1.
class TCountTree {
public:
    TCountTree() = default;
    // Built in place over Counts[1..Blocks], one count per block; Counts[0] is not used.
    TCountTree(StringListDetail::Block<std::uint64_t> Counts, std::size_t Blocks);

    // The block holding the entry of that rank among those left, and its rank within the block.
    std::pair<std::size_t, std::uint64_t> Find(std::uint64_t Rank) const;
    void Decrement(std::size_t Block);

private:
    static std::size_t LowestBit(std::size_t Node) { return Node & (~Node + 1); }

    StringListDetail::Block<std::uint64_t> m_nodes;
    std::size_t m_blocks = 0;
};

// A list of byte strings loaded from a text file, built for word lists of any size: the file's
// text is kept as it was read, with a sparse index of blocks of up to 64 lines (a start offset, a
// bit per line still in the list, and a count tree of how many are left), about 4% of the text.
// Loading costs about as much as reading the file; finding or deleting "the i-th entry left" is
// logarithmic, plus a scan of at most one block's 2 KiB.
class TStringList {
public:
    TStringList();
    ~TStringList();

    // Replaces the contents with the lines of the file. CR, LF and CR LF each end a line, the
    // first NUL ends the text, and a final break adds no empty line. On any failure the list is
    // left as it was. A file that changes while it is read gives the lines of what was read.
    void LoadFromFile(const std::string& FileName);
    void LoadFromFile(const System::TFile& File);

    std::size_t Count() const { return m_count; }
    std::string operator[](std::size_t Index) const;
    void Delete(std::size_t Index);

    // The list keeps the file's order, duplicates included; it is never sorted.
    bool Sorted() const { return false; }
    void SetSorted(bool Value);

private:
    // The block and the line within it of the entry of that rank among those left.
    std::pair<std::size_t, unsigned> Select(std::size_t Rank) const;

    StringListDetail::Block<char> m_text;
    std::size_t m_textSize = 0;
    // Where each block's first line starts, in 64 bits whatever the text's size.
    StringListDetail::Block<std::uint64_t> m_starts;
    StringListDetail::Block<std::uint64_t> m_live;
    TCountTree m_tree;
    std::size_t m_count = 0;
};
