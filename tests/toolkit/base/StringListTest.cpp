// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListContents.h"
#include "TempDir.h"

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/LineScan.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/System.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace LineScan {
void PrintTo(Kernel kernel, std::ostream* out)
{
    *out << (kernel == Kernel::Best       ? "the best the processor has"
             : kernel == Kernel::Baseline ? "the baseline (SSE2, NEON)"
                                          : "the portable one");
}
} // namespace LineScan

namespace {

Lines LoadBytes(const std::string& bytes)
{
    TempDir dir;
    TStringList list;
    list.LoadFromFile(dir.Write("words.lst", bytes));
    return Contents(list);
}

struct SplitCase {
    const char* Name;
    std::string Bytes;
    Lines Expected;
};

void PrintTo(const SplitCase& split, std::ostream* out)
{
    *out << testing::PrintToString(split.Bytes);
}

class LineSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitting, GivesOneEntryPerLine)
{
    EXPECT_EQ(LoadBytes(GetParam().Bytes), GetParam().Expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LineSplitting, testing::Values(
    SplitCase{"CrLfCrLf", "cat\r\ndog\rbird\nfish", {"cat", "dog", "bird", "fish"}},
    SplitCase{"EmptyLineInside", "cat\n\ndog\n", {"cat", "", "dog"}},
    SplitCase{"OnlyCrLf", "\r\n", {""}},
    SplitCase{"TwoCrLf", "cat\r\n\r\n", {"cat", ""}},
    SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
    SplitCase{"CrCrIsTwoBreaks", "a\r\rb\r", {"a", "", "b"}},
    SplitCase{"NulEndsText", "cat\0dog"s, {"cat"}},
    SplitCase{"NulEndsItsLine", "cat\ndo\0g\nbird"s, {"cat", "do"}},
    SplitCase{"LeadingNul", "\0cat\n"s, {}},
    SplitCase{"Empty", "", {}},
    SplitCase{"NoFinalBreak", "cat", {"cat"}},
    SplitCase{"BlanksAndDuplicatesKept", " cat \ncat\ncat", {" cat ", "cat", "cat"}},
    SplitCase{"ByteOrderMarkKept", "\xEF\xBB\xBFword\n", {"\xEF\xBB\xBFword"}},
    SplitCase{"Utf16StopsAtFirstNul", "\xFF\xFE" "c\0a\0t\0"s, {"\xFF\xFE" "c"}},
    SplitCase{"HighBytesAreText", "\x80\x81\xFF\n\x7F", {"\x80\x81\xFF", "\x7F"}}),
    [](const auto& row) { return row.param.Name; });
// clang-format on

// The loader scans 64 bytes at a time, with AVX2 where the processor has it and SSE2 otherwise,
// with NEON on 64-bit ARM (under qemu-user here, scripts/cross.sh), and byte by byte elsewhere;
// each processor runs all it has. Breaks, CR LF pairs and NULs at every offset around those windows
// must split exactly like the plain rules.
class WithEachKernel : public testing::TestWithParam<LineScan::Kernel> {
protected:
    void SetUp() override { LineScan::SetKernelForTesting(GetParam()); }
    void TearDown() override { LineScan::SetKernelForTesting(LineScan::Kernel::Best); }
};

// The fast kernel is compiled for AVX2, POPCNT and BMI: a processor that reports AVX2 alone
// must get the baseline, or the first load would die of an illegal instruction.
TEST(Kernels, FastOnlyWithEveryInstructionSetItIsCompiledFor)
{
    using LineScan::CpuFeatures;
    EXPECT_TRUE(LineScan::RunsAvx2Kernel(CpuFeatures{true, true, true}));
    for (const CpuFeatures lacking : {CpuFeatures{true, false, true}, CpuFeatures{true, true, false},
                                      CpuFeatures{false, true, true}, CpuFeatures{true, false, false}}) {
        EXPECT_FALSE(LineScan::RunsAvx2Kernel(lacking)) << lacking.Avx2 << lacking.Popcnt << lacking.Bmi;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, WithEachKernel,
                         testing::Values(LineScan::Kernel::Best, LineScan::Kernel::Baseline,
                                         LineScan::Kernel::Portable),
                         [](const auto& row) {
                             return row.param == LineScan::Kernel::Best       ? "Best"
                                    : row.param == LineScan::Kernel::Baseline ? "Baseline"
                                                                              : "Portable";
                         });

TEST_P(WithEachKernel, MatchesThePlainLineRulesOnRandomText)
{
    std::mt19937 random(20261215);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\r', '\n', '\0'};
    for (int round = 0; round < 400; ++round) {
        std::string bytes(random() % 200, 'x');
        for (char& c : bytes) {
            const auto pick = random() % (round % 2 ? 7 : 6); // half the texts hold no NUL
            c = alphabet[pick];
        }
        ASSERT_EQ(LoadBytes(bytes), SplitSlowly(bytes)) << testing::PrintToString(bytes);
    }
}

TEST(StringList, KeepsAVeryLongLineWhole)
{
    const std::string line(1 << 20, 'q');
    EXPECT_EQ(LoadBytes("a\n" + line + "\r\nz"), (Lines{"a", line, "z"}));
}

TEST(StringList, DeleteMovesTheLaterEntriesDown)
{
    std::string bytes;
    Lines expected;
    for (int i = 0; i < 200; ++i) { // several 64-entry blocks of the index
        bytes += "w" + std::to_string(i) + "\n";
        expected.push_back("w" + std::to_string(i));
    }
    TempDir dir;
    TStringList list;
    list.LoadFromFile(dir.Write("words.lst", bytes));
    std::mt19937 random(7);
    while (!expected.empty()) {
        const std::size_t i = random() % expected.size();
        list.Delete(i);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
        ASSERT_EQ(Contents(list), expected);
    }
}

TEST(StringList, IndexOutOfRangeThrowsInsteadOfReadingPastTheEnd)
{
    TStringList list;
    EXPECT_THROW(list[0], Exception);
    EXPECT_THROW(list.Delete(0), Exception);
}

TEST(StringList, IsNeverSorted)
{
    TempDir dir;
    TStringList list;
    list.SetSorted(false);
    list.LoadFromFile(dir.Write("words.lst", "pear\napple\napple\n"));
    EXPECT_FALSE(list.Sorted());
    EXPECT_EQ(Contents(list), (Lines{"pear", "apple", "apple"}));
    EXPECT_THROW(list.SetSorted(true), Exception);
}

// Text of lines of every length, short to longer than an index block's 2 KiB, ended by every
// kind of break, written with the lines the plain rules make of it.
std::string MixedText(std::mt19937& random, std::size_t bytes)
{
    const char* breaks[] = {"\n", "\r", "\r\n", "\n\r"};
    std::string text;
    while (text.size() < bytes) {
        const std::size_t length = random() % 50 == 0 ? random() % 3000 : random() % 12;
        for (std::size_t i = 0; i < length; ++i) {
            text += static_cast<char>('a' + random() % 26);
        }
        text += breaks[random() % 4];
    }
    return text;
}

// The index against a plain list of the same lines, through deletions of single entries and of
// runs long enough to empty whole blocks, with lines that run past a block's 2 KiB.
TEST_P(WithEachKernel, IndexAgreesWithThePlainLinesThroughDeletions)
{
    std::mt19937 random(1215);
    TempDir dir;
    for (int round = 0; round < 4; ++round) {
        const std::string text = MixedText(random, 60000);
        Lines expected = SplitSlowly(text);
        TStringList list;
        list.LoadFromFile(dir.Write("words.lst", text));
        ASSERT_EQ(Contents(list), expected);
        while (!expected.empty()) {
            const std::size_t at = random() % expected.size();
            const std::size_t run = random() % 8 == 0 ? std::min<std::size_t>(150, expected.size() - at) : 1;
            for (std::size_t i = 0; i < run; ++i) {
                list.Delete(at);
            }
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at),
                           expected.begin() + static_cast<std::ptrdiff_t>(at + run));
            ASSERT_EQ(list.Count(), expected.size());
            for (int probe = 0; probe < 4 && !expected.empty(); ++probe) {
                const std::size_t i = random() % expected.size();
                ASSERT_EQ(list[i], expected[i]) << "entry " << i << " of " << expected.size();
            }
        }
    }
}

