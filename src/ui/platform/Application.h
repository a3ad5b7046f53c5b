#pragma once

#include "platform/Exceptions.h"

#include <exception>
#include <functional>
#include <memory>
#include <new>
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

    void Initialize();

    // Creates a window. Reference holds it from the moment its memory exists, so code run while
    // it is built can already reach it, and is null again if building it fails. The first window
    // created is the main one.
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
    void* memory = ::operator new(sizeof(Form));
    Reference = static_cast<Form*>(memory);
    try {
        new (memory) Form();
    } catch (...) {
        Reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    if (!m_mainForm) {
        m_mainForm = Reference;
    }
    Reference->AfterConstruction();
}
