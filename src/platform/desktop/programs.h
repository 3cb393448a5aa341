#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillane::platform {

enum class WindowState { NormalFocus, MinimizedFocus };

// Tools launchers: the desktop's own programs that stand for the Windows tools of the Tools menu
// (Notepad, Calculator, CD Player, Dos, Find).
enum class DesktopTool { TextEditor, Calculator, AudioCdPlayer, Terminal, FileSearch };

// Other programs: started by command line or by argument list, the desktop's default program
// for a file or address, its tools, and its file manager. None of them is waited for.
class Programs {
  public:
    virtual ~Programs() = default;

    // Starts a program from a command line (never through a shell).
    virtual bool StartProgram(const QString& commandLine, WindowState state) = 0;
    // Starts a program with exactly these arguments: no shell, no splitting.
    virtual bool StartArgv(const QStringList& programAndArguments) = 0;
    // The desktop's default action on a file or address.
    virtual bool OpenDocument(const QString& fileOrAddress) = 0;
    // Starts this desktop's program for `tool`; `arguments` are the files to open (text editor)
    // or the folder to search in (file search, "" for none). False when the desktop has none or
    // it could not be started.
    virtual bool StartDesktopTool(DesktopTool tool, const QStringList& arguments) = 0;
    // A file manager window showing `folder` itself; false when it is not a folder.
    virtual bool ShowFolderInFileManager(const QString& folder) = 0;
    // A file manager window on the folder of `file`, with the file selected where it can.
    virtual bool ShowFileInFileManager(const QString& file) = 0;
};

// A command line split into program and arguments as Windows splits one: spaces separate words,
// double quotes group them, and a backslash escapes a quote.
QStringList splitCommandLine(const QString& commandLine);

}  // namespace quillane::platform
