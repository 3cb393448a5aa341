/*
 * Tests how the Linux desktop starts helper programs, starts a program without a shell, and shows
 * folders and files through a file manager on the session bus. It also tests how the default
 * application for a MIME type is chosen and how Exec field codes expand. The fixture points PATH
 * at a private bin folder, so only the test's recording programs can be found, and restores PATH
 * afterwards. Each recording program writes its arguments to a file beside itself, and argsOf
 * polls for that file with waitFor. The D-Bus test runs its own dbus-daemon and swaps
 * DBUS_SESSION_BUS_ADDRESS in and out around the calls.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include "platform/freedesktop/default_application.h"
#include "platform/linux/linux_desktop.h"
#include "support/qt_printers.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

using platform::DesktopTool;

// Polls `done` until it holds or `ms` milliseconds pass. On expiry it checks once more, so a
// condition met during the last sleep still counts as success.
bool waitFor(const std::function<bool()>& done, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return done();
        }
        // Events must be processed inside the loop, or D-Bus calls to the test's FileManager and
        // QProcess output would never be delivered while the test waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

// The desktop on private XDG folders and a PATH that holds only the test's own programs, so
// that what the machine has installed does not matter. Each program writes the arguments it
// got, one a line, into its own path followed by ".args".
class LinuxDesktopTools : public ::testing::Test {
  protected:
    // PATH is saved before it is replaced so that TearDown can put it back. With PATH holding only
    // bin(), tools installed on the machine cannot be picked up by mistake.
    void SetUp() override {
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", bin().toUtf8());
        QDir().mkpath(bin());
    }
    void TearDown() override { qputenv("PATH", savedPath_); }

    QString bin() const { return xdg.root() + "/bin"; }
    // A program that records its arguments; `name` may hold blanks and shell characters.
    QString program(const QString& folder, const QString& name) const {
        const QString path = folder + "/" + name;
        QDir().mkpath(folder);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes to ".args.tmp" and then renames it, so ".args" appears only once it is
        // complete. Because argsOf waits only for the file to exist, it never reads a half-written
        // list.
        f.write(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
            "/bin/mv \"$0.args.tmp\" \"$0.args\"\n");
        f.close();
        // Without the owner's execute bit the desktop could not start the script, and every argsOf
        // would report "<did not run>".
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    // The arguments the program at `path` was started with, once it ran.
    QStringList argsOf(const QString& path) const {
        const QString file = path + ".args";
        // The sentinel tells "never ran" apart from "ran with no arguments". Both would otherwise
        // give an empty list, which is the expected value for the calculator and the terminal.
        if (!waitFor([&] { return QFileInfo::exists(file); })) {
            return {"<did not run>"};
        }
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        // SkipEmptyParts drops the empty piece after the final newline; it would also drop any
        // argument that was an empty string.
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Writes a desktop entry under the private data folder; "Terminal=true" is added only when
    // `terminal` is set.
    void entry(const QString& id, const QString& exec, bool terminal = false) const {
        xdg.write("data/applications/" + id,
                  ("[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + exec +
                   (terminal ? "\nTerminal=true\n" : "\n"))
                      .toUtf8());
    }

    test::TempXdg xdg;
    QByteArray savedPath_;
};

// The editor's path holds a blank, so the Exec line quotes it. %F expands each file to its own
// argument, and "c;d" arrives unchanged.
TEST_F(LinuxDesktopTools, TheTextEditorIsTheDesktopsProgramForTextFiles) {
    const QString editor = program(xdg.root() + "/apps", "my editor");
    entry("editor.desktop", "\"" + editor + "\" --new-window %F");
    xdg.write("config/mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop;\n");
    platform::LinuxDesktop desktop(xdg.dirs());
    ASSERT_TRUE(desktop.StartDesktopTool(DesktopTool::TextEditor, {"/tmp/a b.txt", "c;d"}));
    EXPECT_EQ(argsOf(editor), (QStringList{"--new-window", "/tmp/a b.txt", "c;d"}));
}

// The entry is found through the system mimeinfo.cache, not mimeapps.list. Terminal=true wraps the
// command as "x-terminal-emulator -e vi", and %F with no files adds nothing.
TEST_F(LinuxDesktopTools, ATerminalProgramForTextFilesRunsInATerminal) {
    const QString terminal = program(bin(), "x-terminal-emulator");
    entry("vi.desktop", "vi %F", true);
    xdg.write("usr-share/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=vi.desktop;\n");
    platform::LinuxDesktop desktop(xdg.dirs());
    ASSERT_TRUE(desktop.StartDesktopTool(DesktopTool::TextEditor, {}));
    EXPECT_EQ(argsOf(terminal), (QStringList{"-e", "vi"}));
}

// No mimeapps.list and no cache exist here, so the text editor is taken from the known names found
// on PATH.
TEST_F(LinuxDesktopTools, WithoutADefaultAKnownEditorOnThePathIsTaken) {
    const QString mousepad = program(bin(), "mousepad");
    platform::LinuxDesktop desktop(xdg.dirs());
    ASSERT_TRUE(desktop.StartDesktopTool(DesktopTool::TextEditor, {"/tmp/notes.txt"}));
    EXPECT_EQ(argsOf(mousepad), (QStringList{"/tmp/notes.txt"}));
}

// The file-search folder is passed as one "--path=" word with its blank kept; the calculator and
// the terminal get no arguments.
TEST_F(LinuxDesktopTools, CalculatorTerminalAndFileSearchAreFoundOnThePath) {
    const QString calc = program(bin(), "galculator");
    const QString terminal = program(bin(), "xterm");
    const QString search = program(bin(), "gnome-search-tool");
    platform::LinuxDesktop desktop(xdg.dirs());
    ASSERT_TRUE(desktop.StartDesktopTool(DesktopTool::Calculator, {}));
    ASSERT_TRUE(desktop.StartDesktopTool(DesktopTool::Terminal, {}));
    ASSERT_TRUE(desktop.StartDesktopTool(DesktopTool::FileSearch, {"/srv/my files"}));
    EXPECT_EQ(argsOf(calc), QStringList());
    EXPECT_EQ(argsOf(terminal), QStringList());
    EXPECT_EQ(argsOf(search), (QStringList{"--path=/srv/my files"}));
}

// bin() is empty, so no tool is found. StartArgv also fails for a path that does not exist and for
// an empty argument list.
TEST_F(LinuxDesktopTools, AMissingToolStartsNothingAndSaysSo) {
    platform::LinuxDesktop desktop(xdg.dirs());
    for (DesktopTool tool :
         {DesktopTool::TextEditor, DesktopTool::Calculator, DesktopTool::AudioCdPlayer,
          DesktopTool::Terminal, DesktopTool::FileSearch}) {
        EXPECT_FALSE(desktop.StartDesktopTool(tool, {})) << static_cast<int>(tool);
    }
    EXPECT_FALSE(desktop.StartArgv({xdg.root() + "/no such program"}));
    EXPECT_FALSE(desktop.StartArgv({}));
}

// The words reach the program as they are: nothing splits at blanks or runs ";" or "$(...)".
TEST_F(LinuxDesktopTools, AProgramStartsWithItsWordsAsGivenWithoutAShell) {
    // The marker's path is built into both the folder name and the arguments: if anything passed
    // them through a shell, "touch" would create the marker.
    const QString marker = xdg.root() + "/shell-ran";
    const QString prog = program(xdg.root() + "/run dir; touch " + marker, "a b");
    platform::LinuxDesktop desktop(xdg.dirs());
    ASSERT_TRUE(desktop.StartArgv({prog, "$(touch " + marker + ")", "; touch " + marker}));
    EXPECT_EQ(argsOf(prog), (QStringList{"$(touch " + marker + ")", "; touch " + marker}));
    EXPECT_FALSE(QFileInfo::exists(marker));
}

// A file manager that answers on the session bus, as the freedesktop interface names it.
class FileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
  public:
    // Each call appends one entry: "folder " or "item " followed by the URIs joined with commas.
    QStringList shown;
  public slots:
    // The second argument is ignored; only the URIs are recorded.
    void ShowFolders(const QStringList& uris, const QString&) {
        shown += "folder " + uris.join(',');
    }
    void ShowItems(const QStringList& uris, const QString&) { shown += "item " + uris.join(','); }
};

TEST_F(LinuxDesktopTools, FoldersAndFilesAreShownByTheFileManagerOnTheSessionBus) {
    // PATH now holds only bin(), so dbus-daemon is looked up on the saved PATH.
    QProcess bus;
    bus.start(QStandardPaths::findExecutable("dbus-daemon", QString(savedPath_).split(':')),
              {"--session", "--print-address", "--nofork"});
    ASSERT_TRUE(bus.waitForStarted(5000));
    // The daemon prints its address once it is listening; the line is read only after it has
    // arrived.
    ASSERT_TRUE(waitFor([&] { return bus.canReadLine() || bus.waitForReadyRead(100); }));
    const QByteArray address = bus.readLine().trimmed();
    const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    {
        // The environment variable is set before this call, so the connection goes to the private
        // daemon. The block makes the connection and `manager` go away before the address is
        // restored and the daemon stopped.
        QDBusConnection session = QDBusConnection::sessionBus();
        ASSERT_TRUE(session.isConnected());
        FileManager manager;
        ASSERT_TRUE(session.registerObject("/org/freedesktop/FileManager1", &manager,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(session.registerService("org.freedesktop.FileManager1"));

        const QString folder = xdg.root() + "/My Links";
        QDir().mkpath(folder);
        platform::LinuxDesktop desktop(xdg.dirs());
        ASSERT_TRUE(desktop.ShowFolderInFileManager(folder));
        // The desktop's call reaches `manager` only while events are processed, so the test waits
        // instead of checking at once.
        EXPECT_TRUE(waitFor([&] { return !manager.shown.isEmpty(); }));
        const QString file = folder + "/a file.txt";
        QFile(file).open(QIODevice::WriteOnly);
        ASSERT_TRUE(desktop.ShowFileInFileManager(file));
        EXPECT_TRUE(waitFor([&] { return manager.shown.size() == 2; }));
        // Addresses as the interface takes them: encoded.
        EXPECT_EQ(manager.shown,
                  (QStringList{"folder file://" + QUrl::toPercentEncoding(folder, "/"),
                               "item file://" + QUrl::toPercentEncoding(file, "/")}));
        // What is not there opens nothing.
        EXPECT_FALSE(desktop.ShowFolderInFileManager(xdg.root() + "/gone"));
        EXPECT_FALSE(desktop.ShowFileInFileManager(xdg.root() + "/gone.txt"));
        // The service name is released before the daemon is terminated below.
        session.unregisterService("org.freedesktop.FileManager1");
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
    bus.terminate();
    bus.waitForFinished(5000);
}

// The cache lists removed.desktop before cached.desktop, so the first check picks removed.desktop.
// Each later mimeapps.list replaces the one before it. "Removed Associations" drops
// removed.desktop, which leaves cached.desktop. "Added Associations" skips gone.desktop, which has
// no file, and gives added.desktop. "Default Applications" skips the hidden entry, and its
// cached.desktop wins over the added association.
TEST(DefaultApplication, ExplicitDefaultsComeBeforeAddedAssociationsAndTheCache) {
    test::TempXdg xdg;
    const auto entry = [&](const QString& id, const QString& extra = {}) {
        xdg.write("data/applications/" + id, ("[Desktop Entry]\nType=Application\nName=N-" + id +
                                              "\nExec=" + id + " %U\n" + extra)
                                                 .toUtf8());
    };
    entry("cached.desktop");
    entry("added.desktop");
    entry("hidden.desktop", "Hidden=true\n");
    entry("removed.desktop");
    xdg.write("usr-share/applications/mimeinfo.cache",
              "[MIME Cache]\ntext/plain=removed.desktop;cached.desktop;\n");
    const auto found = [&] {
        const auto app = platform::findDefaultApplication(xdg.dirs(), "text/plain");
        return app ? app->id : QString("none");
    };
    EXPECT_EQ(found(), "removed.desktop");
    xdg.write("config/mimeapps.list", "[Removed Associations]\ntext/plain=removed.desktop;\n");
    EXPECT_EQ(found(), "cached.desktop");
    xdg.write("config/mimeapps.list",
              "[Added Associations]\ntext/plain=gone.desktop;added.desktop;\n");
    EXPECT_EQ(found(), "added.desktop");
    xdg.write("config/mimeapps.list",
              "[Default Applications]\ntext/plain=hidden.desktop;cached.desktop;\n"
              "[Added Associations]\ntext/plain=added.desktop;\n");
    EXPECT_EQ(found(), "cached.desktop");
}

TEST(DefaultApplication, ExecFieldCodesTakeTheFiles) {
    EXPECT_EQ(platform::execArguments("ed %f --icon %i %c", {"/a b", "/c"}),
              (QStringList{"ed", "/a b", "--icon"}));
    EXPECT_EQ(platform::execArguments("ed %F", {"/a b", "/c"}), (QStringList{"ed", "/a b", "/c"}));
    EXPECT_EQ(platform::execArguments("ed %U", {"/a b"}), (QStringList{"ed", "file:///a b"}));
    EXPECT_EQ(platform::execArguments("\"/opt/my ed\" %u", {}), QStringList{"/opt/my ed"});
}

}  // namespace
}  // namespace quillane

#include "linux_desktop_tools_test.moc"
