// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameFixture.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <functional>

namespace {

// A real keyboard sends keys to the focused control, or else to the window.
void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Lexivor;
    QTest::keyClick(target, key, modifiers);
}

QWidget* Focus()
{
    return QApplication::focusWidget();
}

// Gives another window the activation and then the game's window again, as a player who switches
// away and back does.
void Reactivate()
{
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    Lexivor->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Lexivor));
}

class Keyboard : public GameFixture {
protected:
    void StartActive(const std::string* words)
    {
        Start(words);
        Lexivor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Lexivor));
        Lexivor->ButtonQuit->OnClick = [this](TObject*) { ++m_quits; };
    }
    void StartActive(const std::string& words) { StartActive(&words); }

    int m_quits = 0;
};

TEST_F(Keyboard, FirstFocusIsQuitAfterANormalStart)
{
    StartActive("cab\n");
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(Qt::Key_Return);
    EXPECT_EQ(m_quits, 1) << "Enter right after start-up ends the game";
    Type(Qt::Key_Space);
    EXPECT_EQ(m_quits, 2);
    Type(Qt::Key_Space, Qt::AltModifier);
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
    Type(Qt::Key_C);
    Type(Qt::Key_A, Qt::ShiftModifier);
    Type(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(Pattern(), "CAB-");
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Pattern(), "CAB-") << "Ctrl+letter is no guess";
    Type(Qt::Key_C);
    Type(Qt::Key_X, Qt::AltModifier);
    Type(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Score, 15 - 10) << "a pressed letter cannot be pressed again";
}

TEST_F(Keyboard, EscPressesQuitOnlyWithoutModifiers)
{
    StartActive("cab\n");
    Type(Qt::Key_Escape, Qt::ShiftModifier);
    Type(Qt::Key_Escape, Qt::ControlModifier);
    Type(Qt::Key_Escape, Qt::AltModifier);
    EXPECT_EQ(m_quits, 0);
    Type(Qt::Key_Escape);
    EXPECT_EQ(m_quits, 1);
}

TEST_F(Keyboard, TabMovesBetweenTheTwoButtonsOnly)
{
    StartActive("cab\n");
    Type(Qt::Key_X);
    Type(Qt::Key_Tab);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);
    Type(Qt::Key_Tab);
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);
    Type(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);
    Type(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(WordOver) << "Enter with a modifier presses nothing";
    Type(Qt::Key_Return);
    EXPECT_TRUE(WordOver) << "Enter gave up";
}

TEST_F(Keyboard, ArrowsWalkEveryUsableButtonAndWrap)
{
    StartActive("cab\n");
    Type(Qt::Key_Right);
    EXPECT_EQ(Focus(), Letter('A')) << "Give Up is still disabled";
    Type(Qt::Key_Left);
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(Qt::Key_Up);
    EXPECT_EQ(Focus(), Letter('Z'));
    Type(Qt::Key_Down);
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);
    Type(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Focus(), Lexivor->ButtonQuit);

    Type(Qt::Key_C);
    Type(Qt::Key_Left);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext) << "Give Up is enabled now";
    Type(Qt::Key_Right);
    Type(Qt::Key_Right);
    Type(Qt::Key_Right);
    Type(Qt::Key_Right);
    EXPECT_EQ(Focus(), Letter('D')) << "the hidden C is skipped";
}

TEST_F(Keyboard, APressedButtonLeavesTheFocusWithTheWindow)
{
    StartActive("cab\n");
    Type(Qt::Key_Right);
    ASSERT_EQ(Focus(), Letter('A'));
    Type(Qt::Key_Space);
    EXPECT_EQ(Pattern(), "-A-");
    EXPECT_EQ(Focus(), Lexivor) << "no control focused";
    Type(Qt::Key_Return);
    Type(Qt::Key_Right);
    EXPECT_EQ(Focus(), Lexivor) << "Enter and arrows do nothing now";
    EXPECT_EQ(m_quits, 0);
    Type(Qt::Key_C);
    EXPECT_EQ(Pattern(), "CA-") << "typed letters still work";
    Type(Qt::Key_Tab);
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);

    QTest::mouseClick(Letter('B'), Qt::LeftButton);
    EXPECT_EQ(Focus(), Lexivor) << "the click focused B, then B was disabled";
    Type(Qt::Key_Return);
    EXPECT_EQ(Lexivor->ButtonNext->Caption(), "Next") << "nothing was focused to press";
}

