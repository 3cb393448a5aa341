#include <QApplication>
#include <QIcon>
#include <optional>

#include "app/application.h"
#include "app/early_start.h"
#include "app/history_file.h"
#include "app/main_window.h"
#include "app/start_preparation.h"
#include "platform/instance/start_failure.h"
#include "platform/linux/linux_desktop.h"
#include "platform/linux/termination_signals.h"
#include "platform/qt_platform.h"
#include "platform/registry/registry.h"
#include "platform/webengine/downloads.h"
#include "platform/webengine/engine.h"
#include "platform/webengine/webengine_browser_control.h"
#include "system/stored_proxy.h"
#include "tools/program_icon.h"

int main(int argc, char** argv) {
    using namespace quillane;
    // The command line is read, and a copy that already runs is handed the request, before
    // anything of the toolkit or the web engine starts: such a start ends within moments.
    const EarlyStart start = AnswerCommandLine(argc, argv, true);
    if (start.exitStatus) {
        return *start.exitStatus;
    }
    const CommandLine& line = start.line;

    // Without any display there is nothing to show a message on: standard error alone says so.
    if (const QString noDisplay = platform::NoDisplayProblem(); !noDisplay.isEmpty()) {
        platform::TellCannotStart(start.cannotStart.isEmpty() ? noDisplay : start.cannotStart);
        return 1;
    }
    // X11 where a display is there (XWayland too), so that window placement holds.
    const QString qtPlatform = platform::ChooseQtPlatform();
    // A display that does not answer, or a missing part of the engine, ends the start with a
    // sentence and status 1 instead of an abort.
    std::optional<platform::FatalStartMessages> fatalMessages(std::in_place, qtPlatform);
    platform::PrepareWebEngine();
    // The engine takes its proxy once, before it starts: the one stored in the Internet settings.
    // Read through the registry, which keeps the hive for the rest of the run: a large hive is
    // read once. What it finds wrong with the file is told once the program can speak.
    const platform::XdgDirs dirs = platform::XdgDirs::fromEnvironment();
    auto registry = std::make_unique<reg::Registry>(reg::Registry::Locations::fromXdg(dirs));
    const QString proxyRules = StoredEngineProxyRules(*registry);
    platform::PrepareWebEngineProxy(proxyRules);
    // None of the words reach the toolkit or the web engine: they take options of their own
    // (a style sheet, a renderer command) that no link may set.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication qt(qtArgc, qtArgv);
    platform::HandBackQtPlatform(qtPlatform);
    QApplication::setApplicationName(QStringLiteral("quillane"));
    // No display name: the toolkit would append it to every caption, and captions are the
    // program's own ("Quillane (version 2.0)", the page title, "Quillane Options ").
    QApplication::setDesktopFileName(QStringLiteral("quillane"));
    // Windows come and go (the Options dialog stays loaded hidden); the program decides itself
    // when the last main window has gone.
    QApplication::setQuitOnLastWindowClosed(false);

    auto desktop = std::make_unique<platform::LinuxDesktop>(dirs);
    // A start that cannot run says why, here and in a message box, before the engine starts.
    for (const QString& problem :
         {start.cannotStart, platform::ProgramFolderProblem(desktop->ProgramFolder()),
          platform::WebEngineHelperProblem()}) {
        if (!problem.isEmpty()) {
            platform::TellCannotStart(problem);
            desktop->MsgBox(problem, QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                            platform::MsgIcon::Critical);
            return 1;
        }
    }
    // The engine starts its helper processes and waits for them; meanwhile a worker reads the
    // typed-address history the first window shows.
    auto preparation = std::make_unique<StartPreparation>(
        history::FilePath(desktop->ProgramFolder(), desktop->UserName()));
    QWebEngineProfile* profile =
        platform::CreateWebEngineProfile(desktop->ProgramFolder() + QStringLiteral("/engine"),
                                         dirs.cacheHome + QStringLiteral("/quillane/engine"), &qt);
    QApplication::setWindowIcon(tools::WindowIcon());
    platform::Desktop& desktopRef = *desktop;
    reg::Registry& registryRef = *registry;

    Application app({std::move(desktop), std::move(registry),
                     [&](QWidget* parent) -> platform::BrowserControl* {
                         return new platform::WebEngineBrowserControl(profile, registryRef,
                                                                      desktopRef, parent);
                     },
                     std::move(preparation)});
    app.setEngineProxyRules(proxyRules);
    if (!app.Start(line.request)) {
        // Another copy runs and has the request; or it does not answer, which is said.
        if (const QString failure = app.startFailure(); !failure.isEmpty()) {
            platform::TellCannotStart(failure);
            desktopRef.MsgBox(failure, QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                              platform::MsgIcon::Critical);
            return 1;
        }
        return 0;
    }
    fatalMessages.reset();
    // What downloads of a run that ended in the middle left behind goes, now that this copy is
    // the only one.
    platform::Downloads::attach(profile, registryRef, desktopRef)->removeLeftovers(app.primary());
    // The end of the session ends the program as Exit does, with everything written.
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::terminationRequested, &app,
                     [&app] { app.Exit(nullptr); });
    return QApplication::exec();
}
