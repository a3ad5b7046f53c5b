// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/base/Exceptions.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class QApplication;
class QString;
class QMessageBox;
class TForm;

// The program's one application object: it starts Qt, creates the main window, runs the message
// loop and shows whatever failure escapes an event handler.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Who the program is to the desktop: its name, the desktop entry that describes it, its version.
    void SetIdentity(const std::string& Name, const std::string& DesktopId, const std::string& Version);
    // The icon of every window, from a resource of square RGBA images of the given sizes, one after
    // the other. Raw pixels need no decoding, which would cost start-up time.
    void SetIcon(const std::string& Resource, std::initializer_list<int> Sizes);

    // Creates a window and runs its OnCreate, by which time Reference already holds it; Reference
    // is null if the window cannot be built. The first window created is the main one.
    template <class Form> void CreateForm(Form*& Reference);

    // Shows the main window, then dispatches events until it closes.
    void Run();
    void Terminate();
    TForm* MainForm() const { return m_mainForm; }
    void FormDestroyed(TForm* Form);

    // The running executable's full path, in the file system's bytes.
    std::string ExeName() const;
    // Its file name, decoded as the system names files, cut at the first "." and in lower case
    // after the first character.
    QString Title() const;

    // Shows the exception being handled, unless it is the silent EAbort; set OnException to
    // take it instead. To be called from inside a catch block.
    void HandleException();
    std::function<void(const Exception&)> OnException;
    void ShowException(const Exception& E);
    // The error box, built but not shown.
    std::unique_ptr<QMessageBox> ExceptionBox(const Exception& E) const;

private:
    std::unique_ptr<QApplication> m_qt;
    TForm* m_mainForm = nullptr;
};

extern TApplication* Application;

// Runs an event handler as the message loop would: a failure goes to the exception box and
// never unwinds through Qt.
void Dispatch(const std::function<void()>& Handler);

// The executable as the kernel's link names it or, where that cannot be read (no /proc), the path
// the process was started with, made absolute: never just the current folder.
std::string RunningExecutable(const char* KernelLink = "/proc/self/exe");

// Tests place the executable elsewhere, so that its words.lst is one they wrote.
void SetExeNameForTesting(std::string ExeName);

template <class Form> void TApplication::CreateForm(Form*& Reference)
{
    Reference = nullptr;
    Reference = new Form();
    if (!m_mainForm) {
        m_mainForm = Reference;
    }
    Reference->AfterConstruction();
}
