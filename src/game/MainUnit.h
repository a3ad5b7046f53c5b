// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/File.h"
#include "toolkit/widgets/Controls.h"
#include "toolkit/widgets/Forms.h"

#include <array>
#include <cstdint>
#include <string>

enum class TGuess { Miss, Hit };

// The game's one window: the word, the statistics, Give Up / Next, Quit and 26 letter buttons.
// It holds only its designed controls; the state of play lives in the variables below.
class TLexivor : public TForm {
public:
    TLexivor();

    TLabel* TheWord;
    TButton* ButtonNext;
    TButton* ButtonQuit;
    TBevel* BevelWord;
    TBevel* BevelStats;
    TBevel* BevelKeys;
    TLabel* LabelTurns;
    TLabel* LabelScore;
    TLabel* Label1;

    void FormCreate(TObject* Sender);
    void ButtonNextClick(TObject* Sender);
    void ButtonQuitClick(TObject* Sender);

    void SetLettersEnabled(bool Enabled);
    void ShowStats();
    void NewWord();
    TGuess TryLetter(char Letter);
    void LetterButtonClick(TObject* Sender);
};

extern TLexivor* Lexivor;

// Built in this order before the program starts, destroyed in reverse after it ends.
extern std::string ProgramDir;
extern WordsList Words;
extern std::string CurrentWord;

// The state of play, zero until the first word starts.
extern std::array<TButton*, 26> Letters;
extern std::int16_t TurnsLeft;
extern bool WordOver;
extern std::int32_t Score;
extern std::uint16_t WordNumber;
