#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QList>

#include "support/page_server.h"
#include "support/screenshots.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// The parent of a process, from /proc; 0 when it has gone.
qint64 parentOf(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // "pid (name) state ppid ...": the name may hold spaces, so the fields after its ')'.
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// The web engine's page processes of the program `browser`: its helper processes that the
// helper's zygotes made (they keep the zygote's command line), or that say they are renderers.
QList<qint64> pageProcessesOf(qint64 browser) {
    QList<qint64> found;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        const qint64 pid = entry.toLongLong();
        QFile cmdline("/proc/" + entry + "/cmdline");
        if (pid <= 0 || !cmdline.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray words = cmdline.readAll();
        if (!words.contains("QtWebEngineProcess")) {
            continue;
        }
        const qint64 parent = parentOf(pid);
        const bool renderer = words.contains("--type=renderer") || parentOf(parent) == browser;
        for (qint64 up = parent; renderer && up > 1; up = parentOf(up)) {
            if (up == browser) {
                found << pid;
                break;
            }
        }
    }
    return found;
}

// The built program as a person meets a page whose process ends or stops answering, driven with
// real X input.
class PageProcessDesktop : public ::testing::Test {
  protected:
    XSession x;
    test::PageServer server;
    QString window;

    void SetUp() override {
        ASSERT_TRUE(x.ready()) << x.error().toStdString();
        server.setPage("/a.html", "<html><head><title>Page A</title></head><body>A</body></html>");
        server.setPage("/b.html", "<html><head><title>Page B</title></head><body>B</body></html>");
        server.setPage("/spin.html",
                       "<html><head><title>Spinner</title></head><body style='margin:0'>"
                       "<button style='position:fixed;left:0;top:0;width:100%;height:100%' "
                       "onmousedown=\"document.title='Pressed'\" onclick='for(;;){}'>spin"
                       "</button></body></html>");
        x.store().WriteOption("check16value", "1");
        ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
        window = x.mainWindow();
        ASSERT_TRUE(x.activate(window));
    }
    bool shows(const QString& title, int ms = 20000) {
        return XSession::waitUntil([&] { return x.windowName(window) == title; }, ms);
    }
    void go(const QString& address) {
        ASSERT_TRUE(x.activate(window));
        x.key("ctrl+l");
        x.type(address);
        x.key("Delete");
        x.key("Return");
    }
    void clickPage() {
        const QRect area = x.windowGeometry(window);
        x.click(window, area.width() / 2, area.height() * 2 / 3);
    }
    // Kills the page's process as the out-of-memory killer would; true once the window says so.
    bool killPage(const QString& title) {
        const QList<qint64> pages = pageProcessesOf(x.program().processId());
        if (pages.isEmpty()) {
            return false;
        }
        for (const qint64 pid : pages) {
            ::kill(pid_t(pid), SIGKILL);
        }
        return shows("Page stopped working - " + title);
    }
};

// Killed: the caption says so, the window shows why with the address, and nothing is loaded
// again until the user asks, which each of the ways a person asks does.
TEST_F(PageProcessDesktop, AKilledPageSaysSoAndComesBackWhenTheUserAsks) {
    go(server.url("/a.html"));
    ASSERT_TRUE(shows("Page A"));
    const struct {
        const char* way;
        std::function<void()> ask;
    } ways[] = {
        {"Enter in the address bar",
         [&] {
             x.key("ctrl+l");
             x.key("Return");
         }},
        {"the window's Reload button, which has the keys when the page had them",
         [&] { x.key("Return"); }},
        {"F5", [&] { x.key("F5"); }},
        {"Refresh", [&] { x.key("alt+r"); }},
    };
    bool first = true;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        ASSERT_TRUE(x.activate(window));
        if (QString(way.way).startsWith("the window's Reload")) {
            clickPage();  // the page has the keys
            XSession::pause(300);
        }
        const qsizetype requests = server.requests.count("/a.html");
        ASSERT_TRUE(killPage("Page A")) << x.windowName(window).toStdString();
        if (std::exchange(first, false)) {
            x.screenshot(test::ShotPath("page-ended.png"));
        }
        XSession::pause(2000);
        EXPECT_EQ(server.requests.count("/a.html"), requests) << "loaded again by itself";
        EXPECT_EQ(x.windowName(window), "Page stopped working - Page A");
        way.ask();
        EXPECT_TRUE(shows("Page A")) << x.windowName(window).toStdString();
        EXPECT_EQ(server.requests.count("/a.html"), requests + 1);
    }
    EXPECT_TRUE(x.programRunning());
}

// A real click starts a script that never ends. After five seconds the bar offers Wait (Alt+I)
// and Stop page (Alt+A); Wait leaves the page be, and only a new wait of the user's brings the
// bar back; Stop page ends the page, and the next page of the same site loads at once.
TEST_F(PageProcessDesktop, AStuckPageIsOfferedWaitAndStopPageAndTheSameSiteLoadsAfterwards) {
    go(server.url("/spin.html"));
    ASSERT_TRUE(shows("Spinner"));
    clickPage();
    ASSERT_TRUE(shows("Pressed", 5000)) << "the click never reached the page";
    XSession::pause(6500);  // five seconds without an answer, and a moment for the bar
    x.screenshot(test::ShotPath("page-not-responding.png"));
    x.key("alt+i");  // Wait
    XSession::pause(500);
    x.key("alt+a");  // Stop page: the bar has gone, so it is not there to press
    XSession::pause(2000);
    EXPECT_EQ(x.windowName(window), "Pressed") << "stopped though the user chose to wait";

    // The user clicks again and waits: the bar comes again, and Stop page ends the page.
    clickPage();
    XSession::pause(6500);
    x.key("alt+a");
    EXPECT_TRUE(shows("Page stopped working - Pressed", 5000))
        << x.windowName(window).toStdString();
    x.screenshot(test::ShotPath("page-stopped.png"));
    const qsizetype requests = server.requests.count("/b.html");
    go(server.url("/b.html"));
    EXPECT_TRUE(shows("Page B", 5000)) << x.windowName(window).toStdString();
    EXPECT_EQ(server.requests.count("/b.html"), requests + 1);
    EXPECT_TRUE(x.programRunning());
}

}  // namespace
}  // namespace quillane
