// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/MainUnit.h"

#include "toolkit/base/Text.h"
#include "toolkit/widgets/Application.h"

TLexivor* Lexivor = nullptr;

std::string ProgramDir;
WordsList Words;
std::string CurrentWord;

std::array<TButton*, 26> Letters{};
std::int16_t TurnsLeft = 0;
bool WordOver = false;
std::int32_t Score = 0;
std::uint16_t WordNumber = 0;

namespace {

constexpr std::int16_t TurnsPerWord = 8;
constexpr int HitPoints = 5;
constexpr int MissPoints = -10;
constexpr int GiveUpPoints = -5;
// Completing a word earns this, plus so much for every turn still left.
constexpr int WinPoints = 45;
constexpr int WinPointsPerTurnLeft = 10;

// The score wraps at 32 bits, a long way off, instead of overflowing into undefined behaviour.
void AddToScore(std::int64_t Points)
{
    Score = static_cast<std::int32_t>(static_cast<std::uint32_t>(Score) + static_cast<std::uint32_t>(Points));
}

// What a screen reader says after each action: short, in one wording, and only what the window
// shows. Numbers stay digits, so "-10" is read as "minus 10".
std::string SpokenScore()
{
    return "Score " + std::to_string(Score) + ".";
}

std::string SpokenStats()
{
    return "Turns left " + std::to_string(TurnsLeft) + ". " + SpokenScore();
}

// Place by place, so that the places still hidden are heard too: "C, blank, blank".
std::string Spelled(const std::string& Pattern)
{
    std::string spelled;
    for (const char c : Pattern) {
        if (!spelled.empty()) {
            spelled += ", ";
        }
        spelled += c == '-' ? "blank" : std::string(1, c);
    }
    return spelled;
}

std::string GuessOutcome(char Letter, TGuess Guess, const std::string& Pattern)
{
    if (Guess == TGuess::Hit) {
        return WordOver ? CurrentWord + " solved. " + SpokenScore() : Spelled(Pattern) + ". " + SpokenStats();
    }
    const std::string missed = std::string(1, Letter) + " missed. ";
    return WordOver ? missed + "No turns left. " + SpokenScore() : missed + SpokenStats();
}

std::string WordStart()
{
    const std::size_t length = CurrentWord.size();
    return "Word No. " + std::to_string(WordNumber) + ". " + std::to_string(length) +
           (length == 1 ? " character. " : " characters. ") + "Turns left " + std::to_string(TurnsLeft) + ".";
}

template <class Control> Control* Make(TLexivor* form, int left, int top, int width, int height)
{
    auto* control = new Control(form);
    control->SetBounds(left, top, width, height);
    return control;
}

TLabel* MakeLabel(TLexivor* form, int left, int top, int width, int height, const std::string& caption)
{
    auto* label = Make<TLabel>(form, left, top, width, height);
    label->SetCaption(caption);
    return label;
}

TButton* MakeButton(TLexivor* form, int left, int top, const std::string& caption, int tabOrder,
                    void (TLexivor::*handler)(TObject*))
{
    auto* button = Make<TButton>(form, left, top, 105, 25);
    button->SetCaption(caption);
    button->SetTabOrder(tabOrder);
    button->OnClick = [form, handler](TObject* sender) { (form->*handler)(sender); };
    return button;
}

} // namespace

TLexivor::TLexivor()
{
    SetClientWidth(305);
    SetClientHeight(171);
    SetCaption("Lexivor - Word No. ");
    SetFont({"Comic Sans MS", -13});

    BevelWord = Make<TBevel>(this, 7, 7, 291, 20);
    TheWord = MakeLabel(this, 8, 8, 289, 18, std::string(28, '-'));
    TheWord->SetAlignment(TAlignment::Center);
    TheWord->SetFont({"Courier New", -16, true});
    BevelStats = Make<TBevel>(this, 184, 51, 105, 46);
    BevelKeys = Make<TBevel>(this, 15, 35, 156, 131);
    BevelKeys->SetStyle(TBevelStyle::Raised);
    LabelTurns = MakeLabel(this, 185, 56, 103, 18, "Turns Left : ");
    LabelScore = MakeLabel(this, 185, 72, 103, 18, "Score : ");
    Label1 = MakeLabel(this, 184, 32, 58, 18, "Statistics");
    Label1->SetAutoSize(true);
    ButtonNext = MakeButton(this, 184, 107, "Give Up", 0, &TLexivor::ButtonNextClick);
    ButtonQuit = MakeButton(this, 184, 139, "Quit", 1, &TLexivor::ButtonQuitClick);
    ButtonQuit->SetCancel(true);

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
}

