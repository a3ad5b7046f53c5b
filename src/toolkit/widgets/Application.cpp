// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Application.h"

#include "toolkit/base/Text.h"
#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/WidgetSet.h"

#include <new>

// Null except while a TApplication exists; Dispatch uses it unchecked when a handler throws.
TApplication* Application = nullptr;

namespace {

std::string& ExeNameOverride()
{
    static std::string name;
    return name;
}

} // namespace

TApplication::TApplication()
{
    // The windowing starts and Application is set before TScreen is built, so its constructor can
    // rely on both.
    WidgetSet::Start();
    Application = this;
    Screen = new TScreen;
}

TApplication::~TApplication()
{
    // The main window goes first, while Screen, the windowing and Application still exist.
    delete m_mainForm;
    delete Screen;
    Screen = nullptr;
    WidgetSet::Finish();
    Application = nullptr;
}

void TApplication::SetIdentity(const std::string& Name, const std::string& DesktopId, const std::string& Version)
{
    WidgetSet::SetIdentity(Name, DesktopId, Version, Title());
}

void TApplication::SetIcon(const std::string& Resource)
{
    WidgetSet::SetIcon(Resource);
}

void TApplication::Run()
{
    if (m_mainForm) {
        WidgetSet::Run(*m_mainForm);
    }
}

void TApplication::Terminate()
{
    WidgetSet::Terminate();
}

void TApplication::FormDestroyed(TForm* Form)
{
    // Forgetting a main window that is already gone keeps the destructor from deleting it twice
    // and ShowException from passing on a dangling pointer.
    if (m_mainForm == Form) {
        m_mainForm = nullptr;
    }
}

std::string TApplication::ExeName() const
{
    return ExeNameOverride().empty() ? WidgetSet::ExeName() : ExeNameOverride();
}

std::string TApplication::Title() const
{
    const std::string exe = ExeName();
    // With no delimiter, npos + 1 wraps to 0 and the whole path is the name; "/opt/Lexi.v2.bin"
    // gives "Lexi.v2.bin", cut to "Lexi" below.
    const std::string name = exe.substr(LastDelimiter(PathDelim, exe) + 1);
    return WidgetSet::LowerCaseTail(name.substr(0, name.find('.')));
}

void TApplication::HandleException()
{
    auto report = [this](const Exception& e) {
        if (OnException) {
            OnException(e);
        } else {
            ShowException(e);
        }
    };
    try {
        // Rethrown to be sorted by type, the narrower handlers first; with no exception being
        // handled, this would end the program.
        throw;
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        report(e);
    } catch (const std::bad_alloc&) {
        report(Exception("Out of memory"));
    } catch (const std::exception& e) {
        report(Exception(e.what()));
    }
}

std::string TApplication::ExceptionText(const Exception& E)
{
    std::string text = E.Message();
    // Compared unsigned, so bytes from 0x80 up also get the full stop: "Done" becomes "Done.",
    // "Done!" stays as '!' sorts below '.', and "Sure?" becomes "Sure?.".
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

void TApplication::ShowException(const Exception& E)
{
    WidgetSet::ShowError(Title(), ExceptionText(E), m_mainForm);
}

void Dispatch(const std::function<void()>& Handler)
{
    try {
        Handler();
    } catch (...) {
        // Called within the catch block, since HandleException rethrows the current exception.
        Application->HandleException();
    }
}

void SetExeNameForTesting(std::string ExeName)
{
    ExeNameOverride() = std::move(ExeName);
}

void AddFontResource(const std::string& Resource)
{
    WidgetSet::AddFontResource(Resource);
}

void SubstituteFont(const std::string& Face, const std::string& Substitute)
{
    WidgetSet::SubstituteFont(Face, Substitute);
}
