/*
 * Tests the Help menu's contents item and the About box on a started app whose desktop and
 * browsers are fakes that record what they are asked to do. The help tests place, or leave out, an
 * index page under the executable's share folder and check whether a second main window navigates
 * to it. The about tests open the box from the menu, then check its layout, its clickable lines,
 * and how Close, Escape and a main window's shutdown hide or unload it. `open()` returns whatever
 * `aboutIfLoaded()` holds after the trigger, so each test asserts on it before use.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "support/qt_printers.h"
#include "tools/about_box.h"

namespace quillane {
namespace {

class HelpTest : public test::StartedAppTest {
  protected:
    // `cleanPath` folds the `..`, so a folder `/x/bin` gives `/x/share/quillane/help/index.html`;
    // the file is written and the expected URL is built from this same string.
    QString helpIndex() {
        return QDir::cleanPath(f.desktop().ExecutableFolder() +
                               "/../share/quillane/help/index.html");
    }
};

// With nothing at that path, every fake record must stay empty: no second window, no message,
// nothing opened or launched, and no call on the primary browser.
TEST_F(HelpTest, WithTheHelpMissingNowShowsNothing) {
    w->mnunow->trigger();
    EXPECT_EQ(f.app().mainWindows().size(), 1);
    EXPECT_TRUE(f.desktop().messages.isEmpty());
    EXPECT_TRUE(f.desktop().opened.isEmpty());
    EXPECT_TRUE(f.desktop().launched.isEmpty());
    EXPECT_EQ(browser->calls, QStringList());
}

TEST_F(HelpTest, NowOpensTheContentsInANewQuillaneWindow) {
    // The fake XDG tree takes paths relative to its root, so the absolute help path is made
    // relative before writing; only the file's presence matters, not its contents.
    f.xdg.write(QDir(f.xdg.root()).relativeFilePath(helpIndex()), "<title>Quillane Help</title>");
    w->mnunow->trigger();
    ASSERT_EQ(f.app().mainWindows().size(), 2);
    // The window the menu item loaded is taken to be the last one in the list.
    Form1* help = f.app().mainWindows().last();
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isMaximized());
    EXPECT_EQ(f.browserOf(help)->calls,
              QStringList{"Navigate " + QUrl::fromLocalFile(helpIndex()).toString()});
    EXPECT_EQ(browser->calls, QStringList()) << "the window whose menu was used stays as it was";
    EXPECT_TRUE(f.desktop().opened.isEmpty()) << "no other program is needed";
}

class AboutTest : public test::StartedAppTest {
  protected:
    // Yields `nullptr` if the trigger loaded no box.
    Form4* open() {
        w->mnuabout->trigger();
        return f.app().aboutIfLoaded();
    }
};

TEST_F(AboutTest, ShowsTheDesignedBox) {
    Form4* about = open();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint) << "no title bar, no close box";
    EXPECT_EQ(about->size(), QSize(336, 337));  // 5040 x 5055 twips at 96 dpi
    EXPECT_EQ(about->Shape1->geometry(), QRect(8, 8, 321, 321));
    EXPECT_EQ(about->Shape1->lineWidth(), 3);
    EXPECT_EQ(about->Image1->geometry(), QRect(160, 72, 32, 32));
    EXPECT_FALSE(about->Image1->pixmap().isNull());
    // An invalid `QColor` in a row means that label's colour is not checked; the runs of spaces
    // inside the texts are part of the expected caption.
    const struct {
        QLabel* label;
        QString text;
        QRect place;
        double points;
        QColor colour;
    } labels[] = {
        {about->Label2,
         "         Exclusively designed for            Windows 95/98/ME/NT/2000/XP            "
         "     Operating Systems",
         QRect(48, 120, 241, 57), 9.75, QColor()},
        {about->Label3, "Please communicate all correspondence to:                   ",
         QRect(48, 184, 257, 17), 8.25, QColor(0, 0, 255)},
        {about->Label4, "Developer: Brenvale", QRect(16, 232, 201, 17), 8.25, QColor(255, 0, 0)},
    };
    for (const auto& l : labels) {
        EXPECT_EQ(l.label->text(), l.text);
        EXPECT_EQ(l.label->geometry(), l.place) << l.text.toStdString();
        EXPECT_TRUE(l.label->font().bold());
        EXPECT_EQ(l.label->font().pointSizeF(), l.points);
        EXPECT_TRUE(l.label->wordWrap());
        if (l.colour.isValid()) {
            EXPECT_EQ(l.label->palette().color(QPalette::WindowText), l.colour);
        }
    }
    EXPECT_EQ(about->Command1->text(), "Close");
    EXPECT_EQ(about->Command1->geometry(), QRect(272, 296, 49, 25));
    // Focus is only checked once the box is the active window, because `focusWidget` refers to the
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    EXPECT_EQ(QApplication::focusWidget(), about->Command1);
}

// A click on a line's text opens its target with the desktop's program for it.
TEST_F(AboutTest, TheThreeLinesOpenTheProjectsMailWebAndDownloads) {
    Form4* about = open();
    ASSERT_TRUE(about);
    const std::pair<QLabel*, QString> lines[] = {
        {about->Label6, "mailto:quillane@quillane.org"},
        {about->Label5, "https://quillane.org/"},
        {about->Label7, "https://quillane.org/download/"},
    };
    for (const auto& [label, target] : lines) {
        f.desktop().opened.clear();
        // The click lands four pixels in from the left edge and half way down, where the start of
        // the line's text is drawn.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
        EXPECT_EQ(f.desktop().opened, QStringList{target}) << label->objectName().toStdString();
        EXPECT_TRUE(about->isVisible());
    }
    EXPECT_EQ(about->Label6->palette().color(QPalette::Link), QColor(0, 0, 255));
    EXPECT_EQ(about->Label7->palette().color(QPalette::Link), QColor(0, 0, 255));
    // The developer line, the product line and the picture do nothing.
    f.desktop().opened.clear();
    // These get the same kind of click, and none of them may add anything to the opened list.
    for (QWidget* inert :
         {static_cast<QWidget*>(about->Label4), static_cast<QWidget*>(about->Label2),
          static_cast<QWidget*>(about->Image1)}) {
        QTest::mouseClick(inert, Qt::LeftButton, {}, QPoint(4, 6));
    }
    EXPECT_TRUE(f.desktop().opened.isEmpty());
}

TEST_F(AboutTest, CloseHidesTheSameBoxAndBringsThePrimaryWindowBack) {
    Form4* about = open();
    ASSERT_TRUE(about);
    // Minimizing the primary window first is what lets the test see that Close restores it.
    w->showMinimized();
    QTest::mouseClick(about->Command1, Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(f.app().aboutIfLoaded(), about) << "hidden, not unloaded";
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isMinimized());
    // About again: the same box.
    EXPECT_EQ(open(), about);
    EXPECT_TRUE(about->isVisible());
    // Escape works as Close.
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    // The key goes to whichever widget has focus in the active box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
    // The shutdown of any main window unloads it.
    open();
    // A second main window is loaded and closed while the primary stays open; that one shutdown
    // must be enough to unload the box.
    Form1* second = f.app().LoadMainWindow();
    second->close();
    EXPECT_EQ(f.app().aboutIfLoaded(), nullptr);
}

}  // namespace
}  // namespace quillane
