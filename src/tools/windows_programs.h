#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/desktop.h"

namespace quillane::tools {

// The compatibility Windows folders, and the folders that stand for drive C and for the user's
// own folder.
struct WindowsFolders {
    QString windows;  // GetWinPath()
    QString system;   // GetSystemPath()
    QString driveC;
    QString home;
};

// What a Windows command line does on this desktop.
struct DesktopCommand {
    enum class Kind {
        Nothing,          // no such program here
        Program,          // arguments: the program and its arguments, started as they are
        Tool,             // the desktop's own program for `tool`; arguments: files to open
        FolderWindow,     // a file manager window; arguments: the folder
        InternetOptions,  // the Options dialog on its Settings tab
    };
    Kind kind = Kind::Nothing;
    platform::DesktopTool tool = platform::DesktopTool::TextEditor;
    QStringList arguments;

    bool operator==(const DesktopCommand&) const = default;
};

// Whether a word names a program that can be started: a path to an executable file, or a name
// found on PATH.
using ProgramCheck = std::function<bool(const QString&)>;
bool IsStartableProgram(const QString& word);

// The program and arguments of a command line as Windows finds them: a quoted first word is the
// program; an unquoted one may hold blanks, and the shortest run of words that names a program
// is taken. The rest is split into words (quotes group). Empty when no program is found.
QStringList ResolveCommandLine(const QString& commandLine, const ProgramCheck& isProgram);

// The table of Windows programs and what stands for each here: Notepad the text editor,
// Calculator (in the system folder) a calculator, CD Player the audio CD player, Explorer a
// file manager window, the command prompts a terminal, the Internet Options control panel the
// Options dialog's Settings tab. A program is known by its name alone or in the Windows or
// system folder; any other command line is resolved as above and started as it is.
DesktopCommand MapWindowsCommand(const QString& commandLine, const WindowsFolders& folders,
                                 const ProgramCheck& isProgram);

}  // namespace quillane::tools
