/*
 * Runs before the toolkit exists. It decodes argv, parses it, and answers help and version on
 * stdout with status 0, and a wrong line on stderr with status 2. Otherwise it offers the request
 * to a running copy. A start that returns with neither exitStatus nor cannotStart set found no
 * running copy and goes on to start itself. Refused words are printed either at once or only after
 * a running copy took the request.
 */
#include "app/early_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "platform/instance/instance_link.h"
#include "platform/instance/plain_start.h"

namespace quillane {
namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

void tellRefused(const CommandLine& line) {
    for (const QString& refused : line.refused) {
        print(stderr, QStringLiteral("quillane: %1\n").arg(refused));
    }
}

}  // namespace

EarlyStart AnswerCommandLine(int argc, char** argv, bool tellRefusedNow) {
    QStringList arguments;
    // Starting at 1 leaves out the program's name, as ParseCommandLine expects.
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    EarlyStart start{ParseCommandLine(arguments, QDir::currentPath()), std::nullopt, QString()};
    const CommandLine& line = start.line;
    switch (line.action) {
        case CommandLine::Action::Help:
            print(stdout, HelpText());
            start.exitStatus = 0;
            return start;
        case CommandLine::Action::Version:
            print(stdout, VersionText());
            start.exitStatus = 0;
            return start;
        case CommandLine::Action::Usage:
            print(stderr, QStringLiteral("quillane: %1\n").arg(line.usageError) + UsageText());
            start.exitStatus = 2;
            return start;
        case CommandLine::Action::Start:
            break;
    }
    if (tellRefusedNow) {
        tellRefused(line);
    }
    // Only a folder of this user's alone is asked for a copy that runs: nobody else can take the
    // addresses, or keep the start from running.
    const platform::InstanceFolder folder = platform::FindInstanceFolder(true);
    // A non-empty problem means no folder of this user's own was found, so no running copy is
    // asked.
    if (!folder.problem.empty()) {
        start.cannotStart = QCoreApplication::translate("quillane", "Quillane cannot start: %1")
                                .arg(QString::fromLocal8Bit(folder.problem.c_str()));
        return start;
    }
    switch (platform::HandToRunningCopy(
        platform::InstanceSocketPath(QFile::decodeName(folder.path.c_str())),
        platform::EncodeStartRequest(line.request), 5000)) {
        case platform::HandOver::Taken:
            // This process ends here without showing anything, so the refused words are printed
            // now unless they already were.
            if (!tellRefusedNow) {
                tellRefused(line);
            }
            start.exitStatus = 0;
            break;
        case platform::HandOver::NoAnswer:
            // Said by the browser, in a message box too where there is a display.
            start.cannotStart = QCoreApplication::translate(
                "quillane",
                "Quillane is already running but does not answer. Close that Quillane (or end "
                "its process) and start it again.");
            break;
        case platform::HandOver::NoCopyRuns:
            break;
    }
    return start;
}

}  // namespace quillane
