// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameFixture.h"

#include "toolkit/base/Text.h"

namespace {

struct Round {
    const char* Name;
    const char* Word;
    const char* Presses;
    const char* Pattern;
    int Score;
    int TurnsLeft;
    bool Over;
};

void PrintTo(const Round& round, std::ostream* out)
{
    *out << round.Word << " after " << round.Presses;
}

class Rules : public GameFixture, public testing::WithParamInterface<Round> {};

TEST_P(Rules, PlayTheWord)
{
    const Round& round = GetParam();
    Start(std::string(round.Word) + "\n");
    Press(round.Presses);
    EXPECT_EQ(Pattern(), round.Pattern);
    EXPECT_EQ(Score, round.Score);
    EXPECT_EQ(TurnsLeft, round.TurnsLeft);
    EXPECT_EQ(WordOver, round.Over);
    EXPECT_EQ(Lexivor->LabelTurns->Caption(), "Turns Left : " + std::to_string(round.TurnsLeft));
    EXPECT_EQ(Lexivor->LabelScore->Caption(), "Score : " + std::to_string(round.Score));
    EXPECT_EQ(Lexivor->ButtonNext->Caption(), round.Over ? "Next" : "Give Up");
}

INSTANTIATE_TEST_SUITE_P(
    Words, Rules,
    testing::Values(Round{"RepeatedLetterScoresOnce", "banana", "A", "-A-A-A", 5, 8, false},
                    Round{"SolvedWithoutMiss", "cab", "CAB", "CAB", 5 + 5 + 130, 8, true},
                    Round{"SolvedWithOneTurnLeft", "ab", "CDEFGHIAB", "AB", -70 + 5 + 60, 1, true},
                    Round{"EightMissesLoseAndHideTheWord", "abc", "ADEFGHIJK", "A--", 5 - 80, 0, true},
                    Round{"GiveUpAfterTwoMissesAndAHit", "abc", "XYA!", "ABC", -20, 6, true},
                    Round{"PressesAfterTheEndAreIgnored", "ab", "ABCD", "AB", 5 + 130, 8, true},
                    Round{"StoredCaseIsRevealed", "Paris", "PARIS", "Paris", 4 * 5 + 130, 8, true},
                    Round{"HyphenNeedsNoGuess", "ice-cream", "ICERAM", "ICE-CREAM", 5 * 5 + 130, 8, true},
                    Round{"WordWithNoLetterOnlyMisses", "---", "A", "---", -10, 7, false},
                    Round{"DigitsCanNeverBeRevealed", "a1", "AB", "A-", 5 - 10, 7, false},
                    Round{"EmptyWordEndsAfterEightMisses", "", "ABCDEFGH", "", -80, 0, true}),
    [](const auto& row) { return row.param.Name; });

// What a screen reader is told after the last press: '!' is Give Up or Next.
struct Spoken {
    const char* Name;
    const char* Words;
    const char* Presses;
    const char* Said;
};

void PrintTo(const Spoken& spoken, std::ostream* out)
{
    *out << spoken.Presses << " on " << spoken.Words;
}

class Announced : public GameFixture, public testing::WithParamInterface<Spoken> {};

TEST_P(Announced, AfterEachAction)
{
    Start(GetParam().Words);
    Press(GetParam().Presses);
    EXPECT_EQ(Lexivor->Announcement(), GetParam().Said);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenReader, Announced,
    testing::Values(Spoken{"HitSpellsThePattern", "cab\n", "C", "C, blank, blank. Turns left 8. Score 5."},
                    Spoken{"MissNamesTheLetter", "cab\n", "X", "X missed. Turns left 7. Score -10."},
                    Spoken{"StoredCaseIsSpokenAsShown", "Paris\n", "AP",
                           "P, a, blank, blank, blank. Turns left 8. Score 10."},
                    Spoken{"SolvedSaysTheWord", "cab\n", "XCAB", "CAB solved. Score 120."},
                    Spoken{"LostKeepsTheWordHidden", "cab\n", "DEFGHIJK", "K missed. No turns left. Score -80."},
                    Spoken{"GiveUpSaysTheWord", "cab\n", "C!", "The word was CAB. Score 0."},
                    Spoken{"NextSaysTheNumberAndLength", "cab\nab\n", "C!!", "Word No. 2. 2 characters. Turns left 8."},
                    Spoken{"OneCharacter", "cab\nx\n", "C!!", "Word No. 2. 1 character. Turns left 8."},
                    Spoken{"DryListGivesAnEmptyWord", "cab\n", "C!!", "Word No. 2. 0 characters. Turns left 8."}),
    [](const auto& row) { return row.param.Name; });

using Game = GameFixture;

TEST_F(Game, StartsWithWordOneAsDashes)
{
    Start("apple\n");
    EXPECT_EQ(Lexivor->Caption(), "Lexivor - Word No. 1");
    EXPECT_EQ(Pattern(), "-----");
    EXPECT_EQ(CurrentWord, "APPLE");
    EXPECT_EQ(Lexivor->LabelTurns->Caption(), "Turns Left : 8");
    EXPECT_EQ(Lexivor->LabelScore->Caption(), "Score : 0");
    EXPECT_FALSE(Lexivor->ButtonNext->Enabled()) << "Give Up waits for the first letter";
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(Game, LetterButtonsShowHitsMissesAndTheEnd)
{
    Start("ab\ncd\n");
    Press("AX");
    EXPECT_FALSE(Letter('A')->Visible());
    EXPECT_TRUE(Letter('X')->Visible());
    EXPECT_FALSE(Letter('X')->Enabled());
    EXPECT_TRUE(Letter('B')->Enabled());
    EXPECT_TRUE(Lexivor->ButtonNext->Enabled());

    Press("B");
    for (TButton* letter : Letters) {
        EXPECT_TRUE(letter->Visible());
        EXPECT_FALSE(letter->Enabled());
    }
    Press("!");
    EXPECT_EQ(Lexivor->Caption(), "Lexivor - Word No. 2");
    EXPECT_EQ(Lexivor->ButtonNext->Caption(), "Give Up");
    EXPECT_FALSE(Lexivor->ButtonNext->Enabled());
    EXPECT_EQ(CurrentWord, "CD");
    EXPECT_EQ(Score, 5 - 10 + 5 + 7 * 10 + 45) << "the score carries over";
    for (TButton* letter : Letters) {
        EXPECT_TRUE(letter->Visible() && letter->Enabled());
    }
}

TEST_F(Game, ListRunsDryIntoEmptyWords)
{
    Start("ab\n");
    Press("X!!");
    EXPECT_EQ(Lexivor->Caption(), "Lexivor - Word No. 2");
    EXPECT_EQ(Pattern(), "");
    Press("ABCDEFGH!");
    EXPECT_EQ(Lexivor->Caption(), "Lexivor - Word No. 3");
}

TEST_F(Game, WordNumberWrapsAfter65535)
{
    Start("ab\n");
    WordNumber = 65535;
    Press("X!!");
    EXPECT_EQ(Lexivor->Caption(), "Lexivor - Word No. 0");
}

TEST_F(Game, MissingWordListShowsTheErrorAndPlaysOnAnEmptyState)
{
    Start(nullptr);
    ASSERT_EQ(m_errors, std::vector<std::string>{"Cannot open file " + (m_dir.Path() / "words.lst").string()});
    EXPECT_EQ(Lexivor->Caption(), "Lexivor - Word No. ");
    EXPECT_EQ(Pattern(), std::string(28, '-'));
    EXPECT_EQ(Lexivor->LabelTurns->Caption(), "Turns Left : ");
    EXPECT_EQ(Lexivor->LabelScore->Caption(), "Score : ");
    EXPECT_EQ(Lexivor->ButtonNext->Caption(), "Give Up");
    EXPECT_TRUE(Lexivor->ButtonNext->Enabled());

    Press("A");
    EXPECT_EQ(TurnsLeft, -1) << "the word cannot be lost by running out of turns";
    Press("BCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(Lexivor->LabelTurns->Caption(), "Turns Left : -26");
    EXPECT_EQ(Lexivor->LabelScore->Caption(), "Score : -260");
    EXPECT_FALSE(WordOver);
    Press("!");
    EXPECT_EQ(Pattern(), "");
    EXPECT_EQ(Lexivor->ButtonNext->Caption(), "Next");
    Press("!");
    EXPECT_EQ(Lexivor->Caption(), "Lexivor - Word No. 1");
}

// The folder's name is in the system's encoding of file names; the box shows its characters.
TEST_F(Game, ErrorBoxShowsAFolderWithAnAccentedNameAsItsCharacters)
{
    const auto folder = m_dir.Path() / u8"zo\u00EB";
    Start(nullptr, folder);
    ASSERT_EQ(m_errors, std::vector<std::string>{"Cannot open file " + Driver::SystemPath(folder / "words.lst")});
    Application->OnException = nullptr;
    const auto boxes = Driver::AnswerBoxes([this] { Application->ShowException(Exception(m_errors[0])); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Cannot open file " + Driver::Utf8(folder / "words.lst") + ".");
}

TEST_F(Game, FindsItsWordsBesideAnExecutableWithAVeryLongPath)
{
    auto folder = m_dir.Path();
    while (folder.native().size() < 400) {
        folder /= "a-rather-long-folder-name";
    }
    const std::string words = "deep\n";
    Start(&words, folder);
    EXPECT_TRUE(m_errors.empty());
    EXPECT_EQ(ProgramDir, Driver::SystemPath(folder) + PathDelim);
    EXPECT_EQ(CurrentWord, "DEEP");
}

TEST_F(Game, WordsLongerThan32767BytesPlayToTheEnd)
{
    const std::string word = std::string(40000, 'a') + "b";
    Start(word);
    Press("A");
    EXPECT_EQ(Pattern(), std::string(40000, 'A') + "-");
    Press("B");
    EXPECT_TRUE(WordOver);
    EXPECT_EQ(Score, 5 + 130);
}

TEST_F(Game, GivingUpShowsMarkupAsPlainText)
{
    Start("<b>x</b>\n");
    Press("X!");
    EXPECT_EQ(Pattern(), "<b>x</b>");
    EXPECT_EQ(Driver::AccessibleName(*Lexivor->TheWord), "<b>x</b>");
}

TEST_F(Game, LayoutAsDesigned)
{
    Start("ab\n");
    EXPECT_EQ(Lexivor->ClientWidth(), 305);
    EXPECT_EQ(Lexivor->ClientHeight(), 171);
    struct Place {
        TControl* Control;
        int Left, Top, Width, Height;
    };
    const Place places[] = {
        {Lexivor->BevelWord, 7, 7, 291, 20},
        {Lexivor->TheWord, 8, 8, 289, 18},
        {Lexivor->BevelStats, 184, 51, 105, 46},
        {Lexivor->BevelKeys, 15, 35, 156, 131},
        {Lexivor->LabelTurns, 185, 56, 103, 18},
        {Lexivor->LabelScore, 185, 72, 103, 18},
        {Lexivor->ButtonNext, 184, 107, 105, 25},
        {Lexivor->ButtonQuit, 184, 139, 105, 25},
        {Letter('A'), 18, 38, 25, 25},
        {Letter('F'), 143, 38, 25, 25},
        {Letter('H'), 43, 63, 25, 25},
        {Letter('Y'), 18, 138, 25, 25},
        {Letter('Z'), 43, 138, 25, 25},
    };
    for (const auto& place : places) {
        EXPECT_EQ(place.Control->Left(), place.Left);
        EXPECT_EQ(place.Control->Top(), place.Top);
        EXPECT_EQ(place.Control->Width(), place.Width);
        EXPECT_EQ(place.Control->Height(), place.Height);
    }
    EXPECT_EQ(Lexivor->Label1->Left(), 184);
    EXPECT_EQ(Lexivor->Label1->Top(), 32);
    EXPECT_EQ(Lexivor->Label1->Caption(), "Statistics");
    EXPECT_EQ(Lexivor->ButtonQuit->Caption(), "Quit");
    EXPECT_TRUE(Lexivor->ButtonQuit->Cancel());
    for (int k = 0; k < 26; ++k) {
        const TButton* letter = Letters[static_cast<std::size_t>(k)];
        EXPECT_EQ(letter->Caption(), "&" + std::string(1, static_cast<char>('A' + k)));
        EXPECT_EQ(letter->Tag(), k);
        EXPECT_FALSE(letter->TabStop());
        EXPECT_EQ(letter->Owner(), Lexivor);
    }
}

// The faces asked for where the system has them, else the built-in comic face and a mono face of
// the same metrics: either way the design's 28 dashes fit the word's box.
TEST_F(Game, FontsAreTheDesignedFacesOrOnesWithTheirMetrics)
{
    Start("ab\n");
    const Driver::TFaceShown window = Driver::FaceShown(*Lexivor->ButtonQuit);
    EXPECT_TRUE(window.Family == "Comic Sans MS" || window.Family == "Comic Relief") << window.Family;
    EXPECT_EQ(window.Height, 13);
    const Driver::TFaceShown word = Driver::FaceShown(*Lexivor->TheWord);
    EXPECT_TRUE(word.Family == "Courier New" || word.Family == "Liberation Mono") << word.Family;
    EXPECT_EQ(word.Height, 16);
    EXPECT_TRUE(word.Bold);
    // Courier's advance is 0.6 of the height: 9.6 pixels, which hinting may round up.
    const int dashes = Driver::TextWidth(*Lexivor->TheWord, std::string(28, '-'));
    EXPECT_GE(dashes, 28 * 9);
    EXPECT_LE(dashes, Lexivor->TheWord->Width());
    EXPECT_EQ(Lexivor->ButtonQuit->Font(), Lexivor->Font());
}

} // namespace
