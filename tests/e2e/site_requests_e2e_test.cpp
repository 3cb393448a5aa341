#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/browser_control.h"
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

// A page asking for the user's location or to show notifications is told no at once, and goes
// on.
TEST_F(SiteRequestsE2E, APageAskingForExtraPowersIsToldNoAndGoesOn) {
    f.server.setPage("/powers.html",
                     "<html><head><title>Asking</title></head><body><script>"
                     "Notification.requestPermission().then(function (answer) {"
                     "  navigator.geolocation.getCurrentPosition("
                     "    function () { document.title = answer + ', located'; },"
                     "    function (e) { document.title = answer + ', error ' + e.code; });"
                     "});</script></body></html>");
    w->WebBrowser1->Navigate(f.server.url("/powers.html"));
    EXPECT_TRUE(titleIs("denied, error 1")) << w->windowTitle().toStdString();
}

}  // namespace
}  // namespace quillane
