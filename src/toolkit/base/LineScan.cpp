// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/LineScan.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define LEXIVOR_SCAN_X86 1
#elif defined(__aarch64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Every 64-bit ARM processor has NEON: it is the only kernel there, besides the portable one.
#include <arm_neon.h>
#define LEXIVOR_SCAN_NEON 1
#endif

namespace LineScan {

namespace {

// Where the LFs, CRs and NULs are among 64 bytes, a bit per byte.
struct Masks {
    std::uint64_t Lf, Cr, Nul;
};

#if LEXIVOR_SCAN_X86
[[gnu::always_inline]] inline std::uint64_t Sse2Mask(const __m128i (&v)[4], char c)
{
    const __m128i wanted = _mm_set1_epi8(c);
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < 4; ++i) {
        mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[i], wanted)))} << (16 * i);
    }
    return mask;
}

[[gnu::always_inline]] inline Masks Sse2Window(const char* p)
{
    const __m128i v[4] = {
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48)),
    };
    return {Sse2Mask(v, '\n'), Sse2Mask(v, '\r'), Sse2Mask(v, '\0')};
}
#endif

#if LEXIVOR_SCAN_NEON
// NEON has no instruction that gathers a bit from each byte, as SSE2's movemask does: each byte
// that matched keeps the one bit of its place within its eight, and three rounds of pairwise sums
// fold the 64 bytes into the 8 bytes of the mask, the lowest address in the lowest bit.
[[gnu::always_inline]] inline std::uint64_t NeonMask(const uint8x16x4_t& v, char c)
{
    const uint8x16_t wanted = vdupq_n_u8(static_cast<std::uint8_t>(c));
    const uint8x16_t place = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    uint8x16_t hits[4];
    for (unsigned i = 0; i < 4; ++i) {
        hits[i] = vandq_u8(vceqq_u8(v.val[i], wanted), place);
    }
    uint8x16_t sum = vpaddq_u8(vpaddq_u8(hits[0], hits[1]), vpaddq_u8(hits[2], hits[3]));
    sum = vpaddq_u8(sum, sum);
    return vgetq_lane_u64(vreinterpretq_u64_u8(sum), 0);
}

[[gnu::always_inline]] inline Masks NeonWindow(const char* p)
{
    const uint8x16x4_t v = vld1q_u8_x4(reinterpret_cast<const std::uint8_t*>(p));
    return {NeonMask(v, '\n'), NeonMask(v, '\r'), NeonMask(v, '\0')};
}
#endif

} // namespace

struct ScanKernel {
    // One window of Length bytes at Base: the starts of the lines in it go to the builder.
    // Returns true at a NUL, which ends the text.
    static bool Window(Scanner& s, Masks m, std::uint64_t Base, unsigned Length)
    {
        const std::uint64_t valid = Length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << Length) - 1;
        m.Lf &= valid;
        m.Cr &= valid;
        m.Nul &= valid;
        // A line starts after an LF, and after a CR that no LF follows.
        std::uint64_t starts = ((m.Lf << 1 | s.m_afterLf) | ((m.Cr << 1 | s.m_afterCr) & ~m.Lf)) & valid;
        s.m_afterLf = m.Lf >> (Length - 1) & 1;
        s.m_afterCr = m.Cr >> (Length - 1) & 1;
        if (m.Nul != 0) {
            // A line that would start at the NUL starts at the end of the text: there is none.
            const auto at = static_cast<unsigned>(std::countr_zero(m.Nul));
            starts &= (std::uint64_t{1} << at) - 1;
            s.m_metNul = true;
            s.m_nul = Base + at;
        }
        if (starts != 0 && !s.Builder.TryAddMany(static_cast<unsigned>(std::popcount(starts)), Base + Length - 1)) {
            for (; starts != 0; starts &= starts - 1) {
                s.Builder.Add(Base + static_cast<unsigned>(std::countr_zero(starts)));
            }
        }
        return m.Nul != 0;
    }

    template <Masks (*Load)(const char*)>
    static void Run(Scanner& s, const char* Text, std::uint64_t From, std::uint64_t To)
    {
        if (s.m_metNul) {
            return;
        }
        std::uint64_t at = From;
        for (; at + 64 <= To; at += 64) {
            if (Window(s, Load(Text + at), at, 64)) {
                return;
            }
        }
        if (at < To) {
            // The last few bytes, padded with a byte that is neither a break nor a NUL.
            char tail[64];
            std::memset(tail, 'x', sizeof tail);
            std::memcpy(tail, Text + at, static_cast<std::size_t>(To - at));
            Window(s, Load(tail), at, static_cast<unsigned>(To - at));
        }
    }
};