void TLexivor::FormCreate(TObject*)
{
    for (int k = 0; k < 26; ++k) {
        // The window owns the button and is its parent too: the bevel only frames the keyboard.
        auto* button = new TButton(this);
        Letters[static_cast<std::size_t>(k)] = button;
        button->SetBounds(BevelKeys->Left() + 3 + 25 * (k % 6), BevelKeys->Top() + 3 + 25 * (k / 6), 25, 25);
        button->SetTabStop(false);
        button->SetCaption(std::string{'&', static_cast<char>('A' + k)});
        button->SetTag(k);
        button->OnClick = [this](TObject* sender) { LetterButtonClick(sender); };
    }

    // The whole path is kept, however long: the word list must be found wherever the game lies.
    const std::string exeName = Application->ExeName();
    ProgramDir = exeName.substr(0, LastDelimiter(PathDelim, exeName) + 1);
    Words.Load(ProgramDir + "words.lst");
    NewWord();
    // Said as Next says a new word, where a screen reader would otherwise hear only the caption.
    AnnounceOnOpening(WordStart());
    // The window was designed for a screen 640 pixels wide and takes the same share of any other.
    ScaleBy(Screen->Width(), 640);
}

void TLexivor::SetLettersEnabled(bool Enabled)
{
    for (TButton* letter : Letters) {
        letter->SetVisible(true);
        letter->SetEnabled(Enabled);
    }
}

void TLexivor::ShowStats()
{
    LabelTurns->SetCaption("Turns Left : " + std::to_string(TurnsLeft));
    LabelScore->SetCaption("Score : " + std::to_string(Score));
}

void TLexivor::NewWord()
{
    WordOver = false;
    SetLettersEnabled(true);
    ButtonNext->SetEnabled(false);
    CurrentWord = Words.NextWord();
    TheWord->SetCaption(std::string(CurrentWord.size(), '-'));
    TurnsLeft = TurnsPerWord;
    ++WordNumber;
    SetCaption("Lexivor - Word No. " + std::to_string(WordNumber));
    ShowStats();
}

TGuess TLexivor::TryLetter(char Letter)
{
    std::string pattern = TheWord->Caption();
    // In play the pattern is always as long as the word; this only keeps the writes below in bounds.
    pattern.resize(CurrentWord.size(), '-');
    bool hit = false;
    for (std::size_t i = 0; i < CurrentWord.size(); ++i) {
        const char c = CurrentWord[i];
        if (UpperAscii(c) == UpperAscii(Letter)) {
            pattern[i] = c;
            hit = true;
        }
    }
    if (hit) {
        TheWord->SetCaption(pattern);
        AddToScore(HitPoints);
        if (pattern == CurrentWord) {
            AddToScore(std::int64_t{TurnsLeft} * WinPointsPerTurnLeft + WinPoints);
            WordOver = true;
        }
        return TGuess::Hit;
    }
    AddToScore(MissPoints);
    --TurnsLeft;
    if (TurnsLeft == 0) {
        WordOver = true;
    }
    return TGuess::Miss;
}

void TLexivor::LetterButtonClick(TObject* Sender)
{
    if (WordOver) {
        return;
    }
    auto* button = static_cast<TButton*>(Sender);
    button->SetEnabled(false);
    ButtonNext->SetEnabled(true);
    const char letter = static_cast<char>('A' + static_cast<unsigned char>(button->Tag()));
    const TGuess guess = TryLetter(letter);
    if (guess == TGuess::Hit) {
        button->SetVisible(false);
    }
    if (WordOver) {
        ButtonNext->SetCaption("Next");
        SetLettersEnabled(false);
    }
    ShowStats();
    Announce(GuessOutcome(letter, guess, TheWord->Caption()));
}

void TLexivor::ButtonNextClick(TObject*)
{
    if (WordOver) {
        ButtonNext->SetCaption("Give Up");
        NewWord();
        Announce(WordStart());
        return;
    }
    TheWord->SetCaption(CurrentWord);
    ButtonNext->SetCaption("Next");
    WordOver = true;
    SetLettersEnabled(false);
    AddToScore(GiveUpPoints);
    ShowStats();
    Announce("The word was " + CurrentWord + ". " + SpokenScore());
}

void TLexivor::ButtonQuitClick(TObject*)
{
    Close();
}
