// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/Driver.h"

#include "toolkit/widgets/Application.h"

#include <gtest/gtest.h>

namespace {

class ApplicationTest : public testing::Test {
protected:
    void TearDown() override
    {
        SetExeNameForTesting("");
        Application->OnException = nullptr;
    }
};

// File names are in the system's encoding, lower-cased by characters after the first.
TEST_F(ApplicationTest, TitleIsTheFileNameCutAtItsFirstDot)
{
    const std::pair<const char8_t*, const char8_t*> cases[] = {
        {u8"lexivor", u8"lexivor"},           {u8"GAME.V2.EXE", u8"Game"},  {u8"WORDGAME.EXE", u8"Wordgame"},
        {u8"\u00C9COLE.BIN", u8"\u00C9cole"}, {u8"ZO\u00CB", u8"Zo\u00EB"}, {u8".hidden", u8""},
    };
    for (const auto& [name, title] : cases) {
        SetExeNameForTesting(Driver::SystemPath(std::filesystem::path(u8"games") / u8"zo\u00EB.d" / name));
        EXPECT_EQ(Application->Title(), Driver::SystemPath(title)) << Driver::Utf8(name);
    }
}

TEST_F(ApplicationTest, ExeNameIsTheRunningExecutable)
{
    const std::string exe = Application->ExeName();
    EXPECT_EQ(std::filesystem::path(exe).stem(), "lexivor_widget_tests");
    EXPECT_TRUE(Driver::IsTheRunningProgram(exe)) << exe;
}

TEST(ExceptionText, AddsAFullStopAfterBytesAboveIt)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Cannot open file /x/words.lst", "Cannot open file /x/words.lst."},
        {"ends in 9", "ends in 9."},
        {"caf\xC3\xA9", "caf\xC3\xA9."},
        {"done.", "done."},
        {"blank ", "blank "},
        {"wow!", "wow!"},
        {"(paren)", "(paren)"},
        {"comma,", "comma,"},
        {"dash-", "dash-"},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(TApplication::ExceptionText(Exception(message)), shown);
    }
}

TEST_F(ApplicationTest, ExceptionBoxIsTheSystemsErrorBoxWithTheTitle)
{
    SetExeNameForTesting(Driver::SystemPath(std::filesystem::path("games") / "GAME.V2.EXE"));
    const auto boxes = Driver::AnswerBoxes([] { Application->ShowException(Exception("<b>not bold</b>")); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "Game");
    EXPECT_EQ(boxes[0].Text, "<b>not bold</b>.");
    EXPECT_TRUE(boxes[0].ErrorIcon);
    EXPECT_TRUE(boxes[0].OnlyOk);
    EXPECT_TRUE(boxes[0].BlocksWindow);
}

// A handler's failure is shown, and once the box is closed the program carries on; EAbort shows
// nothing.
TEST_F(ApplicationTest, HandlersFailuresReachTheBoxAndTheProgramCarriesOn)
{
    const auto boxes = Driver::AnswerBoxes([] {
        Dispatch([] { throw EFOpenError("Cannot open file x"); });
        Dispatch([] { throw EAbort("quiet"); });
        Dispatch([] { throw std::bad_alloc(); });
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Text, "Cannot open file x.");
    EXPECT_EQ(boxes[1].Text, "Out of memory.");
}

TEST_F(ApplicationTest, OnExceptionTakesTheFailureInsteadOfTheBox)
{
    std::string seen;
    Application->OnException = [&seen](const Exception& e) { seen = e.Message(); };
    const auto boxes = Driver::AnswerBoxes([] { Dispatch([] { throw Exception("handled"); }); });
    EXPECT_EQ(seen, "handled");
    EXPECT_TRUE(boxes.empty());
}

TEST(Mnemonics, AreDroppedFromTheTextShown)
{
    EXPECT_EQ(StripMnemonics("&&A&B&"), "&AB");
}

// A single "&" marks the letter after it; "&&" is a plain "&", and a trailing "&" marks nothing.
TEST(Mnemonics, MarkTheLetterAfterASingleAmpersand)
{
    EXPECT_EQ(MnemonicAt("&&A&B&"), 2u);
    EXPECT_EQ(MnemonicAt("&Next"), 0u);
    EXPECT_EQ(MnemonicAt("Give &Up"), 5u);
    EXPECT_EQ(MnemonicAt("A&&B&"), std::string::npos);
    EXPECT_EQ(MnemonicAt(""), std::string::npos);
}

} // namespace
