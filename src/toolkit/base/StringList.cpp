// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/StringList.h"

#include "toolkit/base/Exceptions.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using StringListDetail::Block;

namespace {

// Large blocks ask for transparent huge pages: where the first touch of each 4 KiB page is dear,
// as on virtual machines, touching a large list page by page costs more than reading its file.
template <class T> Block<T> Allocate(std::size_t count)
{
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    const std::size_t bytes = std::max<std::size_t>(count * sizeof(T), 1);
    void* memory = nullptr;
    if (bytes >= 2 * hugePage) {
        memory = std::aligned_alloc(hugePage, (bytes + hugePage - 1) / hugePage * hugePage);
        if (memory) {
            madvise(memory, bytes, MADV_HUGEPAGE);
        }
    } else {
        memory = std::malloc(bytes);
    }
    if (!memory) {
        throw std::bad_alloc();
    }
    return Block<T>(static_cast<T*>(memory));
}

class FileHandle {
public:
    explicit FileHandle(int Fd) : m_fd(Fd) {}
    ~FileHandle() { close(m_fd); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

struct Buffer {
    Block<char> Data;
    std::size_t Size = 0;
};

// Reads up to Size bytes, retrying when a signal interrupts; 0 means the end of the file.
std::size_t ReadSome(int fd, char* into, std::size_t size, const std::string& fileName)
{
    for (;;) {
        const ssize_t got = read(fd, into, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw EReadError("Cannot read file " + fileName + ": " + std::strerror(errno));
        }
    }
}

// Only regular files are read: a folder, FIFO, socket or device would fail, block or never end.
// O_NONBLOCK keeps the open itself from waiting for a FIFO's writer.
Buffer ReadWholeFile(const std::string& fileName)
{
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        throw EFOpenError("Cannot open file " + fileName);
    }
    FileHandle file(fd);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        throw EFOpenError("Cannot open file " + fileName);
    }

    // Files under /proc report size 0 and a file may grow while it is read, so the stated size is
    // only the first guess; the buffer grows if the file turns out longer.
    std::size_t capacity = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 64 * 1024;
    Buffer buffer{Allocate<char>(capacity), 0};
    for (;;) {
        if (buffer.Size == capacity) {
            char probe;
            if (ReadSome(fd, &probe, 1, fileName) == 0) {
                break;
            }
            capacity *= 2;
            auto bigger = Allocate<char>(capacity);
            std::memcpy(bigger.get(), buffer.Data.get(), buffer.Size);
            buffer.Data = std::move(bigger);
            buffer.Data[buffer.Size++] = probe;
            continue;
        }
        const std::size_t want = std::min<std::size_t>(capacity - buffer.Size, std::size_t{1} << 30);
        const std::size_t got = ReadSome(fd, buffer.Data.get() + buffer.Size, want, fileName);
        if (got == 0) {
            break;
        }
        buffer.Size += got;
    }
    return buffer;
}

// Number of line breaks: every LF, and every CR that is not the first half of CR LF.
std::size_t CountBreaks(const char* text, std::size_t size)
{
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    while (i + 17 <= size) {
        // Byte counters overflow after 255 rounds, so fold them into 64 bits before that.
        __m128i counters = zero;
        for (int round = 0; round < 255 && i + 17 <= size; ++round, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 1));
            const __m128i isBreak = _mm_or_si128(_mm_cmpeq_epi8(bytes, lf),
                                                 _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr)));
            counters = _mm_sub_epi8(counters, isBreak);
        }
        const __m128i sums = _mm_sad_epu8(counters, zero);
        count += static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; i < size; ++i) {
        count += text[i] == '\n' || (text[i] == '\r' && (i + 1 == size || text[i + 1] != '\n'));
    }
    return count;
}

// Writes the start offset of every line, in order.
template <class Offset> void FindStarts(const char* text, std::size_t size, Offset* starts)
{
    std::size_t start = 0;
    std::size_t line = 0;
    auto atBreak = [&](std::size_t at) {
        if (at < start) {
            return; // the LF of a CR LF already taken
        }
        starts[line++] = static_cast<Offset>(start);
        start = at + 1;
        if (text[at] == '\r' && at + 1 < size && text[at + 1] == '\n') {
            start = at + 2;
        }
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
        for (; mask != 0; mask &= mask - 1) {
            atBreak(i + static_cast<std::size_t>(std::countr_zero(mask)));
        }
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            atBreak(i);
        }
    }
    if (start < size) {
        starts[line] = static_cast<Offset>(start);
    }
}

