#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/download_server.h"
#include "support/fake_programs.h"
#include "support/page_server.h"
#include "support/screenshots.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::FakePrograms;
using test::XSession;

const QString kSaveDialog = QStringLiteral("^Save Download As$");
const QString kCopyWindow = QStringLiteral("^Storm copy$");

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

void clickThePage(XSession& x) {
    const QRect area = x.windowGeometry(x.mainWindow());
    x.click(x.mainWindow(), area.width() / 2, area.height() * 2 / 3);
}

void setMode(XSession& x, const char* chosen) {
    for (const char* mode : {"mnunone", "mnunewwsystray", "mnunewnormal", "mnumaximized"}) {
        x.store().WriteOption(mode, qstrcmp(mode, chosen) == 0 ? "True" : "False");
    }
}

// The most save dialogs and pop-up windows seen at once while `ms` pass.
struct Seen {
    int dialogs = 0;
    int copies = 0;
};
Seen watch(const XSession& x, int ms) {
    Seen most;
    XSession::waitUntil(
        [&] {
            most.dialogs = std::max<int>(most.dialogs, x.findWindows(kSaveDialog).size());
            most.copies = std::max<int>(most.copies, x.findWindows(kCopyWindow, false).size());
            XSession::pause(100);
            return false;
        },
        ms);
    return most;
}

