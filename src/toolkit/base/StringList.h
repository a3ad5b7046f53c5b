// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace StringListDetail {
struct FreeDeleter {
    void operator()(void* Memory) const { std::free(Memory); }
};
// The list's text and index, from malloc so that large ones can ask for huge pages.
template <class T> using Block = std::unique_ptr<T[], FreeDeleter>;
} // namespace StringListDetail

// A list of byte strings loaded from a text file, built for word lists of any size: the file's
// text is kept as one block with a start offset per line, and deleting an entry only marks it,
// so loading costs little more than reading the file and every operation stays logarithmic.
class TStringList {
public:
    TStringList();
    ~TStringList();

    // Replaces the contents with the lines of the file. CR, LF and CR LF each end a line, the
    // first NUL ends the text, and a final break adds no empty line. On any failure the list is
    // left as it was.
    void LoadFromFile(const std::string& FileName);

    std::size_t Count() const { return m_live.Count(); }
    std::string operator[](std::size_t Index) const;
    void Delete(std::size_t Index);

    // Sorting orders the entries by their bytes and keeps duplicates.
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool Value);

private:
    // The line numbers of the file still in the list, with "the i-th one left" found in
    // O(log n): a bit per line and a Fenwick tree over how many are left in each 64-line block.
    class LiveSet {
    public:
        void Reset(std::size_t Size);
        std::size_t Count() const { return m_count; }
        std::size_t Select(std::size_t Rank) const;
        void Erase(std::size_t Line);

    private:
        std::vector<std::uint64_t> m_bits;
        std::vector<std::uint64_t> m_tree;
        std::size_t m_count = 0;
    };

    std::uint64_t Start(std::size_t Line) const { return m_starts32 ? m_starts32[Line] : m_starts64[Line]; }
    std::string_view Line(std::size_t Line) const;
    void Sort();

    StringListDetail::Block<char> m_text;
    std::size_t m_textSize = 0;
    // Offsets fit 32 bits for any file under 4 GiB, which halves the index of a large list.
    StringListDetail::Block<std::uint32_t> m_starts32;
    StringListDetail::Block<std::uint64_t> m_starts64;
    LiveSet m_live;
    bool m_sorted = false;
};
