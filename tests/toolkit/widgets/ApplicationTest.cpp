// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Application.h"
#include "toolkit/widgets/Ansi.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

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

// File names are UTF-8 bytes, lower-cased by characters.
TEST_F(ApplicationTest, TitleIsTheFileNameCutAtItsFirstDot)
{
    const std::pair<const char*, const char16_t*> cases[] = {
        {"/usr/lib/lexivor/lexivor", u"lexivor"},
        {"/games/GAME.V2.EXE", u"Game"},
        {"/games/WORDGAME.EXE", u"Wordgame"},
        {"/games/\xC3\x89"
         "COLE.BIN",
         u"\u00C9cole"},
        {"/home/zo\xC3\xAB/ZO\xC3\x8B", u"Zo\u00EB"},
        {"/games/.hidden", u""},
    };
    for (const auto& [path, title] : cases) {
        SetExeNameForTesting(path);
        EXPECT_EQ(Application->Title(), QString::fromUtf16(title)) << path;
    }
}

TEST_F(ApplicationTest, ExeNameIsTheRunningExecutable)
{
    const std::string name = Application->ExeName();
    EXPECT_TRUE(name.starts_with('/') && name.ends_with("/lexivor_widget_tests")) << name;
    EXPECT_EQ(RunningExecutable("/no/such/link"), name) << "without /proc, the path it was started with";
}

TEST_F(ApplicationTest, ExceptionBoxAddsAFullStopAfterBytesAboveIt)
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
    SetExeNameForTesting("/games/GAME.V2.EXE");
    for (const auto& [message, shown] : cases) {
        const auto box = Application->ExceptionBox(Exception(message));
        EXPECT_EQ(box->text(), QString::fromUtf8(shown));
        EXPECT_EQ(box->windowTitle(), "Game");
    }
}

TEST_F(ApplicationTest, ExceptionBoxIsAModalPlainTextErrorWithOneButton)
{
    const auto box = Application->ExceptionBox(Exception("<b>not bold</b>"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    // Screen readers pass over a focusable label as though it were a control, and never read it.
    const auto* text = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->focusPolicy(), Qt::NoFocus);
}

// A handler's failure is shown, and once the box is closed the program carries on; EAbort shows
// nothing.
TEST_F(ApplicationTest, HandlersFailuresReachTheBoxAndTheProgramCarriesOn)
{
    QStringList shown;
    QTimer closer; // runs only inside the box's own event loop
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start();
    Dispatch([] { throw EFOpenError("Cannot open file x"); });
    Dispatch([] { throw EAbort("quiet"); });
    Dispatch([] { throw std::bad_alloc(); });
    EXPECT_EQ(shown, QStringList({"Cannot open file x.", "Out of memory."}));
}

TEST_F(ApplicationTest, OnExceptionTakesTheFailureInsteadOfTheBox)
{
    std::string seen;
    Application->OnException = [&seen](const Exception& e) { seen = e.Message(); };
    Dispatch([] { throw Exception("handled"); });
    EXPECT_EQ(seen, "handled");
}

TEST(Ansi, ShowsBytesAsWindows1252)
{
    EXPECT_EQ(ToQString("\x80\x8A\x9F\xE9\x81 a"), QString::fromUtf16(u"\u20AC\u0160\u0178\u00E9\u0081 a"));
    EXPECT_EQ(StripMnemonics("&&A&B&"), "&AB");
}

} // namespace
