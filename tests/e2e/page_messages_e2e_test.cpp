/*
 * Drives the full app against a local page server to check how page dialogs (confirm and prompt)
 * are answered and shown. A `DialogAnswerer` watching dialogs named "pageMessage" replays queued
 * answers in order, counts the dialogs shown and records in `offered` whether each one offered
 * silencing. One test checks that silencing lasts until the user navigates. The other checks that
 * a huge prompt is cut down to fit the screen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <deque>
#include <functional>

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

void accept(QDialog*) {
    pressKey(Qt::Key_Return);
}
// Alt+D takes the silencing choice before Enter accepts.
void silenceAndAccept(QDialog*) {
    pressKey(Qt::Key_D, Qt::AltModifier);
    pressKey(Qt::Key_Return);
}

class PageMessagesE2E : public ::testing::Test {
  protected:
    EngineFixture f;
    Form1* w = nullptr;

    // Both pages are registered before `Start()` so the first navigation finds them; `/next.html`
    // is only reached through `/flood.html`'s own timer.
    void SetUp() override {
        // Fifty questions in a row, then the page goes on by itself to another that asks again.
        f.server.setPage("/flood.html",
                         "<html><head><title>Flood</title></head><body><script>"
                         "window.onload = function () { var yes = 0;"
                         "  for (var i = 0; i < 50; i++) { if (confirm('question ' + i)) yes++; }"
                         "  document.title = 'answered ' + yes;"
                         "  setTimeout(function () { location.href = '/next.html'; }, 100); };"
                         "</script></body></html>");
        f.server.setPage("/next.html",
                         "<html><head><title>Next</title></head><body><script>"
                         "window.onload = function () {"
                         "  document.title = 'next ' + confirm('next'); };"
                         "</script></body></html>");
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
    }

    // Polls the window caption, which follows `document.title`, so scripts report their results
    // through it.
    bool titleIs(const QString& title) {
        return EngineFixture::waitFor([&] { return w->windowTitle() == title; });
    }
};

// Only two answers are queued. The first accepts, and the second silences and accepts, so the
// other 48 confirms and the next page's confirm must return false without showing.
TEST_F(PageMessagesE2E, AFloodOfMessagesCanBeSilencedUntilTheUserGoesSomewhere) {
    test::DialogAnswerer user("pageMessage");
    user.add(accept);
    user.add(silenceAndAccept);
    w->WebBrowser1->Navigate(f.server.url("/flood.html"));
    // The page's own navigation does not bring its messages back.
    ASSERT_TRUE(titleIs("next false")) << w->windowTitle().toStdString();
    // 2 dialogs shown gives "answered 2" on the flood page and "next false" after it.
    EXPECT_EQ(user.shown(), 2);
    EXPECT_EQ(user.offered, (std::vector<bool>{false, true}));

    // The user goes to the page themselves: its question is asked again, as a first one.
    user.add(accept);
    // Navigating by hand lifts the silence, so this confirm is shown (3 in all) without the
    // silencing choice.
    w->WebBrowser1->Navigate(f.server.url("/next.html"));
    ASSERT_TRUE(titleIs("next true")) << w->windowTitle().toStdString();
    EXPECT_EQ(user.shown(), 3);
    EXPECT_EQ(user.offered.back(), false);
}

TEST_F(PageMessagesE2E, AHugePromptFitsOnTheScreenAndTakesTheUsersAnswer) {
    f.server.setPage("/prompt.html",
                     "<html><head><title>Prompt</title></head><body><script>"
                     "window.onload = function () {"
                     "  var answer = prompt('<b>line</b>\\n'.repeat(500) + 'y'.repeat(100000),"
                     "                      'z'.repeat(5000));"
                     "  document.title = 'got ' + answer; };"
                     "</script></body></html>");
    QString text;
    int suggested = 0;
    QRect frame;
    test::DialogAnswerer user("pageMessage");
    user.add([&](QDialog* dialog) {
        text = dialog->findChild<QLabel*>("pageMessageText")->text();
        suggested = dialog->findChild<QLineEdit*>("pageMessageAnswer")->text().size();
        frame = dialog->frameGeometry();
        // Ctrl+A selects the suggested answer so "hello" replaces it rather than adding to it.
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeText("hello");
        pressKey(Qt::Key_Return);
    });
    w->WebBrowser1->Navigate(f.server.url("/prompt.html"));
    ASSERT_TRUE(titleIs("got hello")) << w->windowTitle().toStdString();
    // The 500 lines of markup and 100000 characters are cut to 31 line breaks ending in an
    // ellipsis, and the 5000-character suggestion is cut to 2000.
    EXPECT_EQ(text.count('\n'), 31);
    EXPECT_TRUE(text.startsWith("<b>line</b>\n"));
    EXPECT_TRUE(text.endsWith(QChar(0x2026)));
    EXPECT_EQ(suggested, 2000);
    const QRect screen = w->screen()->availableGeometry();
    EXPECT_LE(frame.height(), screen.height()) << frame.height();
    EXPECT_LE(frame.width(), screen.width()) << frame.width();
}

}  // namespace
}  // namespace quillane
