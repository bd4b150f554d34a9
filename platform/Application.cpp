// The application object over QApplication.
#include "platform/Application.h"

#include "platform/WindowImpl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTranslator>

#include <clocale>
#include <cstdlib>

namespace vg {

Application::Application(int& argc, char** argv)
{
    if (!QApplication::instance()) {
        app_ = new QApplication(argc, argv);
        ownsApp_ = true;
    }
    // QApplication takes the whole locale from the environment. Numbers that the program writes
    // with printf into fields, files and PDF pages must keep the point that ParseDecimal reads
    // back, also on a German desktop.
    std::setlocale(LC_NUMERIC, "C");

    // The few dialogs that Qt draws itself (the page set-up, the PDF file question) speak German
    // like the rest of the program, whatever the desktop's language.
    if (ownsApp_) {
        static QTranslator qtTexts;
        if (qtTexts.load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qtTexts);
    }
}

Application::~Application()
{
    if (ownsApp_)
        delete static_cast<QApplication*>(app_);
}

bool Application::DisplayAvailable()
{
    if (QGuiApplication::instance())
        return true;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

std::uint16_t Application::VersionWord()
{
    return 0x0A03;
}

std::vector<std::string> Application::Parameters() const
{
    std::vector<std::string> parameters;
    QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i)
        parameters.push_back(FromQ(args[i]));
    return parameters;
}

std::string Application::CurrentDirectory()
{
    return FromQ(QDir::currentPath());
}

void Application::ShowSplash(const std::string& bitmapResource, int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QPixmap picture;
    for (const char* ext : {".bmp", ".png"})
        if (picture.load(QStringLiteral(":/bitmaps/") + ToQ(bitmapResource) + QLatin1String(ext)))
            break;
    if (picture.isNull())
        return;
    QLabel splash;
    splash.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.setPixmap(picture);
    splash.setFixedSize(picture.size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        splash.move(area.left() + (area.width() - picture.width()) / 2,
                    area.top() + (area.height() - picture.height()) / 2);
    }
    splash.show();
    splash.repaint();
    // Only painting goes on while the picture stands; the user's input waits.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(20);
    }
    splash.hide();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->update();
}

int Application::Run()
{
    return QApplication::exec();
}

void Application::Quit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

void Application::ProcessEvents()
{
    QApplication::processEvents();
}

} // namespace vg
