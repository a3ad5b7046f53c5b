// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/GameFixture.h"

#include <functional>

namespace {

void Type(TKey key, TShiftState shift = {})
{
    Driver::Type(key, shift);
}

TObject* Focus()
{
    return Driver::Focus(*Lexivor);
}

constexpr TShiftState Shift{true, false, false};
constexpr TShiftState Ctrl{false, true, false};
constexpr TShiftState Alt{false, false, true};

// A page is one stop in the browser's Tab order, which Tab leaves past either end; a desktop window
// on Linux or Windows keeps Tab going round inside it.
const bool InABrowser = Driver::Edition() == Driver::TEdition::Web;

class Keyboard : public GameFixture {
protected:
    void StartActive(const std::string* words)
    {
        Start(words);
        Driver::Activate(*Lexivor);
        Lexivor->ButtonQuit->OnClick = [this](TObject*) { ++m_quits; };
    }
    void StartActive(const std::string& words) { StartActive(&words); }

    int m_quits = 0;
};

TEST_F(Keyboard, FirstFocusIsQuitAfterANormalStart)
{
    StartActive("cab\n");
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(TKey::Return);
    EXPECT_EQ(m_quits, 1) << "Enter right after start-up ends the game";
    Type(TKey::Space);
    EXPECT_EQ(m_quits, 2);
    Type(TKey::Space, Alt);
    EXPECT_EQ(m_quits, 2) << "Alt+Space is the window manager's";
}

TEST_F(Keyboard, FirstFocusIsGiveUpAfterAFailedLoad)
{
    StartActive(nullptr);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);
}

TEST_F(Keyboard, LettersInEitherCaseOrWithAltPressWithoutMovingTheFocus)
{
    StartActive("cabs\n");
    Type(LetterKey('C'));
    Type(LetterKey('A'), Shift);
    Type(LetterKey('B'), Alt);
    EXPECT_EQ(Pattern(), "CAB-");
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(LetterKey('S'), Ctrl);
    EXPECT_EQ(Pattern(), "CAB-") << "Ctrl+letter is no guess";
    Type(LetterKey('C'));
    Type(LetterKey('X'), Alt);
    Type(LetterKey('X'), Alt);
    EXPECT_EQ(Score, 15 - 10) << "a pressed letter cannot be pressed again";
}

TEST_F(Keyboard, EscPressesQuitOnlyWithoutModifiers)
{
    StartActive("cab\n");
    Type(TKey::Escape, Shift);
    Type(TKey::Escape, Ctrl);
    Type(TKey::Escape, Alt);
    EXPECT_EQ(m_quits, 0);
    Type(TKey::Escape);
    EXPECT_EQ(m_quits, 1);
}

TEST_F(Keyboard, TabMovesBetweenTheTwoButtonsOnly)
{
    StartActive("cab\n");
    Type(LetterKey('X'));
    Type(TKey::Tab, Shift);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);
    Type(TKey::Tab);
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(TKey::Tab, Shift);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);
    Type(TKey::Tab, Ctrl);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);
    Type(TKey::Return, Shift);
    EXPECT_FALSE(WordOver) << "Enter with a modifier presses nothing";
    Type(TKey::Return);
    EXPECT_TRUE(WordOver) << "Enter gave up";
}

TEST_F(Keyboard, TabGoesRoundInsideTheWindowOnTheDesktops)
{
    if (InABrowser) {
        GTEST_SKIP() << "a page lets Tab go on past its ends (KeyRouting)";
    }
    StartActive("cab\n");
    Type(LetterKey('X'));
    ASSERT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(TKey::Tab);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext) << "Tab from Quit goes round to Give Up";
    Type(TKey::Tab, Shift);
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit) << "Shift+Tab from Give Up goes round to Quit";
}

TEST_F(Keyboard, ArrowsWalkEveryUsableButtonAndWrap)
{
    StartActive("cab\n");
    Type(TKey::Right);
    EXPECT_EQ(Focus(), Letter('A')) << "Give Up is still disabled";
    Type(TKey::Left);
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(TKey::Up);
    EXPECT_EQ(Focus(), Letter('Z'));
    Type(TKey::Down);
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(TKey::Down, Alt);
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);

    Type(LetterKey('C'));
    Type(TKey::Left);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext) << "Give Up is enabled now";
    Type(TKey::Right);
    Type(TKey::Right);
    Type(TKey::Right);
    Type(TKey::Right);
    EXPECT_EQ(Focus(), Letter('D')) << "the hidden C is skipped";
}

TEST_F(Keyboard, APressedButtonLeavesTheFocusWithTheWindow)
{
    StartActive("cab\n");
    Type(TKey::Right);
    ASSERT_EQ(Focus(), Letter('A'));
    Type(TKey::Space);
    EXPECT_EQ(Pattern(), "-A-");
    EXPECT_EQ(Focus(), Lexivor) << "no control focused";
    Type(TKey::Return);
    Type(TKey::Right);
    EXPECT_EQ(Focus(), Lexivor) << "Enter and arrows do nothing now";
    EXPECT_EQ(m_quits, 0);
    Type(LetterKey('C'));
    EXPECT_EQ(Pattern(), "CA-") << "typed letters still work";
    Type(TKey::Tab);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);

    Driver::Click(*Letter('B'));
    EXPECT_EQ(Focus(), Lexivor) << "the click focused B, then B was disabled";
    Type(TKey::Return);
    EXPECT_EQ(Lexivor->ButtonNext->Caption(), "Next") << "nothing was focused to press";
}

