#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "platform/webengine/permission_bar.h"
#include "platform/webengine/webengine_browser_control.h"
#include "support/page_input.h"
#include "support/dialog_answerer.h"
#include "support/keys.h"

namespace quillane {
namespace {

using test::EngineFixture;
using test::pressKey;
using test::typeText;

// The user's answer to a login box: a user name, Tab, a password, Enter.
test::DialogAnswerer::Answer logIn(const QString& user, const QString& password,
                                   QString* said = nullptr) {
    return [=](QDialog* dialog) {
        if (said) {
            *said = dialog->findChild<QLabel*>()->text();
        }
        typeText(user);
        pressKey(Qt::Key_Tab);
        typeText(password);
        pressKey(Qt::Key_Return);
    };
}

class SiteRequestsE2E : public ::testing::Test {
  protected:
    EngineFixture f;
    Form1* w = nullptr;

    void SetUp() override {
        f.server.setPage("/private.html",
                         "<html><head><title>Private</title></head><body>in</body></html>");
        f.server.requireLogin("/private.html", "ann:secret", "Ann's files");
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
    }
    bool titleIs(const QString& title) {
        return EngineFixture::waitFor([&] { return w->windowTitle() == title; });
    }
};

// A site that asks for a password gets the one the user types; a wrong one is asked for again,
// and Cancel shows the site's refusal.
TEST_F(SiteRequestsE2E, ASiteThatAsksForAPasswordGetsTheOneTheUserTypes) {
    test::DialogAnswerer user("loginDialog");
    QString said;
    user.add(logIn("ann", "wrong", &said));
    user.add(logIn("ann", "secret"));
    w->WebBrowser1->Navigate(f.server.url("/private.html"));
    ASSERT_TRUE(titleIs("Private")) << w->windowTitle().toStdString();
    EXPECT_EQ(user.shown(), 2);
    EXPECT_TRUE(said.contains(f.server.url("")));
    EXPECT_TRUE(said.contains("Ann's files"));
    EXPECT_TRUE(said.contains("not encrypted"));

    f.server.requireLogin("/other.html", "bob:pw", "Bob");
    f.server.setPage("/other.html", "<html><head><title>Other</title></head></html>");
    w->WebBrowser1->Navigate(f.server.url("/other.html"));  // the user cancels (Escape)
    ASSERT_TRUE(titleIs("Unauthorized")) << w->windowTitle().toStdString();
    EXPECT_EQ(user.shown(), 3);
}

// A page full of pictures from a place that asks for a password shows one login box; once the
// user cancels it, the page asks no more until the user goes somewhere.
TEST_F(SiteRequestsE2E, APageCannotFloodTheDesktopWithLoginBoxes) {
    QByteArray pictures;
    for (int i = 0; i < 20; ++i) {
        pictures += "<img src='/locked.png?" + QByteArray::number(i) + "'>";
    }
    f.server.setPage("/pictures.html", "<html><head><title>Pictures</title></head><body>" +
                                           pictures + "</body></html>");
    f.server.setPage("/locked.png", "x", "image/png");
    f.server.requireLogin("/locked.png", "ann:secret", "Pictures");
    test::DialogAnswerer user("loginDialog");
    w->WebBrowser1->Navigate(f.server.url("/pictures.html"));
    ASSERT_TRUE(titleIs("Pictures"));
    EngineFixture::waitFor([&] { return f.server.requests.filter("/locked.png").size() >= 20; },
                           10000);
    EngineFixture::waitFor([] { return false; }, 1000);
    EXPECT_EQ(user.shown(), 1);

    // The user goes to the page again: its login is asked for again, once.
    w->WebBrowser1->Navigate(f.server.url("/pictures.html"));
    EngineFixture::waitFor([&] { return user.shown() == 2; }, 10000);
    EngineFixture::waitFor([] { return false; }, 1000);
    EXPECT_EQ(user.shown(), 2);
}

// The page that asks for powers: each button asks once and puts the answer in the title.
const QByteArray kPowers =
    "<html><head><title>Asking</title></head><body style='margin:0'>"
    "<button id=notify style='width:200px;height:40px' onclick=\"Notification.requestPermission()"
    ".then(function (a) { document.title = 'notifications ' + a; })\">notify</button><br>"
    "<button id=where style='width:200px;height:40px' onclick=\"navigator.geolocation"
    ".getCurrentPosition(function () { document.title = 'located ' + (++window.n); },"
    " function (e) { document.title = 'location error ' + e.code + ' ' + (++window.n); })\">"
    "where</button><br>"
    "<button id=hello style='width:200px;height:40px' onclick=\"var n = new Notification("
    "'Hello', {body: 'From the page'}); n.onclick = function () { document.title = 'clicked'; };"
    " n.onclose = function () { document.title = 'closed'; }; window.last = n;\">hello</button>"
    "<script>window.n = 0;</script></body></html>";

class SitePowersE2E : public SiteRequestsE2E {
  protected:
    void SetUp() override {
        SiteRequestsE2E::SetUp();
        f.server.setPage("/powers.html", kPowers);
    }
    platform::PermissionBar* bar(Form1* window) const {
        return qobject_cast<platform::WebEngineBrowserControl*>(window->WebBrowser1)
            ->permissionBar();
    }
    bool open(Form1* window) {
        window->WebBrowser1->Navigate(f.server.url("/powers.html"));
        return EngineFixture::waitFor([&] {
            return !window->WebBrowser1->Busy() && window->windowTitle() == "Asking";
        });
    }
    bool asked(Form1* window, const QString& words) {
        return EngineFixture::waitFor([&] {
            return bar(window)->isVisible() && bar(window)->question()->text().contains(words);
        });
    }
    // The user answers with the bar's keys, as a person does.
    void answer(Form1* window, Qt::Key key) {
        test::activate(window);
        pressKey(key, Qt::AltModifier);
    }
    QString site() const { return f.server.url(""); }
};

// A site asking for a power gets a question in its window naming the site; Allow holds for the
// site for the rest of the run, in every window; after Block the site is told no at once until
// the user goes somewhere.
TEST_F(SitePowersE2E, TheUserAnswersInTheWindowAndTheAnswerHolds) {
    ASSERT_TRUE(open(w));
    EXPECT_FALSE(bar(w)->isVisible());
    ASSERT_TRUE(test::ClickElement(w, "notify"));
    ASSERT_TRUE(asked(w, "wants to show notifications")) << bar(w)->question()->text().toStdString();
    EXPECT_TRUE(bar(w)->question()->text().startsWith(site()));
    EXPECT_FALSE(bar(w)->question()->text().contains("/powers.html"));
    EXPECT_EQ(w->windowTitle(), "Asking") << "the page waits for the user";
    answer(w, Qt::Key_A);
    EXPECT_TRUE(titleIs("notifications granted")) << w->windowTitle().toStdString();
    EXPECT_FALSE(bar(w)->isVisible());

    ASSERT_TRUE(test::ClickElement(w, "where"));
    ASSERT_TRUE(asked(w, "wants to know your location"));
    answer(w, Qt::Key_K);
    EXPECT_TRUE(titleIs("location error 1 1")) << w->windowTitle().toStdString();
    ASSERT_TRUE(test::ClickElement(w, "where"));
    EXPECT_TRUE(titleIs("location error 1 2")) << "told no at once";
    EXPECT_FALSE(bar(w)->isVisible());

    // The user goes to the page again: the site may ask again.
    ASSERT_TRUE(open(w));
    ASSERT_TRUE(test::ClickElement(w, "where"));
    EXPECT_TRUE(asked(w, "wants to know your location"));

    // Notifications stay allowed for the site, in another window too.
    w->mnuspawn->trigger();
    Form1* other = f.app().mainWindows().last();
    ASSERT_NE(other, w);
    ASSERT_TRUE(open(other));
    ASSERT_TRUE(test::ClickElement(other, "notify"));
    EXPECT_TRUE(EngineFixture::waitFor(
        [&] { return other->windowTitle() == "notifications granted"; }))
        << other->windowTitle().toStdString();
    EXPECT_FALSE(bar(other)->isVisible());
}

// Allowed notifications go to the desktop's notification service naming the site; a click on one
// reaches the page, the page can take it back, and a site keeps three on the screen at most.
TEST_F(SitePowersE2E, AllowedNotificationsReachTheDesktop) {
    ASSERT_TRUE(open(w));
    ASSERT_TRUE(test::ClickElement(w, "notify"));
    ASSERT_TRUE(asked(w, "notifications"));
    answer(w, Qt::Key_A);
    ASSERT_TRUE(titleIs("notifications granted"));
    ASSERT_TRUE(test::ClickElement(w, "hello"));
    ASSERT_TRUE(EngineFixture::waitFor([&] { return f.desktop().notifications.size() == 1; }));
    const platform::Desktop::Notification& shown = f.desktop().notifications.first();
    EXPECT_EQ(shown.title, "Hello");
    EXPECT_EQ(shown.message, "From the page");
    EXPECT_EQ(shown.site, site());
    shown.clicked();
    EXPECT_TRUE(titleIs("clicked")) << w->windowTitle().toStdString();
    test::Eval(w, "window.last.close()");
    EXPECT_TRUE(EngineFixture::waitFor(
        [&] { return f.desktop().closedNotifications == QList<int>{1}; }));

    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(test::ClickElement(w, "hello"));
        ASSERT_TRUE(
            EngineFixture::waitFor([&] { return f.desktop().notifications.size() == 2 + i; }));
    }
    EXPECT_EQ(f.desktop().closedNotifications, (QList<int>{1, 2})) << "the oldest went";
    f.desktop().notifications.last().closed();
    EXPECT_TRUE(titleIs("closed")) << "the page hears that the user closed it";
}

// Questions come one at a time: a few wait their turn, the rest are told no at once, and the page
// waits for none of them once it goes.
TEST_F(SitePowersE2E, QuestionsComeOneAtATime) {
    std::vector<std::unique_ptr<test::PageServer>> sites;
    QByteArray frames;
    for (int i = 0; i < 7; ++i) {
        sites.push_back(std::make_unique<test::PageServer>());
        sites.back()->setPage("/ask.html",
                              "<html><body><script>Notification.requestPermission().then("
                              "function (a) { parent.postMessage(a, '*'); });</script></body></html>");
        frames += "<iframe src='" + sites.back()->url("/ask.html").toUtf8() + "'></iframe>";
    }
    f.server.setPage("/many.html",
                     "<html><head><title>Many</title></head><body><script>window.answers = [];"
                     "addEventListener('message', function (e) { answers.push(e.data);"
                     " document.title = answers.length + ' answered'; });</script>" +
                         frames + "</body></html>");
    w->WebBrowser1->Navigate(f.server.url("/many.html"));
    ASSERT_TRUE(asked(w, "wants to show notifications"));
    EXPECT_TRUE(EngineFixture::waitFor([&] { return bar(w)->waiting() == 4; }));
    EXPECT_TRUE(titleIs("2 answered")) << "the two beyond the waiting ones are told no at once";
    answer(w, Qt::Key_A);
    EXPECT_TRUE(titleIs("3 answered"));
    EXPECT_TRUE(asked(w, "wants to show notifications")) << "the next one";
    EXPECT_EQ(bar(w)->waiting(), 3);
    // The user goes elsewhere: what still waits is told no.
    w->WebBrowser1->Navigate(f.server.url("/powers.html"));
    EXPECT_TRUE(titleIs("Asking"));
    EXPECT_FALSE(bar(w)->isVisible());
    EXPECT_EQ(bar(w)->waiting(), 0);
}

}  // namespace
}  // namespace quillane
