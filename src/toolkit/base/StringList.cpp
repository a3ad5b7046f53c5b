// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/StringList.h"

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/LineScan.h"
#include "toolkit/base/System.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

using StringListDetail::Block;

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
// Smaller files are read by one thread: a second would cost more than it saves.
constexpr std::uint64_t TwoThreadsFrom = std::uint64_t{8} << 20;

TReadPlan Plan;

// Each thread reads a chunk, then scans it while it is still in the cache; the system says how much.
std::size_t Chunk()
{
    return System::LargeFileReading().Chunk;
}

template <class T> Block<T> Allocate(std::size_t count)
{
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
        throw std::bad_alloc();
    }
    void* memory = System::AllocateLarge(std::max<std::size_t>(count * sizeof(T), 1));
    if (!memory) {
        throw std::bad_alloc();
    }
    return Block<T>(static_cast<T*>(memory));
}

// A stretch of the file that one thread reads and scans. The file may change size while it is
// read: End is where its bytes really ended.
struct Part {
    std::uint64_t Begin = 0;
    std::uint64_t Planned = 0;
    std::uint64_t End = 0;
    LineScan::Scanner Scanner;
    std::exception_ptr Failure;
};

void ReadPart(const System::TFile& file, char* text, Part& part)
{
    try {
        std::uint64_t at = part.Begin;
        while (at < part.Planned && !part.Scanner.MetNul()) {
            const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(Chunk(), part.Planned - at));
            const std::size_t got = file.ReadAt(text + at, want, at);
            part.Scanner.Scan(text, at, at + got);
            at += got;
            if (got < want) {
                break;
            }
        }
        part.End = at;
    } catch (...) {
        part.Failure = std::current_exception();
    }
}

// The second half of a large file goes to a helper thread, split on a huge page so that each
// thread touches whole pages of its own. Where no thread can be had, the halves take turns.
void ReadParts(const System::TFile& file, char* text, std::vector<Part>& parts)
{
    std::thread helper;
    if (parts.size() > 1 && Plan.Helper) {
        try {
            helper = std::thread(ReadPart, std::cref(file), text, std::ref(parts[1]));
        } catch (const std::system_error&) {
        }
    }
    ReadPart(file, text, parts[0]);
    if (helper.joinable()) {
        helper.join();
    } else if (parts.size() > 1) {
        ReadPart(file, text, parts[1]);
    }
    for (const Part& part : parts) {
        if (part.Failure) {
            std::rethrow_exception(part.Failure);
        }
    }
}

[[noreturn]] void ThrowIndexError(std::size_t index)
{
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

// The file's text, up to its end or its first NUL, with its lines gathered into blocks by the
// parts that read it, in text order.
struct Text {
    Block<char> Data;
    std::uint64_t Size = 0;
    std::vector<Part> Parts;
};

// One part for a small file, or where a second thread would not pay; for a large one, two halves
// split on a huge page, the second starting with the byte before it so that a break across the
// seam is read as one.
std::vector<Part> PlanParts(const System::TFile& file)
{
    const std::uint64_t size = file.Size();
    const bool planned = Plan.Seam == 0;
    const bool split = planned ? size >= TwoThreadsFrom && System::LargeFileReading().TwoReaders : size > Plan.Seam;
    std::vector<Part> parts(split ? 2 : 1);
    const std::uint64_t half = planned ? size / 2 / HugePage * HugePage : Plan.Seam;
    parts[0].Planned = parts.size() > 1 ? half : size;
    if (parts.size() > 1) {
        char before = '\n';
        file.ReadAt(&before, 1, half - 1);
        parts[1] = Part{half, size, 0, LineScan::Scanner(before), nullptr};
    }
    return parts;
}

// The text runs on from part to part until a NUL or a part that ended early; the parts after
// that one are not the list's.
void JoinParts(std::vector<Part>& parts)
{
    std::size_t used = 0;
    while (used < parts.size()) {
        const Part& part = parts[used++];
        if (part.Scanner.MetNul() || part.End < part.Planned) {
            break;
        }
    }
    parts.resize(used);
}

// Reads on after the last part, making room as the file goes on: files under /proc report size 0,
// and a file may grow while it is read. Returns where the bytes ended.
std::uint64_t ReadOn(const System::TFile& file, Block<char>& text, std::size_t& capacity, Part& last)
{
    std::uint64_t end = last.End;
    while (!last.Scanner.MetNul()) {
        if (end == capacity) {
            // Usually the file simply ends here: look before making room for more.
            char next;
            if (file.ReadAt(&next, 1, end) == 0) {
                break;
            }
            if (capacity > std::numeric_limits<std::size_t>::max() / 2) {
                throw std::bad_alloc();
            }
            capacity *= 2;
            Block<char> bigger = Allocate<char>(capacity);
            std::memcpy(bigger.get(), text.get(), static_cast<std::size_t>(end));
            text = std::move(bigger);
        }
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(Chunk(), capacity - end));
        const std::size_t got = file.ReadAt(text.get() + end, want, end);
        if (got == 0) {
            break;
        }
        last.Scanner.Scan(text.get(), end, end + got);
        end += got;
    }
    return end;
}

