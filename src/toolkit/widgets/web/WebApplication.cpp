// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Application.h"

#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/web/Web.h"

#include <emscripten/emscripten.h>

#include <map>
#include <vector>

namespace {

std::map<std::string, std::string> Substitutes;
int BoxesUp = 0;
std::vector<TForm*> WaitingForms;

} // namespace

namespace Web {

bool BoxIsUp()
{
    return BoxesUp > 0;
}

void ShowWhenNoBoxIsUp(TForm& Form)
{
    WaitingForms.push_back(&Form);
}

std::string Families(const std::string& Face)
{
    std::string families = "\"" + FromGameText(Face) + "\"";
    if (const auto substitute = Substitutes.find(Face); substitute != Substitutes.end()) {
        families += ", \"" + FromGameText(substitute->second) + "\"";
    }
    const bool mono = Face.find("Courier") != std::string::npos || Face.find("Mono") != std::string::npos;
    if (!mono) {
        return families + ", sans-serif";
    }
    // The page may bring a word's face of its own, for systems with neither; the game names it.
    static const std::string wordFace = WordFace();
    return families + (wordFace.empty() ? "" : ", \"" + wordFace + "\"") + ", monospace";
}

} // namespace Web

namespace WidgetSet {

void Start()
{
    Web::Start();
    Web::Listen(0, [](const Web::TReport& Report) {
        if (Report.Event == Web::TEvent::BoxClosed && --BoxesUp == 0) {
            const std::vector<TForm*> waiting = std::move(WaitingForms);
            WaitingForms.clear();
            for (TForm* form : waiting) {
                form->Show();
            }
        }
        return true;
    });
}

void Finish()
{
    Web::Forget(0);
}

// The browser runs the events from here on: the entry function's work is done, and its objects
// stay as they are for as long as the page lives.
void Run(TForm& MainForm)
{
    MainForm.Show();
    emscripten_exit_with_live_runtime();
}

void Terminate()
{
    if (Application && Application->MainForm()) {
        Web::Ended(Web::ElementOf(*Application->MainForm()));
    }
}

std::string ExeName()
{
    return Web::ModuleName();
}

std::string LowerCaseTail(const std::string& Text)
{
    return Web::LowerCaseTail(Text);
}

// Messages name addresses and carry the browser's words, UTF-8 both. The box does not wait: the
// page makes everything else inert while it is up, and a window shown meanwhile comes after it.
void ShowError(const std::string& Title, const std::string& Text, TForm*)
{
    ++BoxesUp;
    Web::ShowBox(Title, Text);
}

// The page's viewport is the screen, in the CSS pixels of the zoom the page started with: zooming
// in enlarges the window as it enlarges any page, until it fills the viewport.
int ScreenWidth()
{
    return Web::ViewportWidth(false);
}

int AvailableWidth()
{
    return Web::ViewportWidth(true);
}

// A CSS pixel is a 96th of an inch, whatever the device.
int ScreenPixelsPerInch()
{
    return 96;
}

// What a finger presses on a phone: WCAG 2.2's minimum target size.
int LeastTargetSize()
{
    return 24;
}

// The window is one stop in the page's Tab order: the keyboard can always leave it (WCAG 2.1.2).
bool TabLeavesWindow()
{
    return true;
}

// The page names the game and carries its icon and face.
void SetIdentity(const std::string&, const std::string&, const std::string&, const std::string&) {}
void SetIcon(const std::string&) {}
void AddFontResource(const std::string&) {}

void SubstituteFont(const std::string& Face, const std::string& Substitute)
{
    Substitutes[Face] = Substitute;
}

} // namespace WidgetSet
