#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/page_server.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// A page that is one big button, so that a click anywhere on the page presses it.
QByteArray buttonPage(const QByteArray& title, const QByteArray& onclick) {
    return "<html><head><title>" + title +
           "</title></head><body style='margin:0'><button style='position:fixed;left:0;top:0;"
           "width:100%;height:100%' onclick=\"" +
           onclick + "\">press</button></body></html>";
}

// Loads `address` in the main window with the keys a person would use; true once its caption
// is `title`.
bool navigate(XSession& x, const QString& address, const QString& title) {
    if (!x.activate(x.mainWindow())) {
        return false;
    }
    x.key("ctrl+l");
    x.type(address);
    x.key("Return");
    return XSession::waitUntil([&] { return x.windowName(x.mainWindow()) == title; });
}

// A click in the middle of the main window's page.
void clickThePage(XSession& x) {
    const QRect area = x.windowGeometry(x.mainWindow());
    x.click(x.mainWindow(), area.width() / 2, area.height() * 2 / 3);
}

// The program's visible windows, as the window manager lists them.
QStringList programWindows(const XSession& x) {
    return x.run("xdotool", {"search", "--onlyvisible", "--class", "quillane"})
        .split('\n', Qt::SkipEmptyParts);
}

// Starts the program with its address bar on and pop-ups opening in normal windows.
bool startWithNormalPopUps(XSession& x) {
    x.store().WriteOption("check16value", "1");
    for (const char* mode : {"mnunone", "mnunewwsystray", "mnumaximized"}) {
        x.store().WriteOption(mode, "False");
    }
    x.store().WriteOption("mnunewnormal", "True");
    return x.startProgram();
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Pages that write into the window they just opened, or open a script address in one, left the
// browser dead. Now the pop-up opens with what its opener wrote, and the browser goes on.
TEST(PopUpsDesktop, APopUpThatItsOpenerWritesIntoLeavesTheBrowserRunning) {
    test::PageServer server;
    server.setPage("/write.html",
                   buttonPage("Writer",
                              "w = window.open(''); "
                              "w.document.write('<title>Written pop-up</title>text')"));
    server.setPage("/script.html",
                   buttonPage("Script opener",
                              "window.open('javascript:document.write(\\'<title>Script "
                              "pop-up</title>text\\')')"));
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(startWithNormalPopUps(x)) << x.programLog().toStdString();

    const struct {
        const char* path;
        const char* opener;
    } pages[] = {{"/write.html", "Writer"}, {"/script.html", "Script opener"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.path);
        ASSERT_TRUE(navigate(x, server.url(page.path), page.opener))
            << x.windowName(x.mainWindow()).toStdString();
        const QStringList before = programWindows(x);
        clickThePage(x);
        QString popUp;
        XSession::waitUntil([&] {
            const QStringList now = programWindows(x);
            for (const QString& window : now) {
                if (!before.contains(window)) {
                    popUp = window;
                }
            }
            return !popUp.isEmpty();
        });
        EXPECT_FALSE(popUp.isEmpty()) << x.programLog().toStdString();
        // The pop-up paints and takes input like any window.
        if (!popUp.isEmpty()) {
            EXPECT_TRUE(x.activate(popUp));
            const QRect area = x.windowGeometry(popUp);
            x.click(popUp, area.width() / 2, area.height() / 2);
        }
        // It has painted what its opener wrote: the crash came with that first painting.
        XSession::pause(1000);
        ASSERT_TRUE(x.programRunning()) << x.programLog().toStdString();
        EXPECT_TRUE(programWindows(x).contains(popUp));
        EXPECT_EQ(x.windowName(x.mainWindow()), page.opener);
    }
}

// A pop-up whose page closed it while one of its dialogs waited for the user (a question the
// page raised, Save Page As the user opened) took the whole browser down with it. Now the dialog
// goes with the pop-up and the browser goes on.
TEST(PopUpsDesktop, APopUpClosedWhileItsDialogIsOpenLeavesTheBrowserRunning) {
    test::PageServer server;
    server.setPage("/opener.html", buttonPage("Opener", "window.open('/closer.html')"));
    // The pop-up closes itself when it loses the focus to a dialog; armed a moment after it
    // opened, so that the window manager's focus changes while it appears do not count.
    server.setPage("/closer.html",
                   "<html><head><title>Closer</title></head><body style='margin:0'><button "
                   "style='position:fixed;left:0;top:0;width:100%;height:100%' "
                   "onclick=\"location='quillane-test:x'\">press</button><script>"
                   "let armed = false; setTimeout(() => { armed = true; }, 1000);"
                   "window.onblur = () => { if (armed) setTimeout(() => window.close(), 300); };"
                   "</script></body></html>");
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(startWithNormalPopUps(x)) << x.programLog().toStdString();

    const struct {
        const char* action;  // what the user does in the pop-up
        const char* dialog;
    } cases[] = {{"click", "^Quillane$"}, {"ctrl+g", "^Save Page As$"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(navigate(x, server.url("/opener.html"), "Opener"))
            << x.windowName(x.mainWindow()).toStdString();
        const QStringList before = programWindows(x);
        clickThePage(x);
        QString popUp;
        XSession::waitUntil([&] {
            for (const QString& window : programWindows(x)) {
                if (!before.contains(window) && x.windowName(window) == "Closer") {
                    popUp = window;
                }
            }
            return !popUp.isEmpty();
        });
        ASSERT_FALSE(popUp.isEmpty()) << x.programLog().toStdString();
        XSession::pause(1500);
        ASSERT_TRUE(x.activate(popUp));
        if (QString(c.action) == "click") {
            const QRect area = x.windowGeometry(popUp);
            x.click(popUp, area.width() / 2, area.height() / 2);
        } else {
            x.key(c.action);
        }
        EXPECT_FALSE(x.waitForWindow(c.dialog).isEmpty()) << x.programLog().toStdString();
        // The page closes its window; the dialog goes with it.
        EXPECT_TRUE(XSession::waitUntil([&] { return !programWindows(x).contains(popUp); }));
        EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows(c.dialog).isEmpty(); }));
        XSession::pause(1000);
        ASSERT_TRUE(x.programRunning()) << x.programLog().toStdString();
        EXPECT_EQ(x.windowName(x.mainWindow()), "Opener");
    }
}

