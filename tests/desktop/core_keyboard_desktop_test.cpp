#include <gtest/gtest.h>

#include <QProcess>

#include "support/page_server.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// The built program with its address bar enabled and three pages on a loopback server, driven
// with real X keys from the moment its window is active.
class CoreKeyboardDesktop : public ::testing::Test {
  protected:
    XSession x;
    test::PageServer server;
    QString window;

    void SetUp() override {
        ASSERT_TRUE(x.ready()) << x.error().toStdString();
        for (const char* page : {"abc", "ab", "other"}) {
            server.setPage(QString("/%1").arg(page),
                           QString("<html><head><title>Page %1</title></head><body>%1</body>"
                                   "</html>")
                               .arg(QString(page).toUpper())
                               .toUtf8());
        }
        x.store().WriteOption("check16value", "1");
        ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
        window = x.mainWindow();
        ASSERT_TRUE(x.activate(window));
    }
    QString url(const QString& page) const { return server.url("/" + page); }
    // The caption becomes the page's title once the page is shown.
    bool shows(const QString& title) {
        return XSession::waitUntil([&] { return x.windowName(window) == title; }, 20000);
    }
    // Ctrl+L, the address typed over the selected text, Enter.
    void go(const QString& address) {
        x.key("ctrl+l");
        x.type(address);
        x.key("Delete");  // drops a completion, if one was offered
        x.key("Return");
    }
};

TEST_F(CoreKeyboardDesktop, EnterLoadsATypedAddressThatIsNotInTheList) {
    go(url("abc"));
    EXPECT_TRUE(shows("Page ABC")) << x.windowName(window).toStdString();
    EXPECT_TRUE(server.requests.contains("/abc"));
}

// A page that tries all the time to move on to another program's address, which the engine
// refuses, put its own address back into the bar while the user typed, so another address could
// not be typed. What the user types, and the text Ctrl+L selected for it, stay until they send it.
// The page gives up after five seconds: a navigation sent while it still tries may lose the race
// with the page's next attempt inside the engine, which is not what this shows.
TEST_F(CoreKeyboardDesktop, APageThatMovesOnByItselfLeavesTheTypedAddressAlone) {
    server.setPage("/refused",
                   "<html><head><title>Refused</title></head><body><script>"
                   "let n = 0; const t = setInterval(() => { location.href = 'quillane-test:x';"
                   " if (++n == 125) { clearInterval(t); document.title = 'Stopped'; } }, 40);"
                   "</script></body></html>");
    go(url("refused"));
    ASSERT_TRUE(shows("Refused"));
    XSession::pause(300);
    x.key("ctrl+l");
    x.type(url("other"));
    ASSERT_TRUE(shows("Stopped"));
    x.key("Delete");
    x.key("Return");
    EXPECT_TRUE(shows("Page OTHER")) << x.windowName(window).toStdString();
}

// One Backspace takes the completion and the last typed letter, and completion stays off: the
// prefix of a listed address can be typed and loaded.
TEST_F(CoreKeyboardDesktop, BackspaceLeavesCompletionOff) {
    go(url("abc"));
    ASSERT_TRUE(shows("Page ABC"));
    x.key("ctrl+l");
    x.type(url("ab"));   // completes to .../abc
    x.key("BackSpace");  // .../a
    x.type("b");         // .../ab, not completed again
    x.key("Return");
    EXPECT_TRUE(shows("Page AB")) << x.windowName(window).toStdString();
}

TEST_F(CoreKeyboardDesktop, DeleteOnTheWholeTextStartsAnAddress) {
    x.key("ctrl+l");
    x.type("anything");
    x.key("ctrl+a");  // Select All acts on the address bar while it has the focus
    x.key("Delete");
    x.key("ctrl+a");
    x.key("ctrl+c");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.clipboard() == "http://www."; }, 5000))
        << x.clipboard().toStdString();
}

// Leaving the bar with a listed address in it, by a click into the page or by opening a menu,
// loads nothing.
TEST_F(CoreKeyboardDesktop, LeavingTheBarLoadsNothing) {
    go(url("abc"));
    ASSERT_TRUE(shows("Page ABC"));
    go(url("other"));
    ASSERT_TRUE(shows("Page OTHER"));
    // Pages asked for (the engine asks for a site's icon on its own, at any time).
    const auto pages = [&] {
        QStringList asked = server.requests;
        asked.removeAll("/favicon.ico");
        return asked;
    };
    const QStringList before = pages();
    x.key("ctrl+l");
    x.type(url("abc"));
    x.key("Delete");
    const QRect area = x.windowGeometry(window);
    x.click(window, area.width() / 2, area.height() / 2);  // into the page
    x.key("ctrl+l");
    x.key("alt+l");  // He&lp opens over the bar
    x.key("Escape");
    x.key("Escape");
    XSession::pause(1500);
    EXPECT_EQ(pages(), before);
    EXPECT_EQ(x.windowName(window), "Page OTHER");
}

TEST_F(CoreKeyboardDesktop, CtrlEInTheAddressBarExits) {
    x.key("ctrl+l");
    x.type("typing");
    x.key("ctrl+e");
    EXPECT_TRUE(x.waitForProgramEnd(15000));
}

TEST_F(CoreKeyboardDesktop, EveryMenuIsReachableByItsAccessKey) {
    // Alt+P goes to S&pawn first (highlighted, not run), then to &Preferences, whose
    // "&Quillane Options" opens the Options dialog.
    x.key("alt+p");
    x.key("alt+p");
    x.key("q");
    EXPECT_FALSE(x.waitForWindow("^Quillane Options $", 10000).isEmpty());
    EXPECT_EQ(x.findWindows("^Quillane \\(version 2\\.0\\)$").size(), 1) << "Spawn did not run";
}

TEST_F(CoreKeyboardDesktop, ThePasswordDialogTakesTheKeys) {
    x.key("alt+p");
    x.key("alt+p");
    x.key("q");
    const QString options = x.waitForWindow("^Quillane Options $", 10000);
    ASSERT_FALSE(options.isEmpty());
    ASSERT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == options; }, 5000));
    x.key("shift+Tab");  // from the password box to Administrator
    x.key("space");
    const QString dialog = x.waitForWindow("^Set Administrator Password$", 10000);
    ASSERT_FALSE(dialog.isEmpty());
    EXPECT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == dialog; }, 5000));
    x.type("my hint");
    EXPECT_TRUE(XSession::waitUntil(
        [&] { return x.store().ReadOption("TextboxpphValue") == "my hint"; }, 5000));
    EXPECT_EQ(x.store().ReadOption("check7advalue"), "1");

    // Minimized, it goes with the window it belongs to and comes back with it.
    x.run("xdotool", {"windowminimize", dialog});
    EXPECT_TRUE(XSession::waitUntil([&] { return x.wmState(window) == "Iconic"; }, 5000));
    x.activate(window);
    EXPECT_TRUE(XSession::waitUntil([&] { return x.wmState(dialog) == "Normal"; }, 5000));
}

TEST_F(CoreKeyboardDesktop, ASecondStartBringsTheWindowForward) {
    x.run("xdotool", {"windowminimize", window});
    ASSERT_TRUE(XSession::waitUntil([&] { return x.wmState(window) == "Iconic"; }, 5000));
    QProcess second;
    second.setProcessEnvironment(x.program().processEnvironment());
    second.start(x.program().program(), {});
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy kept running";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(XSession::waitUntil([&] { return x.wmState(window) == "Normal"; }, 5000));
    EXPECT_TRUE(x.programRunning());
}

}  // namespace
}  // namespace quillane