// A large file is read in two halves, split on a 2 MiB boundary, where the system says a second
// thread pays, and in one part where it does not: a break pair or a NUL across the split must come
// out as in one piece, read either way.
TEST_P(WithEachKernel, HalvesReadApartJoinExactly)
{
    constexpr std::size_t split = std::size_t{4} << 20; // half of 9 MiB, down to 2 MiB pages
    std::mt19937 random(4);
    const std::string text = MixedText(random, (std::size_t{9} << 20) + 12345).substr(0, std::size_t{9} << 20);
    const std::pair<const char*, std::string> seams[] = {
        {"CR LF", "\r\n"}, {"LF CR", "\n\r"}, {"CR CR", "\r\r"}, {"letters", "ab"}, {"NUL after", "a\0"s},
    };
    TempDir dir;
    for (const TReadPlan& plan : {TReadPlan{}, TReadPlan{split}}) {
        SetReadPlanForTesting(plan);
        for (const auto& [name, seam] : seams) {
            std::string bytes = text;
            bytes.replace(split - 1, 2, seam);
            TStringList list;
            list.LoadFromFile(dir.Write("words.lst", bytes));
            ASSERT_EQ(Contents(list), SplitSlowly(bytes)) << name << (plan.Seam ? ", in two halves" : "");
        }
    }
    SetReadPlanForTesting({});
    // A NUL anywhere in the first half ends the text there, however late in it: in its first
    // chunk, in its last mebibyte, or one byte before the second half begins.
    for (const std::size_t at : {std::size_t{1000}, split - 700000, split - 1}) {
        std::string early = text;
        early[at] = '\0';
        TStringList list;
        list.LoadFromFile(dir.Write("words.lst", early));
        EXPECT_EQ(Contents(list), SplitSlowly(early)) << "a NUL " << split - at << " bytes before the split";
    }
}

