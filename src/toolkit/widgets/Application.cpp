// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Application.h"

#include "toolkit/widgets/Announcer.h"
#include "toolkit/widgets/Ansi.h"
#include "toolkit/widgets/Forms.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QResource>

#include <filesystem>

#include <sys/auxv.h>

TApplication* Application = nullptr;

namespace {

std::string& ExeNameOverride()
{
    static std::string name;
    return name;
}

// Qt wants an argument vector; the program reads no command line, and gives its name through
// SetIdentity, so Qt gets only a placeholder.
int QtArgc = 1;
char QtProgramName[] = "program";
char* QtArgv[] = {QtProgramName, nullptr};

} // namespace

TApplication::TApplication() : m_qt(std::make_unique<QApplication>(QtArgc, QtArgv))
{
    Application = this;
    Screen = new TScreen;
    // The main window ends the loop itself when it closes; an error box closing must not.
    QApplication::setQuitOnLastWindowClosed(false);
    TAnnouncer::InstallAccessibility();
}

TApplication::~TApplication()
{
    delete m_mainForm;
    delete Screen;
    Screen = nullptr;
    Application = nullptr;
}

void TApplication::SetIdentity(const std::string& Name, const std::string& DesktopId, const std::string& Version)
{
    QCoreApplication::setApplicationName(QString::fromStdString(Name));
    QGuiApplication::setDesktopFileName(QString::fromStdString(DesktopId));
    QCoreApplication::setApplicationVersion(QString::fromStdString(Version));
}

void TApplication::SetIcon(const std::string& Resource, std::initializer_list<int> Sizes)
{
    const QResource pixels(QString::fromStdString(Resource));
    qint64 at = 0;
    QIcon icon;
    for (const int size : Sizes) {
        // Sizes the resource does not hold are left out rather than read past its end.
        const qint64 bytes = qint64{size} * size * 4;
        if (at + bytes > pixels.size()) {
            break;
        }
        icon.addPixmap(QPixmap::fromImage(QImage(pixels.data() + at, size, size, QImage::Format_RGBA8888)));
        at += bytes;
    }
    QApplication::setWindowIcon(icon);
}

void TApplication::Run()
{
    if (!m_mainForm) {
        return;
    }
    m_mainForm->show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    // Not quit(): Qt answers that by asking every window to close first, and the main window,
    // which only ends the loop when asked, would refuse.
    QCoreApplication::exit(0);
}

void TApplication::FormDestroyed(TForm* Form)
{
    if (m_mainForm == Form) {
        m_mainForm = nullptr;
    }
}

std::string TApplication::ExeName() const
{
    if (!ExeNameOverride().empty()) {
        return ExeNameOverride();
    }
    return RunningExecutable();
}

QString TApplication::Title() const
{
    const QString title = QFileInfo(FromSystemText(ExeName())).baseName();
    // Lower-cased by characters, not bytes: a byte of a multi-byte letter is no letter of its own.
    return title.left(1) + title.mid(1).toLower();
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

std::unique_ptr<QMessageBox> TApplication::ExceptionBox(const Exception& E) const
{
    std::string text = E.Message();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    // Messages name files and carry the system's own words, so they are in its encoding too.
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, Title(), FromSystemText(text), QMessageBox::Ok,
                                             m_mainForm);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void TApplication::ShowException(const Exception& E)
{
    ExceptionBox(E)->exec();
}

void Dispatch(const std::function<void()>& Handler)
{
    try {
        Handler();
    } catch (...) {
        Application->HandleException();
    }
}

std::string RunningExecutable(const char* KernelLink)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink(KernelLink, error);
    if (error) {
        // The game never changes its folder, so a relative start path still holds from here.
        path = std::filesystem::absolute(reinterpret_cast<const char*>(getauxval(AT_EXECFN)), error).lexically_normal();
    }
    return path.string();
}

void SetExeNameForTesting(std::string ExeName)
{
    ExeNameOverride() = std::move(ExeName);
}
