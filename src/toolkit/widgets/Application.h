// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/base/Exceptions.h"

#include <functional>
#include <string>

class TForm;

// The program's one application object: it starts the platform's windowing, creates the main
// window, runs the message loop and shows whatever failure escapes an event handler.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Who the program is to the desktop: its name, the desktop entry that describes it, its version.
    void SetIdentity(const std::string& Name, const std::string& DesktopId, const std::string& Version);
    // The icon of every window, by the name of the program's icon resource.
    void SetIcon(const std::string& Resource);

    // Creates a window and runs its OnCreate, by which time Reference already holds it; Reference
    // is null if the window cannot be built. The first window created is the main one.
    template <class Form> void CreateForm(Form*& Reference);

    // Shows the main window, then dispatches events until it closes.
    void Run();
    void Terminate();
    TForm* MainForm() const { return m_mainForm; }
    void FormDestroyed(TForm* Form);

    // The running executable's full path, in the system's encoding of file names.
    std::string ExeName() const;
    // Its file name, cut at the first "." and lower-cased after the first character: the caption of
    // the error box and, on Windows, of the task-bar button.
    std::string Title() const;

    // Shows the exception being handled, unless it is the silent EAbort; set OnException to
    // take it instead. To be called from inside a catch block.
    void HandleException();
    std::function<void(const Exception&)> OnException;
    // The error box: the message, a "." after it unless it ends in a byte up to "." itself.
    void ShowException(const Exception& E);
    static std::string ExceptionText(const Exception& E);

private:
    TForm* m_mainForm = nullptr;
};

extern TApplication* Application;

// Runs an event handler as the message loop would: a failure goes to the exception box and
// never unwinds through the platform's code.
void Dispatch(const std::function<void()>& Handler);

// Tests place the executable elsewhere, so that its words.lst is one they wrote.
void SetExeNameForTesting(std::string ExeName);

// Makes a face that the program carries as a resource available to every window, whatever the
// system has.
void AddFontResource(const std::string& Resource);
// Text asked for in Face is drawn in Substitute where the system has no Face itself.
void SubstituteFont(const std::string& Face, const std::string& Substitute);

template <class Form> void TApplication::CreateForm(Form*& Reference)
{
    Reference = nullptr;
    Reference = new Form();
    if (!m_mainForm) {
        m_mainForm = Reference;
    }
    Reference->AfterConstruction();
}