// A list that another program saves while the game reads it: the file states one size and holds
// another by the time it is read, or one read comes back short before the end. The two parts of a
// split read meet at Seam. The loader must give the lines of what it read, never bytes it did not.
struct ChangingCase {
    const char* Name;
    std::uint64_t Stated;  // the size the file states when it is opened
    std::size_t Holds;     // the bytes it holds when it is read
    std::uint64_t Seam;    // where the two parts meet; 0 for one part
    std::uint64_t ShortAt; // the first read there gets half of what it asks for
};

constexpr std::uint64_t NoShortRead = ~std::uint64_t{0};

void PrintTo(const ChangingCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ChangingWhileRead : public testing::TestWithParam<ChangingCase> {
protected:
    void TearDown() override { SetReadPlanForTesting({}); }
};

TEST_P(ChangingWhileRead, GivesTheLinesOfWhatWasRead)
{
    const ChangingCase& c = GetParam();
    // Short lines with every kind of break, so that lines start wherever a read ends.
    std::string holds;
    for (int i = 0; holds.size() < c.Holds; ++i) {
        holds += "w" + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    holds.resize(c.Holds);
    SetReadPlanForTesting({c.Seam, 256});
    std::atomic<bool> cut = false; // the second part is read by a thread of its own
    const System::TFile file(c.Stated, [&](char* into, std::size_t size, std::uint64_t offset) {
        if (offset >= holds.size()) {
            return std::size_t{0};
        }
        std::size_t got = std::min<std::size_t>(size, holds.size() - static_cast<std::size_t>(offset));
        if (offset == c.ShortAt && got > 1 && !cut.exchange(true)) {
            got /= 2;
        }
        std::copy_n(holds.data() + offset, got, into);
        return got;
    });
    TStringList list;
    list.LoadFromFile(file);
    EXPECT_EQ(Contents(list), SplitSlowly(holds));
    EXPECT_TRUE(c.ShortAt == NoShortRead || cut) << "the short read never happened";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, ChangingWhileRead, testing::Values(
    ChangingCase{"ShorterThanStatedInOnePart", 3000, 1000, 0, NoShortRead},
    ChangingCase{"ShorterThanStatedBeforeTheSeam", 3000, 700, 1000, NoShortRead},
    ChangingCase{"ShorterThanStatedAfterTheSeam", 3000, 1500, 1000, NoShortRead},
    ChangingCase{"LongerThanStated", 500, 3000, 0, NoShortRead},
    ChangingCase{"LongerThanStatedAfterTwoParts", 1500, 5000, 1000, NoShortRead},
    ChangingCase{"StatesNoSize", 0, 3000, 0, NoShortRead},
    ChangingCase{"FirstPartReadShort", 2000, 2000, 1000, 0},
    ChangingCase{"SecondPartReadShort", 2000, 2000, 1000, 1000}),
    [](const auto& row) { return row.param.Name; });
// clang-format on

// A 32-bit process cannot hold a file past 4 GiB: the loader must refuse it as memory it cannot
// have, never plan its reading with the size cut to 32 bits, and keep the list it had.
TEST(StringList, RefusesAFileLargerThanTheProcessCanAddress)
{
    if (sizeof(std::size_t) >= sizeof(std::uint64_t)) {
        GTEST_SKIP() << "a 64-bit process can address any file";
    }
    const std::string holds = "cab\ndog\n";
    const System::TFile file(
        (std::uint64_t{1} << 32) + holds.size(), [&](char* into, std::size_t size, std::uint64_t offset) {
            if (offset >= holds.size()) {
                return std::size_t{0};
            }
            const std::size_t got = std::min<std::size_t>(size, holds.size() - static_cast<std::size_t>(offset));
            std::copy_n(holds.data() + offset, got, into);
            return got;
        });
    TempDir dir;
    TStringList list;
    list.LoadFromFile(dir.Write("words.lst", "kept\n"));
    EXPECT_THROW(list.LoadFromFile(file), std::bad_alloc);
    EXPECT_EQ(Contents(list), Lines{"kept"});
}

// The tree must find every rank's block, and keep finding them as blocks lose entries, for any
// number of blocks (powers of two and the sizes next to them are where its walk turns).
TEST(CountTree, FindsEachRanksBlockAsEntriesGo)
{
    std::mt19937 random(7);
    for (const std::size_t blocks :
         {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9}, std::size_t{100}}) {
        std::vector<std::uint64_t> counts(blocks);
        StringListDetail::Block<std::uint64_t> nodes(
            static_cast<std::uint64_t*>(std::malloc((blocks + 1) * sizeof(std::uint64_t))));
        for (std::size_t b = 0; b < blocks; ++b) {
            counts[b] = random() % 65;
            nodes[b + 1] = counts[b];
        }
        TCountTree tree(std::move(nodes), blocks);
        for (int round = 0; round < 3; ++round) {
            std::uint64_t rank = 0;
            for (std::size_t b = 0; b < blocks; ++b) {
                for (std::uint64_t within = 0; within < counts[b]; ++within, ++rank) {
                    ASSERT_EQ(tree.Find(rank), std::make_pair(b, within)) << blocks << " blocks, rank " << rank;
                }
            }
            for (std::size_t b = 0; b < blocks; b += 3) {
                if (counts[b] != 0) {
                    --counts[b];
                    tree.Decrement(b);
                }
            }
        }
    }
}

} // namespace
