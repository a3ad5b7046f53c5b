// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: arbitrary bytes as a word list, every word drawn and played through the
// rules with arbitrary moves, checking after each move what must always hold.
//
// Input: two bytes giving the length of the word list, the list, then one byte per move.

#include "game/MainUnit.h"
#include "toolkit/base/Ticks.h"
#include "toolkit/widgets/Application.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

std::filesystem::path Folder;
std::string ListPath;
std::uint32_t Tick = 0;

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s (word %s, pattern %s)\n", what, CurrentWord.c_str(),
                     Lexivor->TheWord->Caption().c_str());
        std::abort();
    }
}

void CheckPattern()
{
    const std::string& pattern = Lexivor->TheWord->Caption();
    Require(pattern.size() == CurrentWord.size(), "the pattern is as long as the word");
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        Require(pattern[i] == '-' || pattern[i] == CurrentWord[i], "the pattern shows only the word's own bytes");
    }
}

void RequireLetterScore(std::int32_t before)
{
    const std::int32_t change = Score - before;
    Require(change == 5 || change == -10 || (WordOver && change >= 5 + 55 && change <= 5 + 125),
            "a letter scores +5, -10 or +5 and the bonus");
}

// What the window shows once a click or key has been handled.
void CheckState()
{
    if (WordOver) {
        Require(Lexivor->ButtonNext->Caption() == "Next", "an ended word offers Next");
        Require(Lexivor->ButtonNext->Enabled(), "Next can be pressed");
        for (TButton* letter : Letters) {
            Require(letter->Visible() && !letter->Enabled(), "an ended word shows every letter disabled");
        }
        return;
    }
    CheckPattern();
    Require(TurnsLeft >= 1 && TurnsLeft <= 8, "a word in play has 1 to 8 turns");
    Require(Lexivor->ButtonNext->Caption() == "Give Up", "a word in play offers Give Up");
}

void Move(std::uint8_t move, std::uint8_t argument)
{
    const std::int32_t scoreBefore = Score;
    const bool wasOver = WordOver;
    switch (move % 4) {
    case 0:
    case 1: {
        TButton* letter = Letters[(move >> 2) % 26];
        const bool usable = letter->Usable();
        letter->Click();
        if (wasOver || !usable) {
            Require(Score == scoreBefore, "a letter that cannot be pressed changes nothing");
        } else {
            RequireLetterScore(scoreBefore);
        }
        CheckState();
        break;
    }
    case 2:
        if (Lexivor->ButtonNext->Enabled()) {
            const std::uint16_t number = WordNumber;
            Lexivor->ButtonNext->Click();
            Require(wasOver ? WordNumber == static_cast<std::uint16_t>(number + 1) && !WordOver
                            : Score == scoreBefore - 5 && WordOver && Lexivor->TheWord->Caption() == CurrentWord,
                    "Next starts the next word; Give Up shows the word for 5 points");
        }
        CheckState();
        break;
    default:
        // Any byte at all as the guess, letters or not, straight to the rule: the window's
        // buttons are not updated by it, only the pattern and the counts.
        if (!WordOver) {
            Lexivor->TryLetter(static_cast<char>(argument));
            RequireLetterScore(scoreBefore);
            CheckPattern();
            if (WordOver) {
                // The buttons never learnt that the word ended, so move straight on to the next.
                Lexivor->ButtonNextClick(Lexivor->ButtonNext);
                CheckState();
            }
        }
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No identity: the rules need no faces, and faces registered here would be torn down after
    // Qt's own statics when this static application object is destroyed at exit.
    static TApplication application;
    // The list is rewritten for every input: keep it in memory where there is a tmpfs for that.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    Folder = base / ("lexivor-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(Folder);
    std::atexit([] { std::filesystem::remove_all(Folder); });
    ListPath = (Folder / "words.lst").string();
    std::ofstream(ListPath).flush();
    SetExeNameForTesting((Folder / "lexivor").string());
    SetTickSourceForTesting([] { return Tick; });
    Application->OnException = [](const Exception&) {};
    Application->CreateForm(Lexivor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::size_t listSize = (data[0] | std::size_t{data[1]} << 8) % (size - 1);
    std::ofstream(ListPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(listSize));
    Words.Load(ListPath);
    Tick = static_cast<std::uint32_t>(listSize * 7919u);

    const std::size_t lines = Words.List->Count();
    WordOver = true;
    Lexivor->ButtonNextClick(Lexivor->ButtonNext);
    CheckState();
    for (std::size_t i = 2 + listSize; i < size; ++i) {
        Move(data[i], i + 1 < size ? data[i + 1] : 0);
    }
    // Then the rest of the list, each word given up at once, until it runs dry.
    for (std::size_t drawn = 0; Words.List->Count() > 0; ++drawn) {
        Require(drawn <= lines, "every line is drawn once");
        if (!WordOver) {
            Lexivor->ButtonNextClick(Lexivor->ButtonNext);
        }
        Lexivor->ButtonNextClick(Lexivor->ButtonNext);
        CheckState();
    }
    return 0;
}