// A page that floods the desktop as soon as it loads: thirty windows, windows that open copies
// of themselves, and a hundred downloads. A click on it asks for one window and one download.
// Whatever the New Window mode, nothing opens and one question is asked without a click, and
// each click gives one window (none with None) and one question.
TEST(PageStormDesktop, AStormPageOpensNothingByItselfAndOneOfEachForEachClick) {
    test::PageServer server;
    server.setPage("/file.txt", "some text", "text/plain");
    const QByteArray storm =
        "<html><head><title>Storm</title></head><body style='margin:0'>"
        "<div style='position:fixed;left:0;top:0;width:100%;height:100%'></div><script>"
        "const get = (i) => { const a = document.createElement('a'); a.href = '/file.txt?' + i;"
        " a.download = 'file' + i + '.txt'; document.body.appendChild(a); a.click(); };"
        "for (let i = 0; i < 30; ++i) window.open('/copy.html?' + i, 'w' + i);"
        "for (let i = 0; i < 100; ++i) setTimeout(() => get(i), i * 20);"
        "document.addEventListener('click', (e) => {"
        " if (e.isTrusted) { window.open('/copy.html?click'); get('c'); } });"
        "</script></body></html>";
    server.setPage("/storm.html", storm);
    server.setPage("/copy.html",
                   "<html><head><title>Storm copy</title></head><body><script>"
                   "for (let i = 0; i < 3; ++i) window.open('/copy.html?' + Math.random());"
                   "</script></body></html>");
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    x.store().WriteOption("check16value", "1");
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();

    const struct {
        const char* mode;
        int windowsPerClick;
        const char* state;  // what the window manager shows of the pop-up
    } modes[] = {{"mnunone", 0, ""},
                 {"mnunewwsystray", 1, "_NET_WM_STATE_HIDDEN"},
                 {"mnunewnormal", 1, ""},
                 {"mnumaximized", 1, "_NET_WM_STATE_MAXIMIZED_VERT"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        setMode(x, m.mode);
        ASSERT_TRUE(navigate(x, server.url("/storm.html?") + m.mode, "Storm"));
        const Seen byItself = watch(x, 5000);
        EXPECT_EQ(byItself.copies, 0);
        EXPECT_EQ(byItself.dialogs, 1) << "the page's own download is asked about once";
        for (const QString& dialog : x.findWindows(kSaveDialog)) {
            ASSERT_TRUE(x.activate(dialog));
            x.key("Escape");
        }
        ASSERT_TRUE(XSession::waitUntil([&] { return x.findWindows(kSaveDialog).isEmpty(); }));
        EXPECT_EQ(watch(x, 1500).dialogs, 0);

        for (int click = 0; click < 2; ++click) {
            ASSERT_TRUE(x.activate(x.mainWindow()));
            clickThePage(x);
            ASSERT_FALSE(x.waitForWindow(kSaveDialog).isEmpty()) << x.programLog().toStdString();
            const Seen whileAsked = watch(x, 2000);
            EXPECT_EQ(whileAsked.dialogs, 1);
            for (const QString& dialog : x.findWindows(kSaveDialog)) {
                ASSERT_TRUE(x.activate(dialog));
                x.key("Escape");
            }
            ASSERT_TRUE(XSession::waitUntil([&] { return x.findWindows(kSaveDialog).isEmpty(); }));
            // The engine waits while the question is open; the pop-up's page goes on after it.
            const Seen afterwards = watch(x, 3000);
            EXPECT_EQ(afterwards.dialogs, 0);
            EXPECT_EQ(std::max(whileAsked.copies, afterwards.copies), m.windowsPerClick);
            for (const QString& copy : x.findWindows(kCopyWindow, false)) {
                const QStringList state = x.netWmState(copy);
                if (*m.state) {
                    EXPECT_TRUE(state.contains(m.state)) << state.join(' ').toStdString();
                } else {
                    EXPECT_TRUE(state.filter("HIDDEN").isEmpty() &&
                                state.filter("MAXIMIZED").isEmpty())
                        << state.join(' ').toStdString();
                }
            }
            for (const QString& copy : x.findWindows(kCopyWindow, false)) {
                ASSERT_TRUE(x.activate(copy));
                x.key("alt+F4");  // the window manager's Close
            }
            ASSERT_TRUE(
                XSession::waitUntil([&] { return x.findWindows(kCopyWindow, false).isEmpty(); }));
        }
    }
    EXPECT_TRUE(x.programRunning()) << x.programLog().toStdString();
}

// A finished download's window, from the keyboard: Open hands the file to the desktop's program
// for it, Open Folder its folder to the file manager, Escape just closes it.
TEST(FinishedDownloadDesktop, AFinishedDownloadIsOpenedFromItsWindowWithTheKeyboard) {
    test::PageServer server;
    server.setPage("/notes.txt", "notes from the web\n", "text/plain");
    server.setPage("/files.html",
                   "<html><head><title>Files</title></head><body style='margin:0'>"
                   "<a href='/notes.txt' download style='position:fixed;left:0;top:0;"
                   "width:100%;height:100%;display:block'>notes</a></body></html>");
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    FakePrograms fake(x);
    const QString editor = fake.add("my-editor");
    const QString files = fake.add("my-files");
    fake.makeDefault("editor.desktop", editor, {"text/plain"});
    fake.makeDefault("files.desktop", files, {"inode/directory"});
    x.store().WriteOption("check16value", "1");
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    // With no download folder set up, the download folder is the home folder.
    const QString saved = x.xdg().root() + "/home/notes.txt";
    ASSERT_TRUE(navigate(x, server.url("/files.html"), "Files"));

    const struct {
        const char* key;
        QString started;  // the fake program the key starts, if any
    } keys[] = {{"alt+o", editor}, {"alt+f", files}, {"Escape", QString()}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        QFile::remove(editor + ".args");
        QFile::remove(files + ".args");
        QFile::remove(saved);  // so that no question about replacing it comes between
        ASSERT_TRUE(x.activate(x.mainWindow()));
        clickThePage(x);
        const QString dialog = x.waitForWindow(kSaveDialog);
        ASSERT_FALSE(dialog.isEmpty()) << x.programLog().toStdString();
        ASSERT_TRUE(x.activate(dialog));
        x.key("Return");  // the name offered, in the download folder
        const QString done = x.waitForWindow("^Download complete: notes\\.txt$");
        ASSERT_FALSE(done.isEmpty()) << x.programLog().toStdString();
        ASSERT_TRUE(x.activate(done));
        x.key(k.key);
        EXPECT_TRUE(
            XSession::waitUntil([&] { return x.findWindows("^Download complete").isEmpty(); }));
        if (!k.started.isEmpty()) {
            const QStringList args = fake.argsOf(k.started);
            ASSERT_EQ(args.size(), 1) << args.join(' ').toStdString();
            EXPECT_TRUE(args[0].endsWith(k.started == editor ? "home/notes.txt" : "home"))
                << args[0].toStdString();
        } else {
            XSession::pause(1000);
            EXPECT_FALSE(QFileInfo::exists(editor + ".args"));
            EXPECT_FALSE(QFileInfo::exists(files + ".args"));
        }
        EXPECT_EQ(x.xdg().read("home/notes.txt"), "notes from the web\n");
    }
}

// Quillane is killed in the middle of a download: its unfinished file stays until the next
// start, which removes it and says so; a file of that kind Quillane did not make stays.
TEST(DownloadsAfterACrashDesktop, TheNextStartRemovesTheUnfinishedFileAndSaysSo) {
    test::DownloadServer web;
    test::DownloadServer::Answer big;
    big.body = QByteArray(4 * 1024 * 1024, 'x');
    big.disposition = "attachment; filename=big.bin";
    big.chunk = 8 * 1024;  // ten seconds and more
    web.answer("/big.bin", big);
    web.setPage("/files.html", test::DownloadServer::linkPage("/big.bin"));
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    x.xdg().write("home/other.iso.download", "not Quillane's");
    x.store().WriteOption("check16value", "1");
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    ASSERT_TRUE(navigate(x, web.url("/files.html"), "Files"));
    clickThePage(x);
    const QString dialog = x.waitForWindow(kSaveDialog);
    ASSERT_FALSE(dialog.isEmpty()) << x.programLog().toStdString();
    ASSERT_TRUE(x.activate(dialog));
    x.key("Return");
    const QString partial = x.xdg().root() + "/home/big.bin.download";
    ASSERT_FALSE(x.waitForWindow("^Downloading big\\.bin$").isEmpty());
    ASSERT_TRUE(XSession::waitUntil([&] { return QFileInfo(partial).size() > 0; }));
    XSession::pause(500);  // the window names the file being written
    x.screenshot(test::ShotPath("download-running.png"));

    x.program().kill();
    ASSERT_TRUE(x.waitForProgramEnd());
    ASSERT_TRUE(QFileInfo::exists(partial));
    ASSERT_TRUE(x.startProgram("^Quillane$")) << x.programLog().toStdString();
    ASSERT_TRUE(x.activate(x.mainWindow()));
    x.key("ctrl+c");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.clipboard().contains("big.bin, from"); }, 5000))
        << x.clipboard().toStdString();
    x.key("Return");
    EXPECT_FALSE(x.waitForWindow("^Quillane \\(version 2\\.0\\)$").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_EQ(x.xdg().read("home/other.iso.download"), "not Quillane's");
    EXPECT_TRUE(QDir(x.xdg().root() + "/home").entryList({"big.bin*"}, QDir::Files).isEmpty());
}