// An address of another program's scheme leaves the browser only when the user says yes: No is
// the question's default, so Enter and Escape hand nothing over; Alt+Y does.
TEST(PopUpsDesktop, AnotherProgramsAddressIsOfferedToTheUserFirst) {
    test::PageServer server;
    server.setPage("/app.html",
                   "<html><head><title>Links</title></head><body style='margin:0'>"
                   "<a href='quillane-test:open?x=1' style='position:fixed;left:0;top:0;"
                   "width:100%;height:100%;display:block'>open</a></body></html>");
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    // The desktop's handler of the scheme: it leaves a mark when it is started.
    const QString mark = x.xdg().root() + "/handler-started";
    const QString handler = x.xdg().root() + "/handler.sh";
    x.xdg().write("handler.sh", "#!/bin/sh\necho \"$1\" > '" + mark.toUtf8() + "'\n");
    QFile::setPermissions(handler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    x.xdg().write("data/applications/quillane-test-handler.desktop",
                  "[Desktop Entry]\nType=Application\nName=Test handler\nExec=" + handler.toUtf8() +
                      " %u\nMimeType=x-scheme-handler/quillane-test;\n");
    x.xdg().write("config/mimeapps.list",
                  "[Default Applications]\n"
                  "x-scheme-handler/quillane-test=quillane-test-handler.desktop\n");
    x.store().WriteOption("check16value", "1");
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    ASSERT_TRUE(navigate(x, server.url("/app.html"), "Links"));

    const struct {
        const char* key;
        bool handedOver;
    } answers[] = {{"Escape", false}, {"Return", false}, {"alt+y", true}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.key);
        ASSERT_TRUE(x.activate(x.mainWindow()));
        clickThePage(x);
        const QString question = x.waitForWindow("^Quillane$");
        ASSERT_FALSE(question.isEmpty()) << x.programLog().toStdString();
        EXPECT_FALSE(QFileInfo::exists(mark)) << "started before the user said yes";
        ASSERT_TRUE(x.activate(question));
        x.key(a.key);
        ASSERT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Quillane$").isEmpty(); }));
        if (a.handedOver) {
            EXPECT_TRUE(XSession::waitUntil([&] { return QFileInfo::exists(mark); }))
                << x.programLog().toStdString();
            EXPECT_EQ(x.xdg().read("handler-started").trimmed(), "quillane-test:open?x=1");
        } else {
            XSession::pause(1000);  // a handler started by mistake has left its mark by now
            EXPECT_FALSE(QFileInfo::exists(mark));
        }
    }
    EXPECT_TRUE(x.programRunning());
}

// A setting that cannot be saved is told once a run, and the program starts all the same.
TEST(SettingsDesktop, SettingsThatCannotBeSavedAreToldOnceAndTheProgramGoesOn) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    x.xdg().write("config/quillane", "a file where the settings folder belongs");
    // The start-up writes several values: the first failure is told, before the window shows.
    ASSERT_TRUE(x.startProgram("^Quillane$")) << x.programLog().toStdString();
    const QString box = x.mainWindow();
    ASSERT_TRUE(x.activate(box));
    x.key("Return");
    const QString main = x.waitForWindow("^Quillane \\(version 2\\.0\\)$");
    ASSERT_FALSE(main.isEmpty()) << x.programLog().toStdString();
    // Every write of the start-up has failed by now; none was told a second time.
    EXPECT_TRUE(x.findWindows("^Quillane$").isEmpty());
    EXPECT_TRUE(x.programRunning());
}

// The typed-address history and My Info, and the settings, are the user's alone.
TEST(SettingsDesktop, TheUsersFilesAreReadableByTheUserAlone) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const QString program = x.xdg().dataHome() + "/quillane";
    const QStringList files = QDir(program).entryList({"*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();  // history and My Info
    EXPECT_EQ(modeOf(program), 0700u);
    for (const QString& file : files) {
        EXPECT_EQ(modeOf(program + "/" + file), 0600u) << file.toStdString();
    }
    EXPECT_EQ(modeOf(x.xdg().configHome() + "/quillane"), 0700u);
    EXPECT_EQ(modeOf(x.hivePath()), 0600u);
}

}  // namespace
}  // namespace quillane
