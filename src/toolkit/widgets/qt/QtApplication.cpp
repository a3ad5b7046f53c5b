// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Application.h"

#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/WidgetSet.h"
#include "toolkit/widgets/qt/Announcer.h"
#include "toolkit/widgets/qt/Ansi.h"
#include "toolkit/widgets/qt/Platform.h"
#include "toolkit/widgets/qt/QtApplication.h"
#include "toolkit/widgets/qt/QtControls.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QResource>
#include <QScreen>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <sys/auxv.h>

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

// Qt wants an argument vector and keeps it for its lifetime. The program reads no command line,
// so Qt gets the executable, whose name X11 takes as the windows' instance name (WM_CLASS), and
// the platform to start on where the toolkit chooses it.
int QtArgc = 1;
std::string QtProgramPath;
std::string QtPlatform;
char QtPlatformOption[] = "-platform";
char* QtArgv[] = {nullptr, nullptr, nullptr, nullptr};
std::unique_ptr<QApplication> QtApplication;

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

} // namespace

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

namespace WidgetSet {

void Start()
{
    QtProgramPath = RunningExecutable();
    QtArgv[0] = QtProgramPath.data();
    QtPlatform = PlatformFor(CurrentSession());
    if (!QtPlatform.empty()) {
        QtArgc = 3;
        QtArgv[1] = QtPlatformOption;
        QtArgv[2] = QtPlatform.data();
    }
    {
        const PlatformStart start;
        QtApplication = std::make_unique<QApplication>(QtArgc, QtArgv);
    }
    // The main window ends the loop itself when it closes; an error box closing must not.
    QApplication::setQuitOnLastWindowClosed(false);
    TAnnouncer::InstallAccessibility();
}

void Finish()
{
    QtApplication.reset();
}

void Run(TForm& MainForm)
{
    MainForm.Show();
    QApplication::exec();
}

// Not quit(): Qt answers that by asking every window to close first, and the main window, which
// only ends the loop when asked, would refuse.
void Terminate()
{
    QCoreApplication::exit(0);
}

std::string ExeName()
{
    return RunningExecutable();
}

// By characters, not bytes: a byte of a multi-byte letter is no letter of its own.
std::string LowerCaseTail(const std::string& Text)
{
    const QString text = FromSystemText(Text);
    return ToSystemText(text.left(1) + text.mid(1).toLower());
}

// Messages name files and carry the system's own words, so they are in its encoding too.
void ShowError(const std::string& Title, const std::string& Text, TForm* Owner)
{
    QMessageBox box(QMessageBox::Critical, FromSystemText(Title), FromSystemText(Text), QMessageBox::Ok,
                    Owner ? &Widget(*Owner) : nullptr);
    box.setTextFormat(Qt::PlainText);
    // Selectable text makes the label focusable, and newer screen readers (Orca 51) then take it
    // for a control and leave it out of what they read when the box appears.
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

int ScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int ScreenPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 0;
}

// The title is Windows' task-bar text; a Linux desktop shows the desktop entry's name instead.
void SetIdentity(const std::string& Name, const std::string& DesktopId, const std::string& Version, const std::string&)
{
    QCoreApplication::setApplicationName(QString::fromStdString(Name));
    QGuiApplication::setDesktopFileName(QString::fromStdString(DesktopId));
    QCoreApplication::setApplicationVersion(QString::fromStdString(Version));
}

// The icon is a resource of square RGBA images, smallest first, each after its size in pixels
// as two bytes, low byte first. Raw pixels need no decoding, which would cost start-up time.
void SetIcon(const std::string& Resource)
{
    const QResource pixels(":/" + QString::fromStdString(Resource));
    const auto* data = pixels.data();
    qint64 at = 0;
    QIcon icon;
    while (at + 2 <= pixels.size()) {
        const int size = data[at] | data[at + 1] << 8;
        const qint64 bytes = qint64{size} * size * 4;
        at += 2;
        // An image the resource does not wholly hold is left out rather than read past its end.
        if (at + bytes > pixels.size()) {
            break;
        }
        icon.addPixmap(QPixmap::fromImage(QImage(data + at, size, size, QImage::Format_RGBA8888)));
        at += bytes;
    }
    QApplication::setWindowIcon(icon);
}

void AddFontResource(const std::string& Resource)
{
    QFontDatabase::addApplicationFont(":/" + QString::fromStdString(Resource));
}

void SubstituteFont(const std::string& Face, const std::string& Substitute)
{
    QFont::insertSubstitution(ToQString(Face), ToQString(Substitute));
}

} // namespace WidgetSet
