#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "support/mock_bus.h"
#include "support/page_server.h"
#include "support/screenshots.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::ShotPath;
using test::XSession;

// Places in the main window's client area: under the menu bar's one row, the address bar and
// the page where they were designed (120 and 600 twips from the left and the top).
constexpr int kMenuBar = 19;
const QPoint kAddressBar(60, kMenuBar + 18);
const QPoint kPage(8, kMenuBar + 40);

QByteArray testData(const QString& name) {
    QFile file(QStringLiteral(QUILLANE_TEST_DATA) + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The built program on its own display, with the address bar turned on, and pages to try.
class EverydayWebDesktop : public ::testing::Test {
  protected:
    XSession x;
    test::PageServer server;
    QString window;

    void SetUp() override {
        ASSERT_TRUE(x.ready()) << x.error().toStdString();
        server.setPage("/b.html", "<html><head><title>Page B</title></head><body>B</body></html>");
        server.setPage("/c.html", "<html><head><title>Page C</title></head><body>C</body></html>");
        x.store().WriteOption("check16value", "1");
    }
    void start() {
        ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
        window = x.mainWindow();
        ASSERT_TRUE(x.activate(window));
    }
    // As a person goes to a page: Ctrl+L, the address, Enter; true once its title shows.
    bool go(const QString& path, const QString& title) {
        x.activate(window);
        x.key("ctrl+l");
        x.type(server.url(path));
        x.key("Delete");
        x.key("Return");
        return titleIs(title);
    }
    bool titleIs(const QString& title, int ms = 20000) {
        return XSession::waitUntil([&] { return x.windowName(window) == title; }, ms);
    }
    // A click on the page at a point of its own.
    void clickPage(int px, int py, int button = 1) {
        x.click(window, kPage.x() + px, kPage.y() + py, button);
    }
    QPoint onScreen(const QPoint& inClient) {
        return x.windowGeometry(window).topLeft() + inClient;
    }
    // Drags `what` from another program onto a point of the window's client area: how the drag
    // ended there ("dropped" or "refused"). A drag the other program never started (its window
    // not taking the press yet) is tried again.
    QString dragFromAnotherProgram(const QString& what, const QPoint& inClient) {
        QProcess source;
        source.setProcessEnvironment(x.environment());
        source.start(QUILLANE_DRAG_SOURCE, {what});
        const QString sourceWindow = x.waitForWindow("^Drag source$");
        QString ended = "no window to drag from";
        for (int attempt = 0; attempt < 3 && !sourceWindow.isEmpty(); ++attempt) {
            XSession::pause(500);
            x.drag(x.windowGeometry(sourceWindow).center(), onScreen(inClient));
            XSession::waitUntil([&] { return source.canReadLine() && source.bytesAvailable() > 8; },
                                5000);
            const QStringList said = QString::fromUtf8(source.readAll()).split('\n');
            ended =
                said.contains("started") ? said.value(said.indexOf("started") + 1) : "not started";
            if (ended == "dropped" || ended == "refused") {
                break;
            }
        }
        source.terminate();
        source.waitForFinished(5000);
        return ended;
    }
    // A click on the page that asks for full screen; one the page never saw (its renderer still
    // busy with the window's last change of size) is made again.
    bool clickUntilFullScreen(int px, int py) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            clickPage(px, py);
            if (XSession::waitUntil([&] { return fullScreen(); }, 4000)) {
                return true;
            }
        }
        return false;
    }
    bool fullScreen() {
        return x.netWmState(window).contains("_NET_WM_STATE_FULLSCREEN") &&
               x.windowGeometry(window) == QRect(0, 0, 1280, 1024);
    }
};