namespace {

// Byte by byte: where the processor has no vector code of ours (the web's WebAssembly, say), and in
// tests everywhere.
[[gnu::always_inline]] inline Masks PortableWindow(const char* p)
{
    Masks m{0, 0, 0};
    for (unsigned i = 0; i < 64; ++i) {
        m.Lf |= std::uint64_t{p[i] == '\n'} << i;
        m.Cr |= std::uint64_t{p[i] == '\r'} << i;
        m.Nul |= std::uint64_t{p[i] == '\0'} << i;
    }
    return m;
}

[[gnu::flatten]] void ScanPortable(Scanner& s, const char* Text, std::uint64_t From, std::uint64_t To)
{
    ScanKernel::Run<PortableWindow>(s, Text, From, To);
}

using ScanFunction = void (*)(Scanner&, const char*, std::uint64_t, std::uint64_t);

#if LEXIVOR_SCAN_X86
// Only these functions are compiled for AVX2 (with POPCNT and BMI), and only called where the
// processor has all three.
#define LEXIVOR_AVX2 __attribute__((target("avx2,popcnt,bmi")))

LEXIVOR_AVX2 inline std::uint64_t Avx2Mask(__m256i low, __m256i high, char c)
{
    const __m256i wanted = _mm256_set1_epi8(c);
    const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
    const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
    return std::uint64_t{highBits} << 32 | lowBits;
}

LEXIVOR_AVX2 inline Masks Avx2Window(const char* p)
{
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    return {Avx2Mask(low, high, '\n'), Avx2Mask(low, high, '\r'), Avx2Mask(low, high, '\0')};
}

// Flattened: the whole loop is compiled here, for AVX2; a function of its own would not be.
[[gnu::flatten]] LEXIVOR_AVX2 void ScanAvx2(Scanner& s, const char* Text, std::uint64_t From, std::uint64_t To)
{
    ScanKernel::Run<Avx2Window>(s, Text, From, To);
}
#undef LEXIVOR_AVX2

[[gnu::flatten]] void ScanSse2(Scanner& s, const char* Text, std::uint64_t From, std::uint64_t To)
{
    ScanKernel::Run<Sse2Window>(s, Text, From, To);
}

ScanFunction BestScan()
{
    // Asked for during static initialisation, perhaps before the runtime has asked the processor.
    __builtin_cpu_init();
    const CpuFeatures features{__builtin_cpu_supports("avx2") != 0, __builtin_cpu_supports("popcnt") != 0,
                               __builtin_cpu_supports("bmi") != 0};
    return RunsAvx2Kernel(features) ? ScanAvx2 : ScanSse2;
}
ScanFunction ScanChosen = BestScan();
#elif LEXIVOR_SCAN_NEON
[[gnu::flatten]] void ScanNeon(Scanner& s, const char* Text, std::uint64_t From, std::uint64_t To)
{
    ScanKernel::Run<NeonWindow>(s, Text, From, To);
}
ScanFunction ScanChosen = ScanNeon;
#else
ScanFunction ScanChosen = ScanPortable;
#endif

} // namespace

void Scanner::Scan(const char* Text, std::uint64_t From, std::uint64_t To)
{
    ScanChosen(*this, Text, From, To);
}

void SetKernelForTesting(Kernel Chosen)
{
#if LEXIVOR_SCAN_X86
    ScanChosen = Chosen == Kernel::Portable ? ScanPortable : Chosen == Kernel::Baseline ? ScanSse2 : BestScan();
#elif LEXIVOR_SCAN_NEON
    ScanChosen = Chosen == Kernel::Portable ? ScanPortable : ScanNeon;
#else
    static_cast<void>(Chosen);
#endif
}

std::uint64_t FindBreak(const char* Text, std::uint64_t From, std::uint64_t End)
{
    std::uint64_t at = From;
#if LEXIVOR_SCAN_X86
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; at + 16 <= End; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text + at));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (mask != 0) {
            return at + static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(mask)));
        }
    }
#elif LEXIVOR_SCAN_NEON
    const uint8x16_t lf = vdupq_n_u8('\n');
    const uint8x16_t cr = vdupq_n_u8('\r');
    for (; at + 16 <= End; at += 16) {
        const uint8x16_t bytes = vld1q_u8(reinterpret_cast<const std::uint8_t*>(Text + at));
        const uint8x16_t found = vorrq_u8(vceqq_u8(bytes, lf), vceqq_u8(bytes, cr));
        // Narrowed to four bits a byte: the first set nibble is the first break.
        const std::uint64_t nibbles =
            vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(found), 4)), 0);
        if (nibbles != 0) {
            return at + static_cast<unsigned>(std::countr_zero(nibbles)) / 4;
        }
    }
#endif
    for (; at < End && Text[at] != '\n' && Text[at] != '\r'; ++at) {
    }
    return at;
}

} // namespace LineScan
