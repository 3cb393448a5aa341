#include <gtest/gtest.h>

#include <QSet>

#include "support/qt_printers.h"
#include "tools/windows_programs.h"

namespace quillane::tools {
// Mapped commands read in failure messages as "kind tool [arguments]".
void PrintTo(const DesktopCommand& c, std::ostream* os) {
    *os << "kind " << static_cast<int>(c.kind) << " tool " << static_cast<int>(c.tool) << " ["
        << c.arguments.join("|").toStdString() << "]";
}
}  // namespace quillane::tools

namespace quillane {
namespace {

using platform::DesktopTool;
using tools::DesktopCommand;
using Kind = DesktopCommand::Kind;

const tools::WindowsFolders kFolders{"/home/u/.local/share/quillane/windows",
                                     "/home/u/.local/share/quillane/windows/system", "/",
                                     "/home/u"};
const QString W = kFolders.windows;
const QString S = kFolders.system;

// The programs that exist on the imagined machine.
bool exists(const QString& word) {
    static const QSet<QString> programs{"xterm",         "/opt/My Apps/prog",
                                        "/opt/My",       "/opt/run dir; x/marker script.sh",
                                        W + "/calc.exe", "/usr/bin/thing"};
    return programs.contains(word);
}

DesktopCommand tool(DesktopTool t, QStringList args = {}) {
    return {Kind::Tool, t, args};
}
DesktopCommand program(QStringList argv) {
    return {Kind::Program, {}, argv};
}
DesktopCommand folder(const QString& f) {
    return {Kind::FolderWindow, {}, {f}};
}
const DesktopCommand nothing{};
const DesktopCommand internetOptions{Kind::InternetOptions, {}, {}};

TEST(WindowsPrograms, EachWindowsToolHasItsDesktopCounterpart) {
    const std::pair<QString, DesktopCommand> cases[] = {
        // What the launchers start.
        {W + "/notepad.exe", tool(DesktopTool::TextEditor)},
        {S + "/calc.exe", tool(DesktopTool::Calculator)},
        {W + "/cdplayer.exe", tool(DesktopTool::AudioCdPlayer)},
        {W + "/EXPLORER.EXE /n,/e,c:\\", folder("/")},
        {"cmd.exe", tool(DesktopTool::Terminal)},
        {"command.com", tool(DesktopTool::Terminal)},
        {"RunDLL32.EXE shell32.dll,Control_RunDLL inetcpl.cpl,,0", internetOptions},
        // The same names typed by hand, in any letter case, with or without the extension.
        {"NOTEPAD", tool(DesktopTool::TextEditor)},
        {"notepad c:\\notes\\todo.txt", tool(DesktopTool::TextEditor, {"/notes/todo.txt"})},
        {"notepad /home/u/a.txt b.txt", tool(DesktopTool::TextEditor, {"/home/u/a.txt", "b.txt"})},
        {"calc", tool(DesktopTool::Calculator)},
        {"cmd", tool(DesktopTool::Terminal)},
        {S + "/cmd.exe", tool(DesktopTool::Terminal)},
        {W + "/command.com", tool(DesktopTool::Terminal)},
        {"\"" + W + "/notepad.exe\"", tool(DesktopTool::TextEditor)},
        // Explorer: its switches go, the folder stays (blanks and all); no folder is the user's.
        {"explorer", folder("/home/u")},
        {W + "/EXPLORER.EXE /n,/e,/home/u/My Links", folder("/home/u/My Links")},
        {W + "/explorer.exe /e,c:\\Users\\u", folder("/Users/u")},
        {"explorer /n,/e,\"/srv/a,b\"", folder("/srv/a,b")},
        // No other control panel or library call has a counterpart.
        {"rundll32.exe shell32.dll,Control_RunDLL desk.cpl", nothing},
        {"RunDLL32.EXE SHELL32.DLL,SHExitWindowsEx 1", nothing},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(tools::MapWindowsCommand(line, kFolders, exists), expected) << line.toStdString();
    }
}

// Only the system folder's calculator is the desktop's; the Windows folder's is whatever
// program lies there, and nothing when none does.
TEST(WindowsPrograms, TheWindowsFoldersCalculatorIsAnOrdinaryProgram) {
    EXPECT_EQ(tools::MapWindowsCommand(W + "/calc.exe", kFolders, exists),
              program({W + "/calc.exe"}));
    EXPECT_EQ(
        tools::MapWindowsCommand(W + "/calc.exe", kFolders, [](const QString&) { return false; }),
        nothing);
    // Tools elsewhere than their folders are not the Windows tools either.
    EXPECT_EQ(tools::MapWindowsCommand("/opt/notepad.exe", kFolders, exists), nothing);
    EXPECT_EQ(tools::MapWindowsCommand("/usr/bin/thing --x", kFolders, exists),
              program({"/usr/bin/thing", "--x"}));
}

TEST(WindowsPrograms, CommandLinesAreResolvedAsWindowsDoesWithoutAShell) {
    const std::pair<QString, QStringList> cases[] = {
        {"xterm -e top", {"xterm", "-e", "top"}},
        // Quotes name the program exactly.
        {"\"/opt/My Apps/prog\" \"two words\" x", {"/opt/My Apps/prog", "two words", "x"}},
        {"\"/opt/My Apps/missing\" x", {}},
        // Unquoted blanks: the shortest run of words that names a program.
        {"/opt/My Apps/prog a", {"/opt/My", "Apps/prog", "a"}},
        {"/opt/run dir; x/marker script.sh", {"/opt/run dir; x/marker script.sh"}},
        {"/opt/run dir; x/marker script.sh $(id) ; rm",
         {"/opt/run dir; x/marker script.sh", "$(id)", ";", "rm"}},
        // Nothing that names a program starts nothing.
        {"nosuchprogram --help", {}},
        {"   ", {}},
    };
    for (const auto& [line, argv] : cases) {
        EXPECT_EQ(tools::ResolveCommandLine(line, exists), argv) << line.toStdString();
    }
}

}  // namespace
}  // namespace quillane