TEST_F(Keyboard, ReactivationWithNoControlFocusesTheFirstTabStop)
{
    StartActive("cab\n");
    Type(LetterKey('C'));
    Driver::Click(*Letter('A'));
    ASSERT_EQ(Focus(), Lexivor);
    Driver::Reactivate(*Lexivor);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);
}

// Which keys the window keeps and which go on to the focused control and then the system: a spy
// behind the window's own key handling sees only those that went on.
struct KeyCase {
    const char* Name;
    const char* Before; // letters typed first
    TKey Key;
    TShiftState Shift;
    bool GoesOn;
    bool FromGiveUp = false; // the focus put on Give Up first
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.Name;
}

class KeyRouting : public Keyboard, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRouting, KeptOrPassedOn)
{
    StartActive("cab\n");
    for (const char* letter = GetParam().Before; *letter; ++letter) {
        Type(LetterKey(*letter));
    }
    if (GetParam().FromGiveUp) {
        Lexivor->ButtonNext->SetFocus();
        ASSERT_EQ(Focus(), Lexivor->ButtonNext);
    }
    const Driver::TKeySpy spy(*Lexivor, GetParam().Key);
    Type(GetParam().Key, GetParam().Shift);
    EXPECT_EQ(spy.Seen(), GetParam().GoesOn);
    EXPECT_EQ(m_quits, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keyboard, KeyRouting, testing::Values(
    KeyCase{"PlainLetterThatPressesNothingIsKept", "C", LetterKey('C'), {}, false},
    KeyCase{"AltLetterThatPressesNothingGoesOn", "C", LetterKey('C'), Alt, true},
    KeyCase{"AltLetterThatPressesIsKept", "", LetterKey('C'), Alt, false},
    KeyCase{"CtrlLetterGoesOn", "", LetterKey('C'), Ctrl, true},
    KeyCase{"ShiftEscGoesOn", "", TKey::Escape, Shift, true},
    KeyCase{"CtrlTabIsKept", "", TKey::Tab, Ctrl, false},
    KeyCase{"AltTabGoesOn", "", TKey::Tab, Alt, true},
    // From Quit, the last tab stop: round to Give Up on Linux and Windows, on to the page in a browser.
    KeyCase{"TabPastTheLastStop", "X", TKey::Tab, {}, InABrowser},
    // Before Give Up is usable, Quit is the only stop: Shift+Tab goes round to it, or leaves.
    KeyCase{"ShiftTabPastTheOnlyStop", "", TKey::Tab, Shift, InABrowser},
    // From Give Up, the first stop: Shift+Tab round to Quit on the desktops, on to the page in a browser.
    KeyCase{"ShiftTabBeforeTheFirstStop", "X", TKey::Tab, Shift, InABrowser, true}),
    [](const auto& row) { return std::string(row.param.Name); });
// clang-format on

// The focused button always shows it, whatever put the focus there: its picture with the focus
// differs from its picture once the focus has gone to the window.
struct FocusCase {
    const char* Name;
    std::function<void()> Steps;
    std::function<TButton*()> Focused;
};

void PrintTo(const FocusCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FocusShows : public Keyboard, public testing::WithParamInterface<FocusCase> {};

TEST_P(FocusShows, OnTheFocusedButton)
{
    StartActive("cab\n");
    GetParam().Steps();
    TButton* button = GetParam().Focused();
    ASSERT_EQ(Focus(), button);
    const Driver::TImage focused = Driver::Grab(*button);
    Lexivor->FocusWindow();
    ASSERT_EQ(Focus(), Lexivor);
    EXPECT_NE(focused, Driver::Grab(*button));
}

const FocusCase FocusCases[] = {
    {"AfterStartUp", [] {}, [] { return Lexivor->ButtonQuit; }},
    {"AfterAnArrow", [] { Type(TKey::Right); }, [] { return Letters[0]; }},
    {"AfterTab",
     [] {
         Type(LetterKey('X'));
         Type(TKey::Tab, Shift);
         Type(TKey::Tab);
     },
     [] { return Lexivor->ButtonQuit; }},
    {"AfterShiftTab",
     [] {
         Type(LetterKey('X'));
         Type(TKey::Tab, Shift);
     },
     [] { return Lexivor->ButtonNext; }},
    {"AfterAClick",
     [] {
         Type(TKey::Right);
         Driver::Click(*Lexivor->ButtonQuit);
     },
     [] { return Lexivor->ButtonQuit; }},
    // Next pressed from the keyboard is disabled by the new word and leaves the focus with the
    // window: Tab goes all the way round to Quit.
    {"AfterTabFromNothingFocused",
     [] {
         Type(LetterKey('X'));
         Type(TKey::Tab, Shift);
         Type(TKey::Return);
         Type(TKey::Return);
         Type(TKey::Tab);
     },
     [] { return Lexivor->ButtonQuit; }},
    {"AfterTheWindowIsActiveAgain",
     [] {
         Type(TKey::Right);
         Driver::Reactivate(*Lexivor);
     },
     [] { return Letters[0]; }},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, FocusShows, testing::ValuesIn(FocusCases),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
