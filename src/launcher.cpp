// The program as the desktop and the user start it: reads the command line and hands it to the
// copy that runs, with nothing but QtCore loaded, so that such a start ends within moments. Only
// a first start becomes the browser (quillane-browser, beside this program, in this process).
#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/command_line.h"
#include "platform/instance_link.h"

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quillane;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const CommandLine line = ParseCommandLine(arguments, QDir::currentPath());
    switch (line.action) {
        case CommandLine::Action::Help:
            print(stdout, HelpText());
            return 0;
        case CommandLine::Action::Version:
            print(stdout, VersionText());
            return 0;
        case CommandLine::Action::Usage:
            print(stderr, QStringLiteral("quillane: %1\n").arg(line.usageError) + UsageText());
            return 2;
        case CommandLine::Action::Start:
            break;
    }
    switch (platform::HandToRunningCopy(
        platform::InstanceSocketPath(platform::XdgDirs::fromEnvironment()),
        platform::EncodeStartRequest(line.request), 5000)) {
        case platform::HandOver::Taken:
            for (const QString& refused : line.refused) {
                print(stderr, QStringLiteral("quillane: %1\n").arg(refused));
            }
            return 0;
        case platform::HandOver::NoAnswer:
            print(stderr, QObject::tr("quillane: Quillane is running but did not answer.\n"));
            return 1;
        case platform::HandOver::NoCopyRuns:
            break;
    }
    // The browser reads the same command line again and says what it leaves out.
    platform::ExecProgramBeside("quillane-browser", argv);
    print(stderr, QObject::tr("quillane: cannot start quillane-browser: %1\n")
                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return 1;
}