// A page's full-screen request on the user's click shows the page alone over the whole screen;
// Escape, the page's own exit, the page going, and the video's own button each give the window
// back as it was.
TEST_F(EverydayWebDesktop, APageShownFullScreenGivesTheWindowBack) {
    server.setPage("/fs.html",
                   "<html><head><title>Film</title></head><body style='margin:0'>"
                   "<button style='width:400px;height:120px' onclick='document.documentElement"
                   ".requestFullscreen()'>full screen</button><script>"
                   "document.addEventListener('fullscreenchange', function () {"
                   "  if (document.fullscreenElement) document.title = 'Film full'; });"
                   "addEventListener('keydown', function (e) {"
                   "  if (e.key === 'x') document.exitFullscreen();"
                   "  if (e.key === 'n') location.href = '/b.html'; });</script></body></html>");
    server.setPage("/video.html",
                   "<html><head><title>Loading</title></head><body style='margin:0'>"
                   "<video controls src='/clip.webm' style='width:600px;height:300px;"
                   "display:block' onloadeddata='document.title=\"Clip\"'></video>"
                   "</body></html>");
    server.setPage("/clip.webm", testData("clip.webm"), "video/webm");
    start();
    ASSERT_TRUE(go("/fs.html", "Film"));
    const QStringList state = x.netWmState(window);
    const QRect place = x.windowGeometry(window);
    const auto givenBack = [&] {
        return XSession::waitUntil(
            [&] { return x.netWmState(window) == state && x.windowGeometry(window) == place; });
    };

    const struct {
        const char* how;
        const char* key;
    } exits[] = {{"Escape", "Escape"}, {"the page's own exit", "x"}, {"the page going", "n"}};
    for (const auto& exit : exits) {
        SCOPED_TRACE(exit.how);
        if (x.windowName(window) != "Film") {
            ASSERT_TRUE(go("/fs.html", "Film"));
        }
        ASSERT_TRUE(clickUntilFullScreen(200, 60)) << x.netWmState(window).join(", ").toStdString();
        // The page's own keys act once the page knows it fills the screen, which may be a
        // moment after the window does.
        ASSERT_TRUE(titleIs("Film full"));
        if (QString(exit.key) == "Escape") {
            x.screenshot(ShotPath("full-screen.png"));
        }
        x.key(exit.key);
        EXPECT_TRUE(givenBack()) << x.netWmState(window).join(", ").toStdString();
    }
    EXPECT_TRUE(titleIs("Page B")) << x.windowName(window).toStdString();

    // The video controls' own button (the second from the right, at the bottom).
    ASSERT_TRUE(go("/video.html", "Clip"));
    XSession::pause(1000);  // the controls are drawn once the first frame is in
    ASSERT_TRUE(clickUntilFullScreen(600 - 72, 300 - 48));
    x.key("Escape");
    EXPECT_TRUE(givenBack());
}

// Ctrl and plus, equals, minus and 0 zoom the page in steps, as do the keypad's keys, also with
// the address bar holding the keys; Ctrl and the wheel still zoom too.
TEST_F(EverydayWebDesktop, TheZoomKeysZoomThePage) {
    server.setPage("/zoom.html",
                   "<html><head><title>z</title><script>function t() { document.title = 'w' +"
                   " innerWidth; } onresize = t; onload = t;</script></head><body></body></html>");
    start();
    x.activate(window);
    x.key("ctrl+l");
    x.type(server.url("/zoom.html"));
    x.key("Delete");
    x.key("Return");
    ASSERT_TRUE(XSession::waitUntil([&] { return x.windowName(window).startsWith("w"); }));
    const auto width = [&] { return x.windowName(window).mid(1).toInt(); };
    const int medium = width();
    clickPage(300, 200);
    const auto after = [&](const QString& keys, const std::function<bool(int)>& is) {
        x.key(keys);
        return XSession::waitUntil([&] { return is(width()); }, 5000);
    };
    int larger = 0;
    EXPECT_TRUE(after("ctrl+plus", [&](int w) { return (larger = w) < medium; }));
    EXPECT_TRUE(after("ctrl+equal", [&](int w) { return w < larger; }));
    EXPECT_TRUE(after("ctrl+minus", [&](int w) { return w == larger; }));
    EXPECT_TRUE(after("ctrl+0", [&](int w) { return w == medium; }));
    EXPECT_TRUE(after("ctrl+KP_Add", [&](int w) { return w == larger; }));
    EXPECT_TRUE(after("ctrl+KP_Subtract", [&](int w) { return w == medium; }));
    x.key("ctrl+l");  // from the address bar
    EXPECT_TRUE(after("ctrl+minus", [&](int w) { return w > medium; }));
    EXPECT_TRUE(after("ctrl+0", [&](int w) { return w == medium; }));
    clickPage(300, 200);
    x.run("xdotool", {"keydown", "ctrl", "click", "4", "keyup", "ctrl"});
    EXPECT_TRUE(XSession::waitUntil([&] { return width() < medium; }, 5000)) << "Ctrl and wheel";
    EXPECT_TRUE(after("ctrl+0", [&](int w) { return w == medium; }));
}

