// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Finding lines in a text by the list's rules, and indexing them in blocks. The rules, all in one
// place:
// - A CR, an LF or a CR LF pair ends a line; an LF CR pair is two breaks. The text ends at its
//   first NUL, and a final break adds no empty line.
// - A block holds at most 64 lines (one bit each in the list's 64-bit live mask), whose starts
//   lie within 2 KiB of its first: finding a line inside it never scans more than that.
// - A large file is read as two halves at once. The second half's scan starts knowing the byte
//   before it, so a CR LF across the seam is one break; its blocks follow the first half's.
// - The halves join in order, and the text stops with the first half that met a NUL or ended
//   early: nothing after it is the list's.
// The scan is vector code, so that every kind of break costs the same: on x86-64 AVX2 where the
// processor has it and SSE2 otherwise, on 64-bit ARM NEON; elsewhere it looks at one byte at a time.
namespace LineScan {

constexpr unsigned LinesPerBlock = 64;
constexpr std::uint64_t BlockBytes = 2048;
static_assert(LinesPerBlock <= 64, "a block's lines must fit the list's 64-bit live mask");

// A block as the builder records it: its first line's offset and its line count in 8 bytes.
constexpr unsigned LineCountBits = 7;
static_assert(LinesPerBlock < (1u << LineCountBits), "a block's line count must fit its field");
constexpr std::uint64_t PackBlock(std::uint64_t First, unsigned Lines)
{
    return First << LineCountBits | Lines;
}
constexpr std::uint64_t BlockFirst(std::uint64_t Packed)
{
    return Packed >> LineCountBits;
}
constexpr unsigned BlockLines(std::uint64_t Packed)
{
    return static_cast<unsigned>(Packed & ((1u << LineCountBits) - 1));
}

// Groups line starts, in text order, into blocks.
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
            Blocks.push_back(PackBlock(m_first, m_count));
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

// The scan uses the best vector code the processor has; tests also run the baseline (SSE2 on x86-64,
// NEON on 64-bit ARM, where it is also the best) on a processor that has more, and the portable code
// that processors without ours run.
enum class Kernel { Best, Baseline, Portable };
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