TEST_F(Keyboard, ReactivationWithNoControlFocusesTheFirstTabStop)
{
    StartActive("cab\n");
    Type(Qt::Key_C);
    QTest::mouseClick(Letter('A'), Qt::LeftButton);
    ASSERT_EQ(Focus(), Lexivor);
    Reactivate();
    EXPECT_EQ(Focus(), Lexivor->ButtonNext);
}

// Which keys the window keeps and which go on to the focused control and then the system: a spy
// behind the window's own key handling sees only those that went on.
struct KeyCase {
    const char* Name;
    const char* Before; // letters typed first
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    bool GoesOn;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.Name;
}

// QTest presses the modifier keys too, so the spy looks for the one key.
class KeySpy : public QObject {
public:
    explicit KeySpy(Qt::Key key) : m_key(key) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        Seen = Seen || (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key);
        return false;
    }
    bool Seen = false;

private:
    Qt::Key m_key;
};

class KeyRouting : public Keyboard, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRouting, KeptOrPassedOn)
{
    StartActive("cab\n");
    for (const char* letter = GetParam().Before; *letter; ++letter) {
        Type(static_cast<Qt::Key>(Qt::Key_A + (*letter - 'A')));
    }
    KeySpy spy(GetParam().Key);
    Focus()->installEventFilter(&spy);
    Type(GetParam().Key, GetParam().Modifiers);
    EXPECT_EQ(spy.Seen, GetParam().GoesOn);
    EXPECT_EQ(m_quits, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keyboard, KeyRouting, testing::Values(
    KeyCase{"PlainLetterThatPressesNothingIsKept", "C", Qt::Key_C, Qt::NoModifier, false},
    KeyCase{"AltLetterThatPressesNothingGoesOn", "C", Qt::Key_C, Qt::AltModifier, true},
    KeyCase{"AltLetterThatPressesIsKept", "", Qt::Key_C, Qt::AltModifier, false},
    KeyCase{"CtrlLetterGoesOn", "", Qt::Key_C, Qt::ControlModifier, true},
    KeyCase{"ShiftEscGoesOn", "", Qt::Key_Escape, Qt::ShiftModifier, true},
    KeyCase{"CtrlTabIsKept", "", Qt::Key_Tab, Qt::ControlModifier, false}),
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
    const QImage focused = button->grab().toImage();
    Lexivor->setFocus();
    ASSERT_EQ(Focus(), Lexivor);
    EXPECT_NE(focused, button->grab().toImage());
}

const FocusCase FocusCases[] = {
    {"AfterStartUp", [] {}, [] { return Lexivor->ButtonQuit; }},
    {"AfterAnArrow", [] { Type(Qt::Key_Right); }, [] { return Letters[0]; }},
    {"AfterTab",
     [] {
         Type(Qt::Key_X);
         Type(Qt::Key_Tab);
     },
     [] { return Lexivor->ButtonNext; }},
    {"AfterShiftTab",
     [] {
         Type(Qt::Key_X);
         Type(Qt::Key_Tab, Qt::ShiftModifier);
     },
     [] { return Lexivor->ButtonNext; }},
    {"AfterAClick",
     [] {
         Type(Qt::Key_Right);
         QTest::mouseClick(Lexivor->ButtonQuit, Qt::LeftButton);
     },
     [] { return Lexivor->ButtonQuit; }},
    {"AfterTheWindowIsActiveAgain",
     [] {
         Type(Qt::Key_Right);
         Reactivate();
     },
     [] { return Letters[0]; }},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, FocusShows, testing::ValuesIn(FocusCases),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
