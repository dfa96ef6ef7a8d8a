#include "app/CommandLine.h"
#include "app/ConsoleCommand.h"
#include "app/DataFolder.h"
#include "app/ExtraSettings.h"
#include "app/Meanings.h"
#include "platform/InstanceGuard.h"
#include "platform/QtDesktop.h"
#include "platform/SystemClock.h"
#include "platform/WindowSystem.h"
#include "platform/X11KeyboardState.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/TestHook.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

int g_signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: the window shuts down on the event loop.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

void WatchTerminationSignals(frmMain& window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, notifier] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
        window.ShutDownNow();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication::setOrganizationName(u"picorant"_s);
    QApplication::setApplicationName(u"picorant"_s);
    // Help, version, check, export and meanings need no display: no window system is touched for them.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (IsConsoleCommand(arguments)) {
        QCoreApplication console(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return RunConsoleCommand(QCoreApplication::arguments(), out, err);
    }
    // On X where the session has it: the windows' places and the Caps Lock reading need it.
    if (const QString platform = ChooseQtPlatform(CurrentSessionDisplays(argc, argv)); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.toLatin1());
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    InstallFontSubstitutions();

    const CommandLine line = ParseCommandLine(QCoreApplication::arguments());
    if (!line.Error.isEmpty()) {
        MessageBox::Show(nullptr, line.Error);
        return 2;
    }
    const QString dataDir =
        ChooseDataFolder(line.DataDir, QCoreApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QString error;
    if (!PrepareDataFolder(dataDir, &error)) {
        MessageBox::Show(nullptr, error);
        return 1;
    }
    InstanceGuard guard;
    if (!guard.TryAcquire(dataDir)) {
        MessageBox::Show(nullptr, u"すでに起動しています。"_s);
        return 0;
    }
    if (!line.TestHookFile.isEmpty()) {
        TestHook::Enable(line.TestHookFile);
        if (qEnvironmentVariableIsSet("PICORANT_TEST_KILL_AT_SAVE"))
            TestHook::WatchSaves(qEnvironmentVariableIntValue("PICORANT_TEST_KILL_AT_SAVE"));
    }

    // Read only when a window first shows a meaning.
    SetMeaningsPath(ExtraSettings::Load(dataDir).MeaningsDictionary);
    SystemClock clock;
    QtBeeper beeper;
    QtInputMethod inputMethod;
    QtPointer pointer;
    QtShell shell;
    X11KeyboardState keyboard;
    frmMain window(dataDir, clock, beeper, inputMethod, pointer, shell);
    window.UseKeyboardState(keyboard);
    WatchTerminationSignals(window);
    // Logging out of the desktop ends the program as closing its window does.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.ShutDownNow(); });
    window.show();
    QString detailFile;
    const DetailArgumentKind kind = ClassifyDetailArguments(line.DetailArguments, &detailFile);
    // Opened from the event loop: a quit asked for while its modal window is up (a signal, the
    // window's own end) must find a loop to end, or the program would run on without a window.
    QTimer::singleShot(0, &window, [&window, kind, detailFile] {
        switch (kind) {
        case DetailArgumentKind::TwoFiles:
            MessageBox::Show(&window, u"参照できるファイルはひとつだけです。"_s);
            break;
        case DetailArgumentKind::DetailFile:
            window.OpenExternalDetail(detailFile);
            break;
        case DetailArgumentKind::None:
            break;
        }
    });
    return application.exec();
}
