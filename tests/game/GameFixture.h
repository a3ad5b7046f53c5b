// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TempDir.h"
#include "driver/Driver.h"

#include "game/MainUnit.h"
#include "toolkit/base/Ticks.h"
#include "toolkit/widgets/Application.h"

#include <string>
#include <vector>

// Starts the game window as the program would, with a words.lst the test writes beside a
// pretend executable, and a stopped clock so words are drawn in file order.
class GameFixture : public testing::Test {
protected:
    void Start(const std::string* words, const std::filesystem::path& exeFolder = {})
    {
        const auto folder = exeFolder.empty() ? m_dir.Path() : exeFolder;
        std::filesystem::create_directories(folder);
        if (words) {
            std::ofstream(folder / "words.lst", std::ios::binary) << *words;
        }
        Words.Load(m_dir.Write("empty.lst", ""));
        SetExeNameForTesting(Driver::SystemPath(folder / "lexivor"));
        SetTickSourceForTesting([] { return 0u; });
        RandomSeed = 0;
        Letters = {};
        CurrentWord.clear();
        ProgramDir.clear();
        TurnsLeft = 0;
        WordOver = false;
        Score = 0;
        WordNumber = 0;
        Application->OnException = [this](const Exception& e) { m_errors.push_back(e.Message()); };
        Application->CreateForm(Lexivor);
        Driver::Show(*Lexivor);
    }
    void Start(const std::string& words) { Start(&words); }

    void TearDown() override
    {
        delete Lexivor;
        Lexivor = nullptr;
        Application->OnException = nullptr;
        SetExeNameForTesting("");
        SetTickSourceForTesting({});
    }

    static TButton* Letter(char letter) { return Letters[static_cast<std::size_t>(letter - 'A')]; }

    // Letters are pressed with the mouse; '!' presses Give Up or Next.
    static void Press(const std::string& keys)
    {
        for (const char key : keys) {
            Driver::Click(key == '!' ? *Lexivor->ButtonNext : *Letter(key));
        }
    }

    static std::string Pattern() { return Lexivor->TheWord->Caption(); }

    TempDir m_dir;
    std::vector<std::string> m_errors;
};
