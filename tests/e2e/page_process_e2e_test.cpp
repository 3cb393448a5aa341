#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/webengine/not_responding_bar.h"
#include "platform/webengine/page_ended_panel.h"
#include "platform/webengine/page_hang_watch.h"
#include "platform/webengine/webengine_browser_control.h"
#include "settings/new_windows.h"
#include "support/keys.h"

namespace quillane {
namespace {

using test::EngineFixture;

// The real engine whose page processes end (killed as the system's out-of-memory killer or a
// crash would) or stop answering (a script that never ends, started by a real click).
class PageProcessE2E : public ::testing::Test {
  protected:
    EngineFixture f;
    Form1* w = nullptr;

    void SetUp() override {
        f.server.setPage("/a.html",
                         "<html><head><title>Page A</title></head><body>Alpha</body></html>");
        f.server.setPage("/b.html",
                         "<html><head><title>Page B</title></head><body>Beta</body></html>");
        // A press shows in the title; the click itself then never ends.
        f.server.setPage("/spin.html",
                         "<html><head><title>Spinner</title></head><body style='margin:0'>"
                         "<button id=s style='position:fixed;left:0;top:0;width:100%;"
                         "height:100%' onmousedown=\"document.title='Pressed'\" "
                         "onclick='for(;;){}'>spin</button></body></html>");
        f.store().WriteOption("check16value", "1");
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
    }
    static platform::WebEngineBrowserControl* engine(Form1* window) {
        return qobject_cast<platform::WebEngineBrowserControl*>(window->WebBrowser1);
    }
    static platform::PageEndedPanel* panel(Form1* window) {
        return window->WebBrowser1->findChild<platform::PageEndedPanel*>();
    }
    static platform::NotRespondingBar* bar(Form1* window) {
        return window->WebBrowser1->findChild<platform::NotRespondingBar*>();
    }
    bool loaded(Form1* window, const QString& title) {
        return EngineFixture::waitFor(
            [&] { return !window->WebBrowser1->Busy() && window->windowTitle() == title; });
    }
    // Whether the page's process runs its script within `ms`; the answer may come late, or never.
    static bool answers(Form1* window, int ms = 5000) {
        auto answered = std::make_shared<bool>(false);
        engine(window)->page()->runJavaScript(
            "1", [answered](const QVariant& v) { *answered = v.toInt() == 1; });
        return EngineFixture::waitFor([answered] { return *answered; }, ms);
    }
    void killPage(Form1* window) {
        const qint64 pid = engine(window)->page()->renderProcessPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
        ASSERT_TRUE(EngineFixture::waitFor([&] { return panel(window)->isVisible(); }))
            << "no word that the page ended";
    }
    // A real click in the middle of the page, through the view's input widget.
    static void clickPage(Form1* window) {
        auto* view = window->WebBrowser1->findChild<QWebEngineView*>();
        QWidget* input = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
    }
};

// The page's process is killed: the window says so in words with the address and a way back,
// the caption, progress bar and status area say so, the address bar keeps the address, and
// nothing is loaded again until the user asks; another window's page goes on. Each way of
// asking (the panel's button with the keyboard, F5, Refresh, Enter in the address bar) loads
// the page again.
TEST_F(PageProcessE2E, APageWhoseProcessEndedSaysSoAndLoadsAgainOnlyWhenAsked) {
    const QString a = f.server.url("/a.html");
    // Another site, in another window: a process of its own.
    QString b = f.server.url("/b.html");
    b.replace("127.0.0.1", "localhost");
    Form1* other = w->newWindows().openMenuWindow();
    ASSERT_NE(other, nullptr);
    other->WebBrowser1->Navigate(b);
    ASSERT_TRUE(loaded(other, "Page B"));
    w->WebBrowser1->Navigate(a);
    ASSERT_TRUE(loaded(w, "Page A"));
    ASSERT_NE(engine(w)->page()->renderProcessPid(), engine(other)->page()->renderProcessPid());

    const struct {
        const char* way;
        std::function<void()> ask;
    } ways[] = {
        {"the panel's button, with the keys",
         [&] {
             // The page had the keys: its panel has them now.
             ASSERT_EQ(QApplication::focusWidget(), panel(w)->Reload);
             test::pressKey(Qt::Key_Return);
         }},
        {"F5",
         [&] {
             test::activate(w);
             test::pressKey(Qt::Key_F5);
         }},
        {"Refresh", [&] { w->mnurefresh->trigger(); }},
        {"Enter in the address bar",
         [&] {
             test::activate(w);
             test::pressKey(Qt::Key_L, Qt::ControlModifier);
             test::pressKey(Qt::Key_Return);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        test::activate(w);
        w->WebBrowser1->SetFocus();
        const qsizetype requests = f.server.requests.count("/a.html");
        killPage(w);
        platform::PageEndedPanel* shown = panel(w);
        EXPECT_TRUE(shown->Why->text().contains("ended from outside"))
            << shown->Why->text().toStdString();
        EXPECT_TRUE(shown->Address->text().contains(a));
        EXPECT_FALSE(w->WebBrowser1->findChild<QWebEngineView*>()->isVisible());
        EXPECT_EQ(w->windowTitle(), "Page stopped working - Page A");
        EXPECT_EQ(w->ProgressBar1->value(), 0);
        EXPECT_EQ(w->Label2->text(), "Page stopped working");
        EXPECT_EQ(w->Combo1->currentText(), a);
        // Nothing is loaded again by itself, and the status stays (the date display is off).
        EngineFixture::waitFor([] { return false; }, 2500);
        EXPECT_EQ(f.server.requests.count("/a.html"), requests);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(w->Label2->text(), "Page stopped working");
        // The other window's page goes on.
        EXPECT_TRUE(answers(other));
        EXPECT_EQ(other->windowTitle(), "Page B");

        way.ask();
        ASSERT_TRUE(loaded(w, "Page A")) << w->windowTitle().toStdString();
        EXPECT_EQ(f.server.requests.count("/a.html"), requests + 1);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_TRUE(answers(w));
        EXPECT_NE(w->Label2->text(), "Page stopped working");
        EXPECT_EQ(w->ProgressBar1->value(), 100);
    }
}

// A process killed in the middle of a load: the load ends there, and the window says that the
// page ended, not that it loaded.
TEST_F(PageProcessE2E, AProcessThatEndsDuringALoadLeavesTheWordThatItEnded) {
    f.server.holdPath("/held.png");
    f.server.setPage("/slow.html",
                     "<html><head><title>Slow</title></head><body>"
                     "<img src='/held.png'></body></html>");
    w->WebBrowser1->Navigate(f.server.url("/slow.html"));
    ASSERT_TRUE(EngineFixture::waitFor([&] { return f.server.requests.contains("/held.png"); }));
    ASSERT_TRUE(w->WebBrowser1->Busy());
    killPage(w);
    ASSERT_TRUE(EngineFixture::waitFor([&] { return !w->WebBrowser1->Busy(); }));
    EngineFixture::waitFor([] { return false; }, 500);
    EXPECT_TRUE(w->windowTitle().startsWith("Page stopped working"))
        << w->windowTitle().toStdString();
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    EXPECT_EQ(w->Label2->text(), "Page stopped working");
}

// A click starts a script that never ends: within moments after five seconds a bar says the
// page is not responding. Wait leaves it be (the bar comes again when the user waits on the page
// anew); Stop page ends its process, the window says why, and the next page of the same site
// loads at once.
TEST_F(PageProcessE2E, APageThatDoesNotAnswerIsOfferedWaitAndStopPage) {
    w->WebBrowser1->Navigate(f.server.url("/spin.html"));
    ASSERT_TRUE(loaded(w, "Spinner"));
    test::activate(w);
    for (int attempt = 0; attempt < 5 && w->windowTitle() != "Pressed"; ++attempt) {
        clickPage(w);
        EngineFixture::waitFor([&] { return w->windowTitle() == "Pressed"; }, 2000);
    }
    ASSERT_EQ(w->windowTitle(), "Pressed") << "the click never reached the page";
    platform::NotRespondingBar* shown = bar(w);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(EngineFixture::waitFor([&] { return shown->isVisible(); },
                                       platform::PageHangWatch::kNotAnsweringMs + 5000));
    EXPECT_EQ(shown->Message->text(), "This page is not responding.");
    // The keys went to the page: Wait, the harmless choice, has them now.
    EXPECT_EQ(QApplication::focusWidget(), shown->Wait);
    test::pressKey(Qt::Key_Return);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(answers(w, 500));
    EngineFixture::waitFor([] { return false; }, platform::PageHangWatch::kNotAnsweringMs + 1000);
    EXPECT_FALSE(shown->isVisible()) << "asked again though the user chose to wait";

    // The user goes to another page of the same site: the stuck page holds it; the bar comes.
    const qsizetype before = f.server.requests.count("/b.html");
    w->WebBrowser1->Navigate(f.server.url("/b.html"));
    ASSERT_TRUE(EngineFixture::waitFor([&] { return shown->isVisible(); },
                                       platform::PageHangWatch::kNotAnsweringMs + 5000));
    EXPECT_NE(w->windowTitle(), "Page B");
    // Stop page, with its access key.
    test::pressKey(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(EngineFixture::waitFor([&] { return panel(w)->isVisible(); }));
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(panel(w)->Why->text(), "You stopped this page because it was not responding.");
    EXPECT_TRUE(w->windowTitle().startsWith("Page stopped working"));

    // The same site's page now loads at once.
    w->WebBrowser1->Navigate(f.server.url("/b.html"));
    EXPECT_TRUE(loaded(w, "Page B"));
    EXPECT_GT(f.server.requests.count("/b.html"), before);
    EXPECT_TRUE(answers(w));
    EXPECT_FALSE(shown->isVisible());
}

// A page that answers is never called stuck: not during a load the server never answers, nor
// while its own dialog waits for the user (the dialog holds the page's process meanwhile).
TEST_F(PageProcessE2E, APageThatAnswersIsNeverCalledStuck) {
    f.server.holdPath("/never.html");
    f.server.setPage("/alert.html",
                     "<html><head><title>Alert</title></head><body style='margin:0'>"
                     "<button style='position:fixed;left:0;top:0;width:100%;height:100%' "
                     "onclick=\"alert('hello')\">alert</button></body></html>");
    w->WebBrowser1->Navigate(f.server.url("/a.html"));
    ASSERT_TRUE(loaded(w, "Page A"));
    w->WebBrowser1->Navigate(f.server.url("/never.html"));
    EngineFixture::waitFor([] { return false; }, platform::PageHangWatch::kNotAnsweringMs + 2000);
    EXPECT_FALSE(bar(w)->isVisible());
    w->WebBrowser1->Stop();

    w->WebBrowser1->Navigate(f.server.url("/alert.html"));
    ASSERT_TRUE(loaded(w, "Alert"));
    // The dialog runs its own event loop: the user's look at the window and their Escape come
    // from a timer that runs in it.
    bool dialogSeen = false;
    bool barWhileDialog = false;
    QElapsedTimer dialogShown;
    QTimer user;
    user.setInterval(100);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            return;
        }
        if (!std::exchange(dialogSeen, true)) {
            dialogShown.start();
        }
        barWhileDialog = barWhileDialog || bar(w)->isVisible();
        if (dialogShown.elapsed() > platform::PageHangWatch::kNotAnsweringMs + 1500) {
            test::activate(dialog);
            test::pressKey(Qt::Key_Escape);
        }
    });
    user.start();
    test::activate(w);
    for (int attempt = 0; attempt < 5 && !dialogSeen; ++attempt) {
        clickPage(w);
        EngineFixture::waitFor([&] { return dialogSeen; }, 2000);
    }
    ASSERT_TRUE(dialogSeen) << "the click never reached the page";
    ASSERT_TRUE(EngineFixture::waitFor([&] { return !QApplication::activeModalWidget(); }));
    EXPECT_FALSE(barWhileDialog);
    EngineFixture::waitFor([] { return false; }, 1000);
    EXPECT_FALSE(bar(w)->isVisible());
    EXPECT_TRUE(answers(w));
}

}  // namespace
}  // namespace quillane
