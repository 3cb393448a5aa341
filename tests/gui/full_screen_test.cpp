#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>

#include "app/full_screen.h"
#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "support/keys.h"

namespace quillane {
namespace {

// What a person sees of the window: its state and place, and which of its controls show.
struct Seen {
    Qt::WindowStates state;
    QRect geometry;
    QStringList shown;
    bool operator==(const Seen&) const = default;
};

Seen seen(Form1* w) {
    Seen s{w->windowState(), w->geometry(), {}};
    for (QWidget* control : w->findChildren<QWidget*>()) {
        if (!control->objectName().isEmpty() && control->isVisible()) {
            s.shown << control->objectName();
        }
    }
    s.shown.sort();
    return s;
}

class FullScreenTest : public test::StartedAppTest {
  protected:
    void SetUp() override {
        f.store().WriteOption("check16value", "1");
        f.store().WriteOption("option7value", "False");
        f.store().WriteOption("option6value", "True");  // a normal window, placed
        test::StartedAppTest::SetUp();
        test::activate(w);
    }
    // The page asks for full screen: the engine grants it on the user's click.
    void pageAsks() { emit browser->FullScreenRequested(true, "http://video.test"); }
};

// The page fills the window, the window fills the screen, and a notice names the site and says
// how to leave; Escape gives the window back exactly as it was.
TEST_F(FullScreenTest, ThePageAloneFillsTheScreenUntilEscape) {
    w->Label1->hide();
    const Seen before = seen(w);
    ASSERT_FALSE(before.state & Qt::WindowFullScreen);
    pageAsks();
    EXPECT_TRUE(w->windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(w->menuWidget()->isVisible());
    for (QWidget* control : {static_cast<QWidget*>(w->Combo1), static_cast<QWidget*>(w->Image5),
                             static_cast<QWidget*>(w->ProgressBar1)}) {
        EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    }
    EXPECT_EQ(w->WebBrowser1->geometry(), w->centralWidget()->rect());
    QLabel* notice = w->fullScreen()->notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains("http://video.test")) << notice->text().toStdString();
    EXPECT_TRUE(notice->text().contains("Escape"));

    // A second request while full screen changes nothing.
    pageAsks();
    EXPECT_TRUE(w->windowState() & Qt::WindowFullScreen);

    browser->calls.clear();
    QTest::mouseClick(w->WebBrowser1, Qt::LeftButton);
    test::pressKey(Qt::Key_Escape);
    EXPECT_EQ(browser->calls, QStringList{"ExitFullScreen"});
    EXPECT_EQ(seen(w), before);
    EXPECT_FALSE(notice->isVisible());

    // Outside full screen, Escape is the page's again.
    browser->calls.clear();
    test::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(browser->calls.isEmpty()) << browser->calls.join(", ").toStdString();
}

// The page's own exit, or the page going, gives the window back the same way; so does a window
// manager that takes full screen away, and a maximized window is maximized again.
TEST_F(FullScreenTest, ThePagesExitAndTheWindowManagerGiveTheWindowBack) {
    const Seen normal = seen(w);
    pageAsks();
    emit browser->FullScreenRequested(false, QString());
    EXPECT_EQ(seen(w), normal);

    w->setWindowState(Qt::WindowMaximized);
    const Seen maximized = seen(w);
    pageAsks();
    ASSERT_TRUE(w->windowState() & Qt::WindowFullScreen);
    browser->calls.clear();
    w->setWindowState(Qt::WindowMaximized);  // as the window manager would
    EXPECT_EQ(browser->calls, QStringList{"ExitFullScreen"});
    EXPECT_EQ(seen(w).shown, maximized.shown);
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(w->fullScreen()->active());
}

}  // namespace
}  // namespace quillane
