// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TempDir.h"

#include "game/File.h"
#include "toolkit/base/Exceptions.h"
#include "toolkit/base/Ticks.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

// Draws with a clock the test sets: each reading takes the next of the given ticks.
class WordsListTest : public testing::Test {
protected:
    void SetUp() override
    {
        RandomSeed = 0;
        SetTickSourceForTesting([this] {
            if (m_ticks.empty()) {
                return m_steadyTick;
            }
            const std::uint32_t tick = m_ticks.front();
            m_ticks.pop_front();
            return tick;
        });
    }
    void TearDown() override { SetTickSourceForTesting({}); }

    void Load(const std::string& bytes) { m_words.Load(m_dir.Write("words.lst", bytes)); }

    TempDir m_dir;
    WordsList m_words;
    std::deque<std::uint32_t> m_ticks;
    std::uint32_t m_steadyTick = 0;
};

TEST_F(WordsListTest, DrawsByTheRunningSumOfTicks)
{
    Load("one\ntwo\nthree\n");
    m_ticks = {1000, 1000};
    EXPECT_EQ(m_words.NextWord(), "TWO");   // 1000 mod 3
    EXPECT_EQ(m_words.NextWord(), "ONE");   // 2000 mod 2
    EXPECT_EQ(m_words.NextWord(), "THREE"); // the one left
    EXPECT_EQ(RandomSeed, 2000u);
}

TEST_F(WordsListTest, RandomSeedWrapsModulo2To32)
{
    RandomSeed = 0xFFFFFFF0u;
    m_ticks = {0x20};
    EXPECT_EQ(RandomIndex(7), 0x10u % 7);
    EXPECT_EQ(RandomSeed, 0x10u);
}

TEST_F(WordsListTest, GivesEveryLineOnceThenEmptyForEver)
{
    Load("dog\ncat\ndog\n\nemu");
    m_steadyTick = 7919;
    std::vector<std::string> drawn;
    for (int i = 0; i < 5; ++i) {
        drawn.push_back(m_words.NextWord());
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"", "CAT", "DOG", "DOG", "EMU"}));
    const std::uint32_t seed = RandomSeed;
    EXPECT_EQ(m_words.NextWord(), "");
    EXPECT_EQ(m_words.NextWord(), "");
    EXPECT_EQ(RandomSeed, seed) << "a dry list takes no tick reading";
}

struct CaseRule {
    const char* Name;
    const char* Stored;
    const char* Drawn;
};

void PrintTo(const CaseRule& rule, std::ostream* out)
{
    *out << testing::PrintToString(rule.Stored) << " drawn as " << testing::PrintToString(rule.Drawn);
}

class UpperCasing : public testing::TestWithParam<CaseRule> {};

TEST_P(UpperCasing, OnlyWordsStartingWithAsciiLowerCase)
{
    TempDir dir;
    WordsList words;
    words.Load(dir.Write("words.lst", GetParam().Stored));
    EXPECT_EQ(words.NextWord(), GetParam().Drawn);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Words, UpperCasing, testing::Values(
    CaseRule{"LowerCase", "apple", "APPLE"},
    CaseRule{"LastLowerCaseLetter", "zebra", "ZEBRA"},
    CaseRule{"CapitalFirst", "Apple", "Apple"},
    CaseRule{"MixedCaseStays", "Paris", "Paris"},
    CaseRule{"LeadingBlank", " apple", " apple"},
    CaseRule{"Hyphen", "ice-cream", "ICE-CREAM"},
    CaseRule{"Windows1252Letters", "caf\xE9 \x9a\x9c\x9e\xff\xf7\xdf", "CAF\xC9 \x8a\x8c\x8e\x9f\xf7\xdf"},
    CaseRule{"AccentedFirst", "\xE9t\xE9", "\xE9t\xE9"},
    CaseRule{"ByteOrderMark", "\xEF\xBB\xBFword", "\xEF\xBB\xBFword"},
    CaseRule{"HyphenFirst", "-ab", "-ab"}),
    [](const auto& row) { return row.param.Name; });
// clang-format on

TEST_F(WordsListTest, FailedLoadKeepsTheEarlierWords)
{
    Load("kept");
    const std::string missing = (m_dir.Path() / "missing.lst").string();
    try {
        m_words.Load(missing);
        FAIL() << "no exception";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + missing);
    }
    EXPECT_EQ(m_words.NextWord(), "KEPT");
}

} // namespace