// Ctrl+P and Enter print the page to a PDF file named after it, with its text as text.
TEST_F(EverydayWebDesktop, PrintingToAFileKeepsTheText) {
    server.setPage("/letter.html",
                   "<html><head><title>Letter</title></head><body><h1>Dear reader</h1>"
                   "<p>Quillane prints words as words.</p></body></html>");
    start();
    ASSERT_TRUE(go("/letter.html", "Letter"));
    x.key("ctrl+p");
    const QString dialog = x.waitForWindow("^Print$");
    ASSERT_FALSE(dialog.isEmpty()) << x.programLog().toStdString();
    ASSERT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == dialog; }));
    x.screenshot(ShotPath("print-dialog.png"));
    x.key("Return");
    const QString pdf = x.xdg().root() + "/home/Letter.pdf";
    ASSERT_TRUE(XSession::waitUntil([&] { return QFile(pdf).size() > 0; }))
        << QDir(x.xdg().root() + "/home").entryList().join(", ").toStdString();
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    text.waitForFinished(30000);
    EXPECT_TRUE(text.readAllStandardOutput().contains("Quillane prints words as words."));
}

// The page menu's View page source opens the source in a window of Quillane's, on a fresh
// profile too; F12 opens the developer tools.
TEST_F(EverydayWebDesktop, ThePageMenuShowsTheSourceAndF12TheTools) {
    start();
    ASSERT_TRUE(go("/b.html", "Page B"));
    clickPage(300, 200, 3);
    XSession::pause(700);
    x.screenshot(ShotPath("page-menu.png"));
    x.key("Up");  // Inspect, the last item
    x.key("Up");  // View page source
    x.key("Return");
    EXPECT_FALSE(x.waitForWindow("^view-source:").isEmpty()) << x.programLog().toStdString();
    ASSERT_TRUE(x.activate(window));
    x.key("F12");
    const QString tools = x.waitForWindow("^Developer Tools - http://127\\.0\\.0\\.1");
    ASSERT_FALSE(tools.isEmpty());
    x.screenshot(ShotPath("developer-tools.png"));
}

// Links and files dropped from another program load in the window: on the address bar, and on a
// page that takes no drop itself; a page's own drop area gets what is dropped on it.
TEST_F(EverydayWebDesktop, DroppedLinksAndFilesLoad) {
    server.setPage("/zone.html",
                   "<html><head><title>Zone</title></head><body style='margin:0'>"
                   "<div id=d style='width:700px;height:300px'>drop here</div><script>"
                   "d.ondragover = function (e) { e.preventDefault(); };"
                   "d.ondrop = function (e) { e.preventDefault(); document.title = 'took ' +"
                   " e.dataTransfer.getData('text/uri-list'); };</script></body></html>");
    const QString local = x.xdg().root() + "/home/local.html";
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Local Page</title></head><body>here</body></html>");
    file.close();
    start();
    const auto dropFrom = [&](const QString& what, const QPoint& inClient) {
        EXPECT_EQ(dragFromAnotherProgram(what, inClient), "dropped") << what.toStdString();
    };
    const QPoint addressBar = kAddressBar;
    const QPoint page = kPage + QPoint(300, 150);

    ASSERT_TRUE(go("/c.html", "Page C"));
    dropFrom(server.url("/b.html"), addressBar);
    EXPECT_TRUE(titleIs("Page B")) << x.windowName(window).toStdString();
    dropFrom(server.url("/c.html"), page);
    EXPECT_TRUE(titleIs("Page C")) << x.windowName(window).toStdString();
    dropFrom(local, page);
    EXPECT_TRUE(titleIs("Local Page")) << x.windowName(window).toStdString();

    ASSERT_TRUE(go("/zone.html", "Zone"));
    dropFrom(server.url("/b.html"), page);
    EXPECT_TRUE(titleIs("took " + server.url("/b.html"))) << x.windowName(window).toStdString();
}

