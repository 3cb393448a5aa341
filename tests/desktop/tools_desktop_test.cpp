#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "support/fake_programs.h"
#include "support/qt_printers.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::FakePrograms;
using test::XSession;

const QString kHelpCaption = QStringLiteral("^Quillane Help$");
const QString kAboutCaption = QStringLiteral("^About Quillane$");

// Where the screenshots of these tests go, to be looked at after a run.
QString screenshotPath(const QString& name) {
    return QStringLiteral(QUILLANE_BUILD_DIR) + "/screenshots/" + name;
}

// The addresses the program recorded in its typed-address history (one file per user).
QString historyText(XSession& x) {
    QDir dir(x.xdg().dataHome() + "/quillane");
    QString text;
    for (const QString& name : dir.entryList({"*.txt"}, QDir::Files)) {
        if (!name.endsWith("_myinfo.txt")) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly)) {
                text += QString::fromUtf8(f.readAll());
            }
        }
    }
    return text;
}

// Opens the About box through the Help menu by keyboard (Alt+L, then A) in `window`.
QString aboutByKeyboard(XSession& x, const QString& window) {
    if (!x.activate(window)) {
        return QString();
    }
    x.key("alt+l");
    x.key("a");
    return x.waitForWindow(kAboutCaption);
}

TEST(ToolsDesktop, CtrlHShowsTheHelpInAQuillaneWindow) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    ASSERT_TRUE(x.activate(x.mainWindow()));
    x.key("ctrl+h");
    const QString help = x.waitForWindow(kHelpCaption);
    ASSERT_FALSE(help.isEmpty()) << x.programLog().toStdString();
    EXPECT_NE(help, x.mainWindow());
    // A window of this program, not of another browser.
    EXPECT_EQ(x.run("xdotool", {"getwindowpid", help}), QString::number(x.program().processId()));
    EXPECT_EQ(x.windowName(x.mainWindow()), "Quillane (version 2.0)");
    EXPECT_TRUE(historyText(x).contains("/share/quillane/help/index.html"));
    // The help window is a whole Quillane window: its own menus work, and it closes alone.
    x.pause(1500);  // let the page paint before the picture is taken
    ASSERT_TRUE(x.screenshot(screenshotPath("help.png")));
    ASSERT_TRUE(x.activate(help));
    x.key("ctrl+h");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows(kHelpCaption).size() == 2; }));
}

TEST(ToolsDesktop, AboutCloseAndAboutAgainShowTheSameBoxAndBringThePrimaryWindowBack) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    // From a second window, so that bringing the primary one forward shows.
    ASSERT_TRUE(x.activate(x.mainWindow()));
    x.key("ctrl+h");
    const QString help = x.waitForWindow(kHelpCaption);
    ASSERT_FALSE(help.isEmpty()) << x.programLog().toStdString();

    const QString about = aboutByKeyboard(x, help);
    ASSERT_FALSE(about.isEmpty()) << x.programLog().toStdString();
    EXPECT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == about; }));
    EXPECT_EQ(x.windowGeometry(about).size(), QSize(336, 337));
    x.pause(500);
    ASSERT_TRUE(x.screenshot(screenshotPath("about.png")));

    // Close has the focus: Enter presses it.
    x.key("Return");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows(kAboutCaption).isEmpty(); }));
    EXPECT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == x.mainWindow(); }))
        << "active: " << x.windowName(x.activeWindow()).toStdString() << " | "
        << x.windowName("2097184").toStdString() << " | "
        << x.windowName(x.mainWindow()).toStdString() << " running " << x.programRunning()
        << x.programLog().toStdString();

    EXPECT_EQ(aboutByKeyboard(x, x.mainWindow()), about) << "the same box again";
    x.key("Escape");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows(kAboutCaption).isEmpty(); }));
}

