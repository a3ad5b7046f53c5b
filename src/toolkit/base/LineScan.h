// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Finding lines in a text by the list's rules: a CR, an LF or a CR LF pair ends a line, an LF CR
// pair is two breaks, and the text ends at its first NUL. Vector code, AVX2 where the processor
// has it and SSE2 otherwise, so that every kind of break costs the same.
namespace LineScan {

// A block of the index: up to 64 lines whose starts lie within 2 KiB of the first, so finding a
// line inside it never scans more than that, whatever the breaks.
constexpr unsigned LinesPerBlock = 64;
constexpr std::uint64_t BlockBytes = 2048;

// Groups line starts, in text order, into blocks; each is kept as its first line's offset times
// 128 plus its line count, 8 bytes a block while the list loads.
class BlockBuilder {
public:
    void Add(std::uint64_t Start)
    {
        if (m_count == LinesPerBlock || (m_count != 0 && Start - m_first >= BlockBytes)) {
            Close();
        }
        if (m_count == 0) {
            m_first = Start;
        }
        ++m_count;
    }
    // Adds Count starts at once, where the caller knows they all fit the open block.
    bool TryAddMany(unsigned Count, std::uint64_t LastPossibleStart)
    {
        if (m_count == 0 || m_count + Count > LinesPerBlock || LastPossibleStart - m_first >= BlockBytes) {
            return false;
        }
        m_count += Count;
        return true;
    }
    void Close()
    {
        if (m_count != 0) {
            Blocks.push_back(m_first << 7 | m_count);
            m_count = 0;
        }
    }

    std::vector<std::uint64_t> Blocks;

private:
    std::uint64_t m_first = 0;
    unsigned m_count = 0;
};

// Scans a text piece by piece, in order, carrying across pieces whether the byte before was a
// CR or an LF. It stops for good at the first NUL.
class Scanner {
public:
    // Starts where a line starts, or after the given byte of the text.
    Scanner() = default;
    explicit Scanner(char ByteBefore) : m_afterLf(ByteBefore == '\n'), m_afterCr(ByteBefore == '\r') {}

    // Scans Text[From, To); From is where the previous call stopped.
    void Scan(const char* Text, std::uint64_t From, std::uint64_t To);
    // Where the text ends at a NUL, if it met one.
    bool MetNul() const { return m_metNul; }
    std::uint64_t Nul() const { return m_nul; }

    BlockBuilder Builder;

private:
    friend struct ScanKernel;
    std::uint64_t m_afterLf = 1;
    std::uint64_t m_afterCr = 0;
    bool m_metNul = false;
    std::uint64_t m_nul = 0;
};

// The scan uses the best vector code the processor has; tests also run the baseline on a
// processor that has more.
enum class Kernel { Best, Baseline };
void SetKernelForTesting(Kernel Chosen);

// What the processor reports of the instruction sets the fast kernel is compiled for.
struct CpuFeatures {
    bool Avx2, Popcnt, Bmi;
};
// Whether the fast kernel may run: it needs all three, and some virtual machines report AVX2
// while they hide POPCNT or BMI.
constexpr bool RunsAvx2Kernel(CpuFeatures Features)
{
    return Features.Avx2 && Features.Popcnt && Features.Bmi;
}

// The first CR or LF in [From, End), or End.
std::uint64_t FindBreak(const char* Text, std::uint64_t From, std::uint64_t End);

// Where the line after the one starting at From begins; the line must end before End.
inline std::uint64_t NextStart(const char* Text, std::uint64_t From, std::uint64_t End)
{
    const std::uint64_t at = FindBreak(Text, From, End);
    return at + 1 + (Text[at] == '\r' && at + 1 < End && Text[at + 1] == '\n');
}

} // namespace LineScan