// With the address bar turned off, nothing dropped loads, and the bar says how to turn it on when
// the user clicks it or asks for it with the keyboard.
TEST_F(EverydayWebDesktop, ATurnedOffAddressBarSaysWhyAndTakesNoDrops) {
    x.store().WriteOption("check16value", "0");
    x.store().WriteOption("check17value", "1");
    x.store().WriteOption("Start Page", "");
    start();
    const QString before = x.windowName(window);
    x.click(window, kAddressBar.x(), kAddressBar.y());
    const QString why = x.waitForWindow("^The address bar is turned off", 5000);
    ASSERT_FALSE(why.isEmpty()) << "a click on the bar says why";
    x.screenshot(ShotPath("address-bar-turned-off.png"));
    x.activate(window);
    x.key("ctrl+l");
    EXPECT_FALSE(x.waitForWindow("^The address bar is turned off", 5000).isEmpty());

    // The page may take the drop for itself (the engine takes it on any page); nothing loads.
    EXPECT_NE(dragFromAnotherProgram(server.url("/b.html"), kPage + QPoint(300, 150)),
              "not started");
    EXPECT_EQ(dragFromAnotherProgram(server.url("/b.html"), kAddressBar), "refused");
    XSession::pause(1000);
    EXPECT_EQ(x.windowName(window), before);
    EXPECT_TRUE(server.requests.filter("/b.html").isEmpty());
}

// A site asking to show notifications gets a question in the window; the user allows it with the
// keyboard, and the site's notifications reach the desktop's notification service naming it.
TEST_F(EverydayWebDesktop, AllowedNotificationsReachTheDesktop) {
    test::MockNotifications service;
    ASSERT_TRUE(service.ready()) << service.error().toStdString();
    test::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", service.busAddress().toUtf8());
    server.setPage("/notify.html",
                   "<html><head><title>Asking</title></head><body style='margin:0'>"
                   "<button style='width:300px;height:100px' onclick=\"if (Notification"
                   ".permission === 'granted') new Notification('Hello', {body: 'From the page'});"
                   " else Notification.requestPermission().then(function (a) {"
                   " document.title = 'notifications ' + a; })\">notify</button></body></html>");
    start();
    ASSERT_TRUE(go("/notify.html", "Asking"));
    clickPage(150, 50);
    XSession::pause(1000);
    x.screenshot(ShotPath("site-asks.png"));
    EXPECT_EQ(x.windowName(window), "Asking") << "the page waits for the user's answer";
    x.key("alt+a");
    ASSERT_TRUE(titleIs("notifications granted"));
    clickPage(150, 50);
    ASSERT_TRUE(XSession::waitUntil([&] { return !service.calls().filter("Notify").isEmpty(); }))
        << service.calls().join("\n").toStdString();
    // The body's lines are lines of the mock's log: the site, then the page's words.
    const QString calls = service.calls().join("\n");
    const QString notify = calls.mid(calls.indexOf("Notify"));
    EXPECT_TRUE(notify.startsWith("Notify \"Quillane\" 0 \"quillane\" \"Hello\" \"" +
                                  server.url("") + "\nFrom the page\""))
        << calls.toStdString();
}

}  // namespace
}  // namespace quillane