TEST(ToolsDesktop, RunStartsWhatIsTypedWithoutAShell) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    const QString root = x.xdg().root();
    // A shell would split this path at the blank and the ";" and run neither part.
    const QString script = root + "/my tools; x/write marker";
    const QString marker = root + "/marker";
    x.xdg().write("my tools; x/write marker",
                  ("#!/bin/sh\necho \"$#:$1\" > '" + marker + "'\n").toUtf8());
    QFile(script).setPermissions(QFile(script).permissions() | QFileDevice::ExeOwner);

    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    ASSERT_TRUE(x.activate(x.mainWindow()));
    x.key("alt+t");  // Tools
    x.key("e");      // Explore
    x.key("r");      // Run
    const QString run = x.waitForWindow("^Run$");
    ASSERT_FALSE(run.isEmpty()) << x.programLog().toStdString();
    EXPECT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == run; }));
    x.type(script + " \"one argument\"");
    x.key("Return");
    ASSERT_TRUE(XSession::waitUntil([&] { return QFileInfo::exists(marker); }))
        << x.programLog().toStdString();
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed(), "1:one argument");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Run$").isEmpty(); }));
}

// Every launcher of the Tools, Email and Help menus, chosen by keyboard as a person does, starts
// the desktop's program for it.
TEST(ToolsDesktop, EveryLauncherStartsItsDesktopProgram) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    FakePrograms fake(x);
    const QString editor = fake.add("my-editor");
    const QString calculator = fake.add("gnome-calculator");
    const QString otherCalculator = fake.write(x.xdg().dataHome() + "/quillane/windows/calc.exe");
    const QString cdPlayer = fake.add("my-cd-player");
    const QString terminal = fake.add("x-terminal-emulator");
    const QString search = fake.add("catfish");
    const QString files = fake.add("my-files");
    const QString mailer = fake.add("my-mailer");
    const QString browser = fake.add("my-browser");
    fake.makeDefault("editor.desktop", editor, {"text/plain"});
    fake.makeDefault("cd.desktop", cdPlayer, {"x-content/audio-cdda"});
    fake.makeDefault("files.desktop", files, {"inode/directory"});
    fake.makeDefault("mailer.desktop", mailer, {"x-scheme-handler/mailto"});
    fake.makeDefault("browser.desktop", browser, {"x-scheme-handler/https"});

    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const auto choose = [&](const QStringList& keys) {
        EXPECT_TRUE(x.activate(x.mainWindow()));
        for (const QString& k : keys) {
            x.key(k);
        }
    };
    const QString myInfo = QDir(x.xdg().dataHome() + "/quillane")
                               .entryInfoList({"*_myinfo.txt"}, QDir::Files)
                               .value(0)
                               .absoluteFilePath();
    ASSERT_FALSE(myInfo.isEmpty()) << "made at start-up";

    choose({"alt+t", "m"});  // Tools, My Info
    EXPECT_EQ(fake.argsOf(editor), QStringList{QUrl::fromLocalFile(myInfo).toString()});
    QFile::remove(editor + ".args");
    choose({"alt+t", "x", "n"});  // Tools, Extras, Notepad
    EXPECT_EQ(fake.argsOf(editor), QStringList());
    choose({"alt+t", "x", "c"});  // Calculator: the Windows folder's program, then the desktop's
    EXPECT_EQ(fake.argsOf(otherCalculator), QStringList());
    EXPECT_EQ(fake.argsOf(calculator), QStringList());
    choose({"alt+t", "x", "d"});  // CD Player
    EXPECT_EQ(fake.argsOf(cdPlayer), QStringList());
    choose({"alt+t", "e", "d"});  // Explore, Dos
    EXPECT_EQ(fake.argsOf(terminal), QStringList());
    choose({"alt+t", "e", "f"});  // Explore, Find: no folder to start in
    EXPECT_EQ(fake.argsOf(search), QStringList());
    choose({"alt+t", "e", "h"});  // Explore, HD: the top of the volume that holds the home folder
    const QStringList hd = fake.argsOf(files);
    ASSERT_EQ(hd.size(), 1);
    EXPECT_TRUE(QDir::home().absolutePath().startsWith(QUrl(hd[0]).toLocalFile()))
        << hd[0].toStdString();
    choose({"ctrl+r"});  // Email, Read/Write
    EXPECT_EQ(fake.argsOf(mailer), QStringList());
    QFile::remove(mailer + ".args");

    // The About box's lines open the project's mail address and pages.
    choose({"alt+l", "a"});
    const QString about = x.waitForWindow(kAboutCaption);
    ASSERT_FALSE(about.isEmpty());
    x.click(about, 104 + 6, 200 + 8);  // the mail address
    EXPECT_EQ(fake.argsOf(mailer), QStringList{"mailto:quillane@quillane.org"});
    x.click(about, 16 + 6, 248 + 8);  // the web page
    EXPECT_EQ(fake.argsOf(browser), QStringList{"https://quillane.org/"});
    QFile::remove(browser + ".args");
    x.click(about, 16 + 6, 272 + 8);  // the downloads
    EXPECT_EQ(fake.argsOf(browser), QStringList{"https://quillane.org/download/"});
    x.key("Escape");

    // Internet Options: the Options dialog (Preferences follows Tools on the menu bar).
    choose({"alt+t", "Right", "i"});
    EXPECT_FALSE(x.waitForWindow("^Quillane Options").isEmpty()) << x.programLog().toStdString();
    ASSERT_TRUE(x.screenshot(screenshotPath("internet-options.png")));
}

