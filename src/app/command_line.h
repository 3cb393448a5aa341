#pragma once

#include <QString>
#include <QStringList>

#include "platform/instance/start_request.h"

namespace quillane {

// The program's command line: quillane [OPTION]... [ADDRESS|FILE]...
// Every word is outside input (another program's link, a file name with any characters): a word
// opens only as a page, and nothing of it reaches the toolkit or the web engine as an option.
struct CommandLine {
    enum class Action { Start, Help, Version, Usage };
    Action action = Action::Start;
    platform::StartRequest request;
    // One line for each word that is not opened, and why; the start goes on without it.
    QStringList refused;
    // With Action::Usage: what was wrong.
    QString usageError;
};

// `arguments` without the program's name; relative file names are taken from
// `workingDirectory`.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingDirectory);

// The page a word names: an http or https address (a bare host name is taken as http), a local
// file (an Internet shortcut file gives the address it holds, read as My Sites reads it), or a
// file: address. "" with `why` set when the word names nothing a start may open.
QString PageForArgument(const QString& word, const QString& workingDirectory, QString* why);

QString HelpText();
QString VersionText();
QString UsageText();  // the short form, for a wrong command line

}  // namespace quillane