[[noreturn]] void ThrowIndexError(std::size_t index)
{
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace

TStringList::TStringList() = default;
TStringList::~TStringList() = default;

void TStringList::LoadFromFile(const std::string& FileName)
{
    Buffer file = ReadWholeFile(FileName);
    const char* nul = static_cast<const char*>(std::memchr(file.Data.get(), '\0', file.Size));
    const std::size_t textSize = nul ? static_cast<std::size_t>(nul - file.Data.get()) : file.Size;
    const char* text = file.Data.get();

    std::size_t lines = CountBreaks(text, textSize);
    if (textSize > 0 && text[textSize - 1] != '\n' && text[textSize - 1] != '\r') {
        ++lines;
    }
    Block<std::uint32_t> starts32;
    Block<std::uint64_t> starts64;
    if (textSize <= std::numeric_limits<std::uint32_t>::max()) {
        starts32 = Allocate<std::uint32_t>(lines);
        FindStarts(text, textSize, starts32.get());
    } else {
        starts64 = Allocate<std::uint64_t>(lines);
        FindStarts(text, textSize, starts64.get());
    }
    LiveSet live;
    live.Reset(lines);

    // Nothing below can fail, so the list changes only once the whole file has been taken in.
    m_text = std::move(file.Data);
    m_textSize = textSize;
    m_starts32 = std::move(starts32);
    m_starts64 = std::move(starts64);
    m_live = std::move(live);
    if (m_sorted) {
        Sort();
    }
}

std::string_view TStringList::Line(std::size_t Line) const
{
    const char* begin = m_text.get() + Start(Line);
    const std::size_t rest = m_textSize - Start(Line);
    std::size_t length = rest;
    if (const void* lf = std::memchr(begin, '\n', rest)) {
        length = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    }
    if (const void* cr = std::memchr(begin, '\r', length)) {
        length = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
    }
    return {begin, length};
}

std::string TStringList::operator[](std::size_t Index) const
{
    if (Index >= Count()) {
        ThrowIndexError(Index);
    }
    return std::string(Line(m_live.Select(Index)));
}

void TStringList::Delete(std::size_t Index)
{
    if (Index >= Count()) {
        ThrowIndexError(Index);
    }
    m_live.Erase(m_live.Select(Index));
}

void TStringList::SetSorted(bool Value)
{
    if (Value && !m_sorted) {
        Sort();
    }
    m_sorted = Value;
}

void TStringList::Sort()
{
    std::vector<std::size_t> order(Count());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = m_live.Select(i);
    }
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return Line(a) < Line(b); });
    auto reorder = [&order](auto& starts) {
        auto sorted = Allocate<std::remove_reference_t<decltype(starts[0])>>(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            sorted[i] = starts[order[i]];
        }
        starts = std::move(sorted);
    };
    if (m_starts32) {
        reorder(m_starts32);
    } else if (m_starts64) {
        reorder(m_starts64);
    }
    m_live.Reset(order.size());
}

void TStringList::LiveSet::Reset(std::size_t Size)
{
    const std::size_t blocks = (Size + 63) / 64;
    m_bits.assign(blocks, ~std::uint64_t{0});
    if (Size % 64 != 0) {
        m_bits.back() = (std::uint64_t{1} << (Size % 64)) - 1;
    }
    m_tree.assign(blocks + 1, 0);
    for (std::size_t i = 1; i <= blocks; ++i) {
        m_tree[i] += static_cast<std::uint64_t>(std::popcount(m_bits[i - 1]));
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= blocks) {
            m_tree[parent] += m_tree[i];
        }
    }
    m_count = Size;
}

std::size_t TStringList::LiveSet::Select(std::size_t Rank) const
{
    const std::size_t blocks = m_bits.size();
    std::size_t block = 0;
    for (std::size_t step = std::bit_floor(blocks); step != 0; step >>= 1) {
        if (block + step <= blocks && m_tree[block + step] <= Rank) {
            block += step;
            Rank -= m_tree[block];
        }
    }
    std::uint64_t bits = m_bits[block];
    for (; Rank != 0; --Rank) {
        bits &= bits - 1;
    }
    return block * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

void TStringList::LiveSet::Erase(std::size_t Line)
{
    m_bits[Line / 64] &= ~(std::uint64_t{1} << (Line % 64));
    for (std::size_t i = Line / 64 + 1; i < m_tree.size(); i += i & (~i + 1)) {
        --m_tree[i];
    }
    --m_count;
}
