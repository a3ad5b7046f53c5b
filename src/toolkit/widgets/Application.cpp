// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Application.h"

#include "toolkit/widgets/Announcer.h"
#include "toolkit/widgets/Ansi.h"
#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/Platform.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QResource>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <sys/auxv.h>

TApplication* Application = nullptr;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEXIVOR_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LEXIVOR_ADDRESS_SANITIZER)
// Read by LeakSanitizer, in every program that starts Qt. Fontconfig 2.16 and later lose a block
// of their configuration while parsing it; the library has no frame pointers, so its stack shows
// nothing beyond itself.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif

namespace {

std::string& ExeNameOverride()
{
    static std::string name;
    return name;
}

// Qt wants an argument vector and keeps it for its lifetime. The program reads no command line,
// so Qt gets the executable, whose name X11 takes as the windows' instance name (WM_CLASS), and
// the platform to start on where the toolkit chooses it.
int QtArgc = 1;
std::string QtProgramPath;
std::string QtPlatform;
char QtPlatformOption[] = "-platform";
char* QtArgv[] = {nullptr, nullptr, nullptr, nullptr};

// Without a display Qt aborts with a hint about libraries that are installed all along. While the
// platform starts, its messages are held back: a fatal one ends the process with one plain line
// instead, and any other is passed on once the platform is up.
class PlatformStart {
public:
    PlatformStart() { s_previous = qInstallMessageHandler(&Hold); }
    ~PlatformStart()
    {
        qInstallMessageHandler(s_previous);
        for (const Held& message : s_held) {
            const QMessageLogContext context(message.File.c_str(), message.Line, message.Function.c_str(),
                                             message.Category.c_str());
            s_previous(message.Type, context, message.Text);
        }
        s_held.clear();
    }
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

private:
    struct Held {
        QtMsgType Type;
        std::string File;
        int Line;
        std::string Function;
        std::string Category;
        QString Text;
    };

    static void Hold(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
    {
        if (Type == QtFatalMsg) {
            const std::string name = std::filesystem::path(QtProgramPath).filename().string();
            std::fprintf(stderr, "%s: needs an X11 or Wayland session, and could not open one\n", name.c_str());
            std::_Exit(1);
        }
        auto text = [](const char* s) { return std::string(s ? s : ""); };
        s_held.push_back(
            {Type, text(Context.file), Context.line, text(Context.function), text(Context.category), Text});
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline std::vector<Held> s_held;
};

std::unique_ptr<QApplication> StartQt()
{
    QtProgramPath = RunningExecutable();
    QtArgv[0] = QtProgramPath.data();
    QtPlatform = PlatformFor(CurrentSession());
    if (!QtPlatform.empty()) {
        QtArgc = 3;
        QtArgv[1] = QtPlatformOption;
        QtArgv[2] = QtPlatform.data();
    }
    const PlatformStart start;
    return std::make_unique<QApplication>(QtArgc, QtArgv);
}

} // namespace

TApplication::TApplication() : m_qt(StartQt())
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
    // Selectable text makes the label focusable, and newer screen readers (Orca 51) then take it
    // for a control and leave it out of what they read when the box appears.
    box->setTextInteractionFlags(Qt::NoTextInteraction);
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
