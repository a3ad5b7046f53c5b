#include "platform/Application.h"

#include "platform/Announcer.h"
#include "platform/Ansi.h"
#include "platform/Forms.h"

#include "Version.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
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

// Qt wants an argument vector; the game reads no command line, so it gets only a name.
int QtArgc = 1;
char QtProgramName[] = "lexivor";
char* QtArgv[] = {QtProgramName, nullptr};

// Sizes 16 to 64, so a task bar at any scale up to 2 picks a sharp one. They are kept as raw
// pixels: decoding PNGs would add a tenth to the time to the window.
QIcon WindowIcon()
{
    const QResource pixels(QStringLiteral(":/icons/window.rgba"));
    const uchar* at = pixels.data();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        icon.addPixmap(QPixmap::fromImage(QImage(at, size, size, QImage::Format_RGBA8888)));
        at += static_cast<std::ptrdiff_t>(size) * size * 4;
    }
    return icon;
}

} // namespace

TApplication::TApplication() : m_qt(std::make_unique<QApplication>(QtArgc, QtArgv))
{
    Application = this;
    Screen = new TScreen;
    // The main window ends the loop itself when it closes; an error box closing must not.
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(QStringLiteral("lexivor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lexivor.lexivor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LEXIVOR_VERSION));
    QApplication::setWindowIcon(WindowIcon());
    TAnnouncer::InstallAccessibility();
    // The game asks for the faces it was designed with; these have the same metrics and are free.
    // The window's face travels inside the executable, so no system font can change its look.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/comic-relief-latin-400-normal.woff"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/comic-relief-latin-ext-400-normal.woff"));
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Relief"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

TApplication::~TApplication()
{
    delete m_mainForm;
    delete Screen;
    Screen = nullptr;
    Application = nullptr;
}

void TApplication::Initialize() {}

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
    const std::string path = ExeName();
    std::string name = path.substr(path.rfind('/') + 1);
    const QString title = FromSystemText(name.substr(0, name.find('.')));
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