// Open on a finished download that no program of the desktop takes: the window stays and says
// so, instead of closing as if the file had opened.
TEST(FinishedDownloadDesktop, OpenOfAFileNoProgramTakesSaysSo) {
    test::PageServer server;
    server.setPage("/data.qltest", "some data", "application/x-quillane-test");
    server.setPage("/files.html",
                   "<html><head><title>Files</title></head><body style='margin:0'>"
                   "<a href='/data.qltest' download style='position:fixed;left:0;top:0;"
                   "width:100%;height:100%;display:block'>data</a></body></html>");
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    // The desktop's file types, as a session has them; its programs stay out of the test.
    ASSERT_TRUE(QFile::link("/usr/share/mime", x.xdg().dataDir() + "/mime"));
    x.store().WriteOption("check16value", "1");
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    ASSERT_TRUE(navigate(x, server.url("/files.html"), "Files"));
    clickThePage(x);
    const QString dialog = x.waitForWindow(kSaveDialog);
    ASSERT_FALSE(dialog.isEmpty()) << x.programLog().toStdString();
    ASSERT_TRUE(x.activate(dialog));
    x.key("Return");
    const QString done = x.waitForWindow("^Download complete: data\\.qltest$");
    ASSERT_FALSE(done.isEmpty()) << x.programLog().toStdString();
    ASSERT_TRUE(x.activate(done));
    x.key("alt+o");
    XSession::pause(1500);
    EXPECT_EQ(x.findWindows("^Download complete: data\\.qltest$").size(), 1)
        << "closed as if the file had opened";
    x.screenshot(test::ShotPath("download-open-no-program.png"));
    x.key("Escape");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.findWindows("^Download complete").isEmpty(); }));
}

}  // namespace
}  // namespace quillane
