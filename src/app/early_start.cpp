#include "app/early_start.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "platform/instance_link.h"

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
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    EarlyStart start{ParseCommandLine(arguments, QDir::currentPath()), std::nullopt};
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
    switch (platform::HandToRunningCopy(
        platform::InstanceSocketPath(platform::XdgDirs::fromEnvironment()),
        platform::EncodeStartRequest(line.request), 5000)) {
        case platform::HandOver::Taken:
            if (!tellRefusedNow) {
                tellRefused(line);
            }
            start.exitStatus = 0;
            break;
        case platform::HandOver::NoAnswer:
            print(stderr, QCoreApplication::translate(
                              "quillane", "quillane: Quillane is running but did not answer.\n"));
            start.exitStatus = 1;
            break;
        case platform::HandOver::NoCopyRuns:
            break;
    }
    return start;
}

}  // namespace quillane
