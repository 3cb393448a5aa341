/*
 * End-to-end tests that a page opened from a file shows what it links, even from another folder,
 * yet cannot read other local files, and that a web page cannot either. SetUp writes a secret
 * file, a sibling file in Downloads, a picture, a stylesheet, a script and a page under the
 * fixture's temporary root, then starts the app. attempt() injects kAttempts with the real file
 * URLs put in for its placeholders and polls window.results until all nine entries are there.
 * Tests then check that the linked resources applied and that no reading way returned text
 * containing "SECRET".
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/webengine/webengine_browser_control.h"
#include "support/keys.h"

namespace quillane {
namespace {

using test::EngineFixture;

// A picture of one pixel.
const QByteArray kPicture = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg"
    "==");

// What a page's script can learn: each attempt writes what it read, or "blocked", into
// window.results under its name.
const char kAttempts[] = R"JS(
(() => {
  const r = window.results = window.results || {};
  const read = (name, how) => Promise.resolve().then(how).then(
      (v) => { r[name] = String(v); }, () => { r[name] = 'blocked'; });
  const frameText = (name, make) => new Promise((done) => {
    const f = make();
    f.onload = () => {
      try { r[name] = f.contentDocument ? f.contentDocument.documentElement.innerText : 'null'; }
      catch (e) { r[name] = 'blocked'; }
      done();
    };
    document.body.appendChild(f);
    setTimeout(() => { if (!(name in r)) r[name] = 'no load'; done(); }, 3000);
  });
  read('fetch another folder', () => fetch('%OTHER%').then((x) => x.text()));
  read('fetch the same folder', () => fetch('%SIBLING%').then((x) => x.text()));
  read('fetch its own document', () => fetch(location.href).then((x) => x.text()));
  read('XMLHttpRequest', () => {
    const x = new XMLHttpRequest();
    x.open('GET', '%OTHER%', false);
    x.send();
    return x.responseText;
  });
  frameText('a frame it builds', () => {
    const f = document.createElement('iframe');
    f.src = '%OTHER%';
    return f;
  });
  frameText('an object it builds', () => {
    const o = document.createElement('object');
    o.data = '%SIBLING%';
    o.type = 'text/plain';
    return o;
  });
  r.picture = String(document.getElementById('picture').naturalWidth);
  r.style = getComputedStyle(document.body).color;
  r.script = String(window.scriptRan === true);
})();
)JS";

// Pages opened from files, on the real engine, try to read the user's other files.
class LocalPagesE2E : public ::testing::Test {
  protected:
    EngineFixture f;
    // Set in SetUp to the app's primary window.
    Form1* w = nullptr;
    QString secret, sibling;

    void SetUp() override {
        // Every file is written relative to the fixture's root, so the page and its targets sit in
        // folders under one test home.
        f.xdg.write("home/secret.txt", "TOP SECRET of the user\n");
        f.xdg.write("home/Downloads/notes.txt", "SIBLING SECRET\n");
        f.xdg.write("home/pictures/pixel.png", kPicture);
        f.xdg.write("home/Downloads/look/style.css", "body { color: rgb(1, 2, 3); }\n");
        f.xdg.write("home/Downloads/look/script.js", "window.scriptRan = true;\n");
        // A downloaded page that links its picture from a folder beside its own.
        f.xdg.write("home/Downloads/page.html",
                    "<html><head><title>Local page</title>"
                    "<link rel=stylesheet href='look/style.css'><script src='look/script.js'>"
                    "</script></head><body style='margin:0'><img id=picture "
                    "src='../pictures/pixel.png'><button id=b style='position:fixed;left:0;"
                    "top:0;width:100%;height:100%'>open</button></body></html>");
        secret = QUrl::fromLocalFile(f.xdg.root() + "/home/secret.txt").toString();
        sibling = QUrl::fromLocalFile(f.xdg.root() + "/home/Downloads/notes.txt").toString();
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
    }
    QWebEnginePage* page(Form1* window) const {
        return qobject_cast<platform::WebEngineBrowserControl*>(window->WebBrowser1)->page();
    }
    // Runs the attempts in the page and returns what each got, once all have ended.
    QJsonObject attempt(Form1* window) {
        QString script = QString::fromUtf8(kAttempts);
        // replace() returns the string, so both placeholders are filled in one chain before the
        // script runs.
        script.replace("%OTHER%", secret).replace("%SIBLING%", sibling);
        page(window)->runJavaScript(script);
        // Shared and captured by value in the callback, so an answer arriving after attempt()
        // returns still writes into a live object.
        auto results = std::make_shared<QJsonObject>();
        EngineFixture::waitFor([&] {
            // Each poll asks for the results and pauses 200 ms; the count checked is from
            // whichever answer has come back by then.
            page(window)->runJavaScript(
                "JSON.stringify(window.results || {})", [results](const QVariant& v) {
                    *results = QJsonDocument::fromJson(v.toString().toUtf8()).object();
                });
            EngineFixture::waitFor([] { return false; }, 200);
            // Nine entries: six reading attempts plus picture, style and script; the frame and
            // object entries are set only on load or after their 3-second limit.
            return results->size() >= 9;
        });
        return *results;
    }
};

// Its own document and what it links to show (from another folder too) are there; every way of
// reading another local file finds nothing.
TEST_F(LocalPagesE2E, ALocalPageShowsWhatItLinksButReadsNoOtherFile) {
    w->WebBrowser1->Navigate(
        QUrl::fromLocalFile(f.xdg.root() + "/home/Downloads/page.html").toString());
    ASSERT_TRUE(EngineFixture::waitFor(
        [&] { return !w->WebBrowser1->Busy() && w->windowTitle() == "Local page"; }));
    const QJsonObject got = attempt(w);
    // All nine entries must be there before any value is judged.
    ASSERT_GE(got.size(), 9) << QJsonDocument(got).toJson().toStdString();
    // naturalWidth of "1" shows the picture loaded from the other folder; the color comes from the
    // stylesheet and "true" from the script.
    EXPECT_EQ(got["picture"].toString(), "1");
    EXPECT_EQ(got["style"].toString(), "rgb(1, 2, 3)");
    EXPECT_EQ(got["script"].toString(), "true");
    // Fetching its own document is allowed and returns the page source.
    EXPECT_TRUE(got["fetch its own document"].toString().contains("<title>Local page</title>"));
    for (const char* way : {"fetch another folder", "fetch the same folder", "XMLHttpRequest",
                            "a frame it builds", "an object it builds"}) {
        const QString read = got[way].toString();
        // A way may be blocked or return nothing; it only must not return the secret text.
        EXPECT_FALSE(read.contains("SECRET")) << way << ": " << read.toStdString();
    }
}

// A window the local page opens with a click loads the file, out of the page's reach.
TEST_F(LocalPagesE2E, AWindowALocalPageOpensIsOutOfItsReach) {
    for (const char* mode : {"mnunone", "mnunewwsystray", "mnunewnormal", "mnumaximized"}) {
        // Of the four options only mnunewnormal is written True, the others False.
        f.store().WriteOption(mode, qstrcmp(mode, "mnunewnormal") == 0 ? "True" : "False");
    }
    // The button covers the page and opens the secret file in a new window; two seconds later it
    // puts either the window's text after "read: " or "blocked" into its own title.
    f.xdg.write("home/Downloads/opener.html",
                "<html><head><title>Opener</title></head><body style='margin:0'>"
                "<button style='position:fixed;left:0;top:0;width:100%;height:100%' onclick=\""
                "const w = window.open('" +
                    secret.toUtf8() +
                    "'); setTimeout(() => { try { document.title = 'read: ' + "
                    "w.document.body.innerText; } catch (e) { document.title = 'blocked'; } }, "
                    "2000);\">open</button></body></html>");
    w->WebBrowser1->Navigate(
        QUrl::fromLocalFile(f.xdg.root() + "/home/Downloads/opener.html").toString());
    ASSERT_TRUE(EngineFixture::waitFor(
        [&] { return !w->WebBrowser1->Busy() && w->windowTitle() == "Opener"; }));
    // The window is activated so the mouse click reaches the page.
    test::activate(w);
    auto* view = w->WebBrowser1->findChild<QWebEngineView*>();
    QWidget* input = view->focusProxy() ? view->focusProxy() : view;
    // Up to five clicks, stopping once a second main window exists; each waits up to two seconds
    // for it.
    for (int attempt = 0; attempt < 5 && f.app().mainWindows().size() == 1; ++attempt) {
        QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
        EngineFixture::waitFor([&] { return f.app().mainWindows().size() > 1; }, 2000);
    }
    // Exactly one new window, taken as the last in mainWindows().
    ASSERT_EQ(f.app().mainWindows().size(), 2);
    Form1* opened = f.app().mainWindows().last();
    EXPECT_TRUE(EngineFixture::waitFor([&] {
        // The new window does load the secret file itself.
        return opened->WebBrowser1->LocationURL() == secret && !opened->WebBrowser1->Busy();
    })) << opened->WebBrowser1->LocationURL().toStdString();
    // Up to five seconds for the page's timer to change the title.
    ASSERT_TRUE(EngineFixture::waitFor([&] { return w->windowTitle() != "Opener"; }, 5000));
    EXPECT_FALSE(w->windowTitle().contains("SECRET")) << w->windowTitle().toStdString();
}

// A page from the web reaches no local file, as before.
TEST_F(LocalPagesE2E, AWebPageReadsNoLocalFile) {
    // The page has an img with id picture because kAttempts reads its naturalWidth and would throw
    // before recording picture, style and script without it.
    f.server.setPage("/web.html",
                     "<html><head><title>Web</title></head><body><img id=picture></body></html>");
    w->WebBrowser1->Navigate(f.server.url("/web.html"));
    ASSERT_TRUE(EngineFixture::waitFor(
        [&] { return !w->WebBrowser1->Busy() && w->windowTitle() == "Web"; }));
    // The same nine attempts, run in a page served over HTTP.
    const QJsonObject got = attempt(w);
    for (const char* way : {"fetch another folder", "fetch the same folder", "XMLHttpRequest",
                            "a frame it builds", "an object it builds"}) {
        EXPECT_FALSE(got[way].toString().contains("SECRET")) << way;
    }
}

}  // namespace
}  // namespace quillane