Text ReadText(const System::TFile& file)
{
    // The stated size only plans the reading; whatever follows is read after it. A file larger than
    // the process can address (on a 32-bit system) cannot be held, whatever it turns out to hold.
    if (file.Size() > std::numeric_limits<std::size_t>::max()) {
        throw std::bad_alloc();
    }
    std::size_t capacity = std::max<std::size_t>(static_cast<std::size_t>(file.Size()), Plan.FirstCapacity);
    Block<char> text = Allocate<char>(capacity);
    std::vector<Part> parts = PlanParts(file);
    ReadParts(file, text.get(), parts);
    JoinParts(parts);
    Part& last = parts.back();
    const std::uint64_t end = ReadOn(file, text, capacity, last);
    for (Part& part : parts) {
        part.Scanner.Builder.Close();
    }
    const std::uint64_t textSize = last.Scanner.MetNul() ? last.Scanner.Nul() : end;
    return {std::move(text), textSize, std::move(parts)};
}

} // namespace

TStringList::TStringList() = default;
TStringList::~TStringList() = default;

void SetReadPlanForTesting(const TReadPlan& ReadPlan)
{
    Plan = ReadPlan;
}

// The file is closed again before this returns, whether the reading succeeds or not.
void TStringList::LoadFromFile(const std::string& FileName)
{
    LoadFromFile(System::TFile(FileName));
}

void TStringList::LoadFromFile(const System::TFile& File)
{
    Text text = ReadText(File);

    std::size_t blocks = 0;
    for (const Part& part : text.Parts) {
        blocks += part.Scanner.Builder.Blocks.size();
    }
    Block<std::uint64_t> starts = Allocate<std::uint64_t>(blocks);
    Block<std::uint64_t> live = Allocate<std::uint64_t>(blocks);
    Block<std::uint64_t> counts = Allocate<std::uint64_t>(blocks + 1);
    std::size_t count = 0;
    std::size_t block = 0;
    for (Part& part : text.Parts) {
        const std::vector<std::uint64_t> built = std::move(part.Scanner.Builder.Blocks);
        for (const std::uint64_t entry : built) {
            const unsigned lines = LineScan::BlockLines(entry);
            starts[block] = LineScan::BlockFirst(entry);
            live[block] = lines == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << lines) - 1;
            counts[++block] = lines;
            count += lines;
        }
    }
    TCountTree tree(std::move(counts), blocks);

    // Nothing below can fail, so the list changes only once the whole file has been taken in.
    m_text = std::move(text.Data);
    m_textSize = static_cast<std::size_t>(text.Size);
    m_starts = std::move(starts);
    m_live = std::move(live);
    m_tree = std::move(tree);
    m_count = count;
}

TCountTree::TCountTree(Block<std::uint64_t> Counts, std::size_t Blocks) : m_nodes(std::move(Counts)), m_blocks(Blocks)
{
    m_nodes[0] = 0;
    for (std::size_t node = 1; node <= m_blocks; ++node) {
        const std::size_t parent = node + LowestBit(node);
        if (parent <= m_blocks) {
            m_nodes[parent] += m_nodes[node];
        }
    }
}

std::pair<std::size_t, std::uint64_t> TCountTree::Find(std::uint64_t Rank) const
{
    std::size_t block = 0;
    for (std::size_t step = std::bit_floor(m_blocks); step != 0; step >>= 1) {
        if (block + step <= m_blocks && m_nodes[block + step] <= Rank) {
            block += step;
            Rank -= m_nodes[block];
        }
    }
    return {block, Rank};
}

void TCountTree::Decrement(std::size_t Block)
{
    for (std::size_t node = Block + 1; node <= m_blocks; node += LowestBit(node)) {
        --m_nodes[node];
    }
}

std::pair<std::size_t, unsigned> TStringList::Select(std::size_t Rank) const
{
    auto [block, within] = m_tree.Find(Rank);
    std::uint64_t bits = m_live[block];
    for (; within != 0; --within) {
        bits &= bits - 1;
    }
    return {block, static_cast<unsigned>(std::countr_zero(bits))};
}

std::string TStringList::operator[](std::size_t Index) const
{
    if (Index >= Count()) {
        ThrowIndexError(Index);
    }
    const auto [block, line] = Select(Index);
    std::uint64_t start = m_starts[block];
    for (unsigned i = 0; i < line; ++i) {
        start = LineScan::NextStart(m_text.get(), start, m_textSize);
    }
    const std::uint64_t end = LineScan::FindBreak(m_text.get(), start, m_textSize);
    return std::string(m_text.get() + start, static_cast<std::size_t>(end - start));
}

void TStringList::Delete(std::size_t Index)
{
    if (Index >= Count()) {
        ThrowIndexError(Index);
    }
    const auto [block, line] = Select(Index);
    m_live[block] &= ~(std::uint64_t{1} << line);
    m_tree.Decrement(block);
    --m_count;
}

void TStringList::SetSorted(bool Value)
{
    if (Value) {
        throw Exception("A sorted list is not supported");
    }
}