// The program installed into a prefix of its own starts from there and finds its help there.
TEST(InstallDesktop, TheInstalledProgramStartsAndShowsItsHelp) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QUILLANE_CMAKE, {"--install", QUILLANE_BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    QStringList expected{"bin/quillane",
                         "bin/quillane-browser",
                         "bin/quillane-handover",
                         "share/applications/quillane.desktop",
                         "share/icons/hicolor/scalable/apps/quillane.svg",
                         "share/quillane/help/index.html",
                         "share/quillane/help/style.css",
                         "share/quillane/help/options-timer.html",
                         "share/metainfo/org.quillane.Quillane.metainfo.xml",
                         "share/man/man1/quillane.1"};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        expected << QString("share/icons/hicolor/%1x%1/apps/quillane.png").arg(size);
    }
    for (const QString& file : expected) {
        EXPECT_TRUE(QFileInfo::exists(prefix.filePath(file))) << file.toStdString();
    }
    EXPECT_TRUE(QFileInfo(prefix.filePath("bin/quillane")).isExecutable());

    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate",
                   {prefix.filePath("share/applications/quillane.desktop")});
    ASSERT_TRUE(validate.waitForFinished(30000)) << "desktop-file-utils is needed";
    EXPECT_EQ(validate.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll().trimmed(), QByteArray());
    QFile entry(prefix.filePath("share/applications/quillane.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray entryText = entry.readAll();
    EXPECT_TRUE(
        entryText.contains(("\nExec=" + prefix.filePath("bin/quillane") + " %U\n").toUtf8()))
        << "the menu starts the installed program wherever the prefix is";
    EXPECT_TRUE(entryText.contains(
        ("\nExec=" + prefix.filePath("bin/quillane") + " --new-window\n").toUtf8()))
        << "and so does its New Window action";

    {
        XSession x;
        ASSERT_TRUE(x.ready()) << x.error().toStdString();
        x.setProgram(prefix.filePath("bin/quillane"));
        ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
        ASSERT_TRUE(x.activate(x.mainWindow()));
        x.key("ctrl+h");
        ASSERT_FALSE(x.waitForWindow(kHelpCaption).isEmpty()) << x.programLog().toStdString();
        EXPECT_TRUE(historyText(x).contains(
            QUrl::fromLocalFile(prefix.filePath("share/quillane/help/index.html")).toString()))
            << historyText(x).toStdString();
    }

    // Without its help the installed program shows nothing for Ctrl+H. The About box that the
    // next keys open shows that Ctrl+H has been handled by then.
    ASSERT_TRUE(QDir(prefix.filePath("share/quillane/help")).removeRecursively());
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    x.setProgram(prefix.filePath("bin/quillane"));
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    ASSERT_TRUE(x.activate(x.mainWindow()));
    x.key("ctrl+h");
    ASSERT_FALSE(aboutByKeyboard(x, x.mainWindow()).isEmpty()) << x.programLog().toStdString();
    EXPECT_EQ(x.findWindows("Quillane").size(), 2) << "the main window and the About box only";
    EXPECT_TRUE(x.findWindows(kHelpCaption).isEmpty());
    EXPECT_EQ(historyText(x), QString());
}

}  // namespace
}  // namespace quillane
