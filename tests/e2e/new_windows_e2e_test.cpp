/*
 * End-to-end tests of how the program answers a page's requests for new windows under each option
 * that setMode writes. A clicked button or target=_blank link opens one pop-up window, or with no
 * mode is handed to the desktop. A request the page makes by itself while loading opens nothing
 * and fetches nothing. SetUp serves the pages and starts the application. ask() then loads a
 * uniquely numbered opening page and fires the trigger. Each test waits with
 * EngineFixture::waitFor, counts mainWindows() and reads the status paragraph. DesktopSpy records
 * any address the engine passes to the desktop without the program.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/main_window.h"
#include "fakes/engine_fixture.h"
#include "platform/webengine/webengine_browser_control.h"
#include "support/page_input.h"

namespace quillane {
namespace {

using test::EngineFixture;

// Whatever the engine would hand to the desktop by itself, behind the program's back.
class DesktopSpy : public QObject {
    Q_OBJECT
  public:
    // Registers this object's open slot, looked up by name, as the QDesktopServices handler of
    // each scheme; the slot must keep that name and its QUrl argument for the lookup to find it.
    explicit DesktopSpy(const QStringList& schemes) : schemes_(schemes) {
        for (const QString& scheme : schemes_) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    // Unsets every scheme it registered so its handlers do not reach later tests; it unsets by
    // scheme, so this also drops a handler another object set for the same scheme afterwards.
    ~DesktopSpy() override {
        for (const QString& scheme : schemes_) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    // Addresses the desktop received directly, in arrival order; the tests expect this to stay
    // empty.
    QStringList opened;

  public slots:
    void open(const QUrl& url) { opened << url.toString(); }

  private:
    QStringList schemes_;
};

// What makes the page ask for a new window.
enum class Trigger { Click, Load, BlankLink };

// Every New Window option; setMode writes all of them so that exactly one is True, or none when
// the name matches no entry.
const char* const kModes[] = {"mnunone", "mnunewwsystray", "mnunewnormal", "mnumaximized"};

class NewWindowsE2E : public ::testing::Test {
  protected:
    EngineFixture f;
    Form1* primary = nullptr;
    // Counter appended to each opening-page address by ask() and the write test, so no navigation
    // repeats an earlier address.
    int loads_ = 0;

    // A failed Start is a fatal failure inside SetUp, so gtest skips the test body.
    void SetUp() override {
        // Links to a new window have no opener unless they ask for one (rel=opener).
        f.server.setPage(
            "/opener.html",
            "<html><head><title>Opener</title></head><body style='margin:0'>"
            "<button id=b style='width:200px;height:50px' "
            "onclick=\"window.open('/pop.html', 'popup', 'width=300,height=200')\">"
            "open</button><br>"
            "<a id=l href='/pop.html' target=_blank rel=opener style='font-size:40px'>link</a>"
            "<p id=status>waiting</p></body></html>");
        // Calls window.open from onload with no user gesture and again from the button, so one
        // page serves both the unprompted request and a click made after it.
        f.server.setPage("/onload.html",
                         "<html><head><title>Opener</title></head>"
                         "<body style='margin:0' onload=\"window.open('/pop.html')\">"
                         "<button id=b style='width:200px;height:50px' "
                         "onclick=\"window.open('/pop.html')\">open</button>"
                         "<p id=status>waiting</p></body></html>");
        // The script writes to the opener's status paragraph only when window.opener is set.
        // 'written by pop-up' therefore shows the new window kept its opener, and 'waiting' shows
        // no pop-up ran.
        f.server.setPage("/pop.html",
                         "<html><head><title>Pop-up</title></head><body>pop"
                         "<script>if (window.opener) opener.document.getElementById('status')"
                         ".textContent = 'written by pop-up';</script></body></html>");
        f.server.setPage("/a.html",
                         "<html><head><title>Page A</title></head><body>A</body></html>");
        ASSERT_TRUE(f.app().Start());
        primary = f.app().primary();
    }

    // setMode("") makes every option False; the tests treat this as no mode, in which clicked
    // requests go to the desktop.
    void setMode(const QString& mode) {
        for (const char* name : kModes) {
            f.store().WriteOption(name, mode == QLatin1String(name) ? "True" : "False");
        }
    }
    static QWebEnginePage* page(Form1* w) { return test::PageOf(w); }
    // Polls until the window is idle and its location name equals title; false if waitFor times
    // out.
    static bool loaded(Form1* w, const QString& title) {
        return EngineFixture::waitFor(
            [&] { return !w->WebBrowser1->Busy() && w->WebBrowser1->LocationName() == title; });
    }
    static QVariant eval(Form1* w, const QString& script) { return test::Eval(w, script); }
    // EXPECT rather than ASSERT, so a lost click is reported while the test goes on to report its
    // other checks.
    static void click(Form1* w, const QString& id) {
        EXPECT_TRUE(test::ClickElement(w, id))
            << "the page never saw the click on " << id.toStdString();
    }
    // Loads the opening page in `from` and makes it ask for a window. Each load has an address
    // of its own, so that the wait cannot mistake the page before it for the new one.
    void ask(Form1* from, Trigger trigger) {
        // Example: the third call with Trigger::Click navigates to /opener.html?3; Trigger::Load
        // uses /onload.html, whose own onload call is the request.
        const QString address =
            f.server.url(trigger == Trigger::Load ? "/onload.html" : "/opener.html") +
            QStringLiteral("?%1").arg(++loads_);
        from->WebBrowser1->Navigate(address);
        // Waits on the exact address rather than the title, since both opening pages share the
        // title Opener.
        ASSERT_TRUE(EngineFixture::waitFor([&] {
            return !from->WebBrowser1->Busy() && from->WebBrowser1->LocationURL() == address;
        }));
        // Load needs no click because onload already called window.open; Click presses button b
        // and BlankLink the rel=opener link l.
        if (trigger != Trigger::Load) {
            click(from, trigger == Trigger::Click ? "b" : "l");
        }
    }
    QString status(Form1* w) {
        return eval(w, "document.getElementById('status').textContent").toString();
    }
};

// For each window mode, a clicked button and a _blank link each open one second window in the
// expected state, showing /pop.html and reaching its opener. An onload request then opens no
// window and never fetches /pop.html.
TEST_F(NewWindowsE2E, EachModeAnswersTheUsersRequestsAndNoneOfThePagesOwn) {
    const struct {
        Trigger trigger;
        const char* name;
    } triggers[] = {{Trigger::Click, "click"}, {Trigger::BlankLink, "link"}};
    const struct {
        const char* mode;
        Qt::WindowStates state;
    } windowModes[] = {{"mnunewwsystray", Qt::WindowMinimized},
                       {"mnunewnormal", Qt::WindowNoState},
                       {"mnumaximized", Qt::WindowMaximized}};
    for (const auto& m : windowModes) {
        setMode(m.mode);
        for (const auto& t : triggers) {
            SCOPED_TRACE(std::string(t.name) + " " + m.mode);
            ask(primary, t.trigger);
            // ASSERT stops the loop rather than reading or closing a window that never appeared.
            ASSERT_TRUE(EngineFixture::waitFor([&] { return f.app().mainWindows().size() == 2; }));
            Form1* w = f.app().mainWindows().last();
            EXPECT_TRUE(loaded(w, "Pop-up"));
            EXPECT_EQ(w->WebBrowser1->LocationURL(), f.server.url("/pop.html"));
            // Masks every flag but minimized and maximized, so an active or fullscreen bit does
            // not spoil the comparison; mnunewnormal expects neither.
            EXPECT_EQ(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), m.state);
            EXPECT_TRUE(EngineFixture::waitFor([&] {
                return status(primary) == "written by pop-up";
            })) << "the pop-up reaches its opener";
            w->close();
            // Waits until the pop-up is gone so the next iteration's count of two can only mean a
            // new window.
            ASSERT_TRUE(EngineFixture::waitFor([&] { return f.app().mainWindows().size() == 1; }));
        }
        // The page's own request, with no click: nothing opens and nothing is fetched.
        SCOPED_TRACE(std::string("load ") + m.mode);
        // Cleared so that only a fetch caused by this load's request can fail the check below.
        f.server.requests.clear();
        ask(primary, Trigger::Load);
        // A predicate that never holds makes waitFor simply wait out 1500 ms, the time the page is
        // given to do what it must not.
        EngineFixture::waitFor([] { return false; }, 1500);
        EXPECT_EQ(f.app().mainWindows().size(), 1);
        EXPECT_FALSE(f.server.requests.contains("/pop.html"));
        EXPECT_EQ(status(primary), "waiting");
    }
}

// With mnunone no trigger opens a window, fetches the pop-up or reaches the desktop. With no mode,
// each clicked request is handed to the desktop exactly once, and the load's request never is.
TEST_F(NewWindowsE2E, NoneOpensNothingAndNoModeGoesToTheDesktopOnlyOnTheUsersClick) {
    for (Trigger trigger : {Trigger::Click, Trigger::Load, Trigger::BlankLink}) {
        setMode("mnunone");
        f.server.requests.clear();
        ask(primary, trigger);
        // A click that asks for a window after the request: once it has been answered, the one
        // before it has been too.
        click(primary, "b");
        // Waits up to 1500 ms for a fetch that must not happen; it returns early only if the check
        // below is going to fail.
        EngineFixture::waitFor([&] { return f.server.requests.contains("/pop.html"); }, 1500);
        EXPECT_EQ(f.app().mainWindows().size(), 1);
        EXPECT_FALSE(f.server.requests.contains("/pop.html"));
        EXPECT_TRUE(f.desktop().opened.isEmpty());
        EXPECT_EQ(status(primary), "waiting");

        setMode("");
        ask(primary, trigger);
        if (trigger == Trigger::Load) {
            // Nobody asked for the window of the load: only the click's goes out.
            click(primary, "b");
        }
        ASSERT_TRUE(EngineFixture::waitFor([&] { return !f.desktop().opened.isEmpty(); }));
        // Exactly one address; for Load, the onload request must add nothing beside the click's.
        EXPECT_EQ(f.desktop().opened, QStringList{f.server.url("/pop.html")});
        EXPECT_EQ(f.app().mainWindows().size(), 1);
        // Emptied so the next trigger's check starts from nothing.
        f.desktop().opened.clear();
    }
}

// The page calls window.open 40 times at load and 5 times per click. Only the first of each
// click's five, click0, may go to the desktop, and nothing for the load.
TEST_F(NewWindowsE2E, WithNoModeAPageSendsOneWindowOutForEachClickAndNoneOnItsOwn) {
    f.server.setPage("/many.html",
                     "<html><head><title>Many</title></head><body style='margin:0' onload=\""
                     "for (let i = 0; i < 40; ++i) window.open('/pop.html?load' + i);\">"
                     "<button id=b style='width:200px;height:50px' onclick=\""
                     "for (let i = 0; i < 5; ++i) window.open('/pop.html?click' + i);\">"
                     "many</button><p id=status>waiting</p></body></html>");
    setMode("");
    primary->WebBrowser1->Navigate(f.server.url("/many.html"));
    ASSERT_TRUE(loaded(primary, "Many"));
    click(primary, "b");
    ASSERT_TRUE(EngineFixture::waitFor([&] { return !f.desktop().opened.isEmpty(); }));
    click(primary, "b");
    ASSERT_TRUE(EngineFixture::waitFor([&] { return f.desktop().opened.size() >= 2; }));
    // A third click, so that every request of the second one has been answered.
    click(primary, "b");
    ASSERT_TRUE(EngineFixture::waitFor([&] { return f.desktop().opened.size() >= 3; }));
    // Three identical entries: any request from onload or from click1 to click4 would show up as a
    // different address or a fourth entry.
    EXPECT_EQ(f.desktop().opened, QStringList(3, f.server.url("/pop.html?click0")));
    EXPECT_EQ(f.app().mainWindows().size(), 1);
}

// The pop-up follows the mode set when it is requested. The secondary window is spawned under
// mnunewnormal, mnumaximized is set afterwards, and the pop-up must come up maximized.
TEST_F(NewWindowsE2E, APopUpOfASecondaryWindowFollowsTheSameMode) {
    setMode("mnunewnormal");
    primary->mnuspawn->trigger();
    // Checked without waiting, so mnuspawn must add its window before trigger() returns.
    ASSERT_EQ(f.app().mainWindows().size(), 2);
    Form1* secondary = f.app().mainWindows().last();
    setMode("mnumaximized");
    ask(secondary, Trigger::Click);
    ASSERT_TRUE(EngineFixture::waitFor([&] { return f.app().mainWindows().size() == 3; }));
    Form1* popUp = f.app().mainWindows().last();
    EXPECT_TRUE(loaded(popUp, "Pop-up"));
    EXPECT_TRUE(popUp->isMaximized());
    EXPECT_TRUE(EngineFixture::waitFor([&] { return status(secondary) == "written by pop-up"; }));
}

TEST_F(NewWindowsE2E, APopUpWindowThatStartsOnTheHomePageShowsThePopUp) {
    // With a dialing option the new window starts loading home before it is handed the page.
    f.store().WriteOption("check15value", "1");
    // The new window starts on this start page; the pop-up must still end on /pop.html, not on
    // Page A.
    f.store().WriteRegistryString(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main",
                                  "Start Page", f.server.url("/a.html"));
    setMode("mnunewnormal");
    ask(primary, Trigger::Click);
    ASSERT_TRUE(EngineFixture::waitFor([&] { return f.app().mainWindows().size() == 2; }));
    Form1* popUp = f.app().mainWindows().last();
    EXPECT_TRUE(loaded(popUp, "Pop-up"));
    EXPECT_EQ(popUp->WebBrowser1->LocationURL(), f.server.url("/pop.html"));
    EXPECT_TRUE(EngineFixture::waitFor([&] { return status(primary) == "written by pop-up"; }));
}

// mnuspawn opens the Start Page and mnusearch the Search Page, each in a new maximized window.
// Both are counted with no wait, in trigger order, so at(1) is the spawned window and at(2) the
// search window.
TEST_F(NewWindowsE2E, SpawnAndSearchOpenTheHomeAndSearchPages) {
    f.server.setPage("/search.html",
                     "<html><head><title>Search</title></head><body>S</body></html>");
    const QString main = "Software\\Microsoft\\Internet Explorer\\Main";
    f.store().WriteRegistryString(HKEY_CURRENT_USER, main, "Start Page", f.server.url("/a.html"));
    f.store().WriteRegistryString(HKEY_CURRENT_USER, main, "Search Page",
                                  f.server.url("/search.html"));
    primary->mnuspawn->trigger();
    primary->mnusearch->trigger();
    ASSERT_EQ(f.app().mainWindows().size(), 3);
    Form1* spawned = f.app().mainWindows().at(1);
    Form1* search = f.app().mainWindows().at(2);
    EXPECT_TRUE(loaded(spawned, "Page A"));
    EXPECT_TRUE(loaded(search, "Search"));
    EXPECT_TRUE(spawned->isMaximized());
    EXPECT_TRUE(search->isMaximized());
    // The caption follows the loaded page's title.
    EXPECT_EQ(search->windowTitle(), "Search");
}

// window.close() from the pop-up removes its window. The same call in the primary window must
// leave it listed alone and visible after 500 ms.
TEST_F(NewWindowsE2E, APopUpMayCloseItselfButNotThePrimaryWindow) {
    setMode("mnunewnormal");
    ask(primary, Trigger::Click);
    ASSERT_TRUE(EngineFixture::waitFor([&] { return f.app().mainWindows().size() == 2; }));
    Form1* popUp = f.app().mainWindows().last();
    ASSERT_TRUE(loaded(popUp, "Pop-up"));
    eval(popUp, "window.close()");
    EXPECT_TRUE(EngineFixture::waitFor([&] { return f.app().mainWindows().size() == 1; }));

    eval(primary, "window.close()");
    EngineFixture::waitFor([] { return false; }, 500);
    EXPECT_EQ(f.app().mainWindows(), QList<Form1*>{primary});
    EXPECT_TRUE(primary->isVisible());
}

// A storm of requests: thirty windows at load, five at each click, and pop-ups that open
// copies of themselves. Whatever the mode, the page gets one window for each click and none of
// its own, and so does each pop-up.
TEST_F(NewWindowsE2E, APageGetsOneWindowForEachClickAndNoneByItself) {
    // Each of the thirty onload requests names its own target window, and every copy.html would
    // open three more. None of these may be fetched, which the request count below checks.
    f.server.setPage("/storm.html",
                     "<html><head><title>Storm</title></head><body style='margin:0' onload=\""
                     "for (let i = 0; i < 30; ++i) window.open('/copy.html?' + i, 'w' + i);\">"
                     "<button id=b style='width:200px;height:50px' onclick=\""
                     "for (let i = 0; i < 5; ++i) window.open('/copy.html?click' + i);\">"
                     "open</button><p id=status>waiting</p></body></html>");
    f.server.setPage("/copy.html",
                     "<html><head><title>Copy</title></head><body onload=\""
                     "for (let i = 0; i < 3; ++i) window.open(location.href + i, 'x' + i);\">"
                     "copy</body></html>");
    for (const char* mode : {"mnunewwsystray", "mnunewnormal", "mnumaximized"}) {
        SCOPED_TRACE(mode);
        setMode(mode);
        f.server.requests.clear();
        primary->WebBrowser1->Navigate(f.server.url("/storm.html"));
        ASSERT_TRUE(loaded(primary, "Storm"));
        // Gives the thirty onload requests 1.5 s to open windows that must not appear.
        EngineFixture::waitFor([] { return false; }, 1500);
        EXPECT_EQ(f.app().mainWindows().size(), 1);
        // Example: after click 1 two windows must exist, after click 2 three, each new one showing
        // copy.html?click0.
        for (int clicks = 1; clicks <= 2; ++clicks) {
            click(primary, "b");
            ASSERT_TRUE(
                EngineFixture::waitFor([&] { return f.app().mainWindows().size() == 1 + clicks; }));
            EXPECT_TRUE(loaded(f.app().mainWindows().last(), "Copy"));
        }
        EngineFixture::waitFor([] { return false; }, 2000);
        EXPECT_EQ(f.app().mainWindows().size(), 3);
        // filter matches by substring. Two requests in all means only click0 was fetched, once per
        // click, with no onload copy and no copy's own copies; the full log is printed on failure.
        EXPECT_EQ(f.server.requests.filter("/copy.html").size(), 2)
            << f.server.requests.join(' ').toStdString();
        // mid(1) skips the primary window, which stays open for the next mode.
        for (Form1* w : f.app().mainWindows().mid(1)) {
            w->close();
        }
        ASSERT_TRUE(EngineFixture::waitFor([&] { return f.app().mainWindows().size() == 1; }));
    }
    // The browser process must still be running after all three storms.
    EXPECT_FALSE(f.app().processEnded());
}

// Script that writes into the window it just opened, opens a script address in one, or a frame
// that opens one and writes into it: the browser survives and the pop-up keeps its opener.
TEST_F(NewWindowsE2E, APopUpThatItsOpenerWritesIntoSurvivesAndKeepsItsOpener) {
    // Three ways to get a written pop-up. b opens an empty address and writes into it; j opens a
    // javascript: address that writes. The frame's button opens one from inside the iframe and
    // stores it in the parent's w, so page script reaches each pop-up through w.
    f.server.setPage(
        "/write.html",
        "<html><head><title>Writer</title></head><body style='margin:0'>"
        "<button id=b style='width:200px;height:40px;display:block' onclick=\""
        "w = window.open(''); w.document.write('<title>x</title>written');\">write</button>"
        "<button id=j style='width:200px;height:40px;display:block' onclick=\""
        "w = window.open('javascript:document.write(\\'<title>x</title>written\\')');\">js</button>"
        "<iframe id=f style='width:200px;height:40px;display:block;border:0' srcdoc=\""
        "<body style='margin:0'><button style='width:100vw;height:100vh' onclick=&quot;"
        "parent.w = window.open(''); parent.w.document.write('<title>x</title>written');"
        "&quot;>frame</button></body>\"></iframe><p id=status>waiting</p></body></html>");
    const struct {
        const char* button;
        bool openerIsPage;  // false: the frame opened it
    } ways[] = {{"b", true}, {"j", true}, {"f", false}};
    for (const char* mode : {"mnunewwsystray", "mnunewnormal", "mnumaximized"}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(mode) + " " + way.button);
            setMode(mode);
            // A fresh counter value so the wait below cannot match the previous iteration's load
            // of the same page.
            const QString address =
                f.server.url("/write.html") + QStringLiteral("?%1").arg(++loads_);
            primary->WebBrowser1->Navigate(address);
            ASSERT_TRUE(EngineFixture::waitFor([&] {
                return !primary->WebBrowser1->Busy() &&
                       primary->WebBrowser1->LocationURL() == address;
            }));
            click(primary, way.button);
            ASSERT_TRUE(EngineFixture::waitFor([&] { return f.app().mainWindows().size() == 2; }));
            Form1* w = f.app().mainWindows().last();
            EXPECT_TRUE(EngineFixture::waitFor([&] {
                // Polls title and body together; on failure the message shows the title the window
                // ended with.
                return eval(w, "document.title + '|' + document.body.textContent").toString() ==
                       "x|written";
            })) << eval(w, "document.title").toString().toStdString();
            EXPECT_TRUE(w->isVisible());
            // Its load ends as any page's does.
            EXPECT_TRUE(EngineFixture::waitFor([&] { return !w->WebBrowser1->Busy(); }));
            // A full progress bar shows the written window's load finished as a fetched page's
            // does.
            EXPECT_EQ(w->ProgressBar1->value(), w->ProgressBar1->maximum());
            EXPECT_TRUE(EngineFixture::waitFor(
                [&] { return primary->Label2->text() != "Processing Link..."; }, 2000))
                << "the date display follows the load";
            EXPECT_EQ(w->windowTitle(), "x") << "the caption is the written page's title";
            EXPECT_TRUE(eval(w, "window.opener !== null").toBool());
            // The opener still reaches into its pop-up, and the pop-up into its opener.
            eval(primary, "w.document.body.textContent = 'again'");
            EXPECT_TRUE(EngineFixture::waitFor(
                [&] { return eval(w, "document.body.textContent").toString() == "again"; }));
            // When the frame opened the pop-up, opener is the iframe's window, so the status
            // paragraph is reached through its parent.
            const QString reachOpener =
                way.openerIsPage ? "opener.document.getElementById('status').textContent = 'x'"
                                 : "opener.parent.document.getElementById('status')"
                                   ".textContent = 'x'";
            eval(w, reachOpener);
            EXPECT_EQ(status(primary), "x");
            // Painting goes on in both windows.
            eval(w, "document.body.innerHTML = '<h1>more</h1>'");
            EXPECT_TRUE(loaded(primary, "Writer"));
            w->close();
            ASSERT_TRUE(EngineFixture::waitFor([&] { return f.app().mainWindows().size() == 1; }));
        }
    }
}

// With no mode, a mailto link and a clicked window.open of another scheme are each put to the user
// as a Yes/No question and handed to the desktop only on Yes. The onload redirect to mailto is
// dropped with no question, and the spy shows the engine handed nothing over itself.
TEST_F(NewWindowsE2E, AnotherProgramsAddressIsOfferedToTheUserFirst) {
    // Catches both schemes at the desktop level for as long as the test runs.
    DesktopSpy engine({"mailto", "quillane-test-app"});
    f.server.setPage("/mail.html",
                     "<html><head><title>Mail</title></head><body style='margin:0' onload=\""
                     "location.href = 'mailto:nobody@example.test'\">"
                     "<a id=m href='mailto:someone@example.test' style='font-size:40px'>mail</a>"
                     "<br><button id=w style='width:200px;height:50px' onclick=\""
                     "window.open('quillane-test-app:open?x=1')\">app</button></body></html>");
    setMode("");
    primary->WebBrowser1->Navigate(f.server.url("/mail.html"));
    ASSERT_TRUE(loaded(primary, "Mail"));

    // A link: the user is asked; "No" opens nothing.
    f.desktop().answers = {platform::MsgResult::No};
    click(primary, "m");
    ASSERT_TRUE(EngineFixture::waitFor([&] { return !f.desktop().messages.isEmpty(); }));
    EXPECT_TRUE(f.desktop().messages.last().text.contains("mailto:someone@example.test"));
    EXPECT_EQ(f.desktop().messages.last().buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(f.desktop().opened.isEmpty());

    // "Yes" hands it to the desktop.
    f.desktop().answers = {platform::MsgResult::Yes};
    click(primary, "m");
    ASSERT_TRUE(EngineFixture::waitFor([&] { return f.desktop().opened.size() == 1; }));
    EXPECT_EQ(f.desktop().opened, QStringList{"mailto:someone@example.test"});

    // A window of another program's address, asked for with a click.
    f.desktop().answers = {platform::MsgResult::Yes};
    click(primary, "w");
    ASSERT_TRUE(EngineFixture::waitFor([&] { return f.desktop().opened.size() == 2; }));
    EXPECT_EQ(f.desktop().opened.last(), "quillane-test-app:open?x=1");

    // The load's own attempt asked nothing; the engine handed nothing over by itself.
    EXPECT_EQ(f.desktop().messages.size(), 3);
    EXPECT_TRUE(engine.opened.isEmpty()) << engine.opened.join(' ').toStdString();
    EXPECT_EQ(f.app().mainWindows().size(), 1);
}

// In each window mode, a clicked window.open of mailto is asked about and declined, and one of the
// app scheme is accepted and handed over. Neither may leave a new window behind.
TEST_F(NewWindowsE2E, APopUpOfAnotherProgramsAddressIsAskedAndLeavesNoWindow) {
    DesktopSpy engine({"mailto", "quillane-test-app"});
    f.server.setPage("/apps.html",
                     "<html><head><title>Apps</title></head><body style='margin:0'>"
                     "<button id=m style='width:200px;height:50px;display:block' onclick=\""
                     "window.open('mailto:someone@example.test')\">mail</button>"
                     "<button id=a style='width:200px;height:50px;display:block' onclick=\""
                     "window.open('quillane-test-app:open?x=1', '_blank')\">app</button>"
                     "</body></html>");
    for (const char* mode : {"mnunewwsystray", "mnunewnormal", "mnumaximized"}) {
        SCOPED_TRACE(mode);
        setMode(mode);
        // The mode name makes each iteration's address different from the last.
        const QString address = f.server.url("/apps.html?") + mode;
        primary->WebBrowser1->Navigate(address);
        ASSERT_TRUE(EngineFixture::waitFor([&] {
            return !primary->WebBrowser1->Busy() && primary->WebBrowser1->LocationURL() == address;
        }));
        f.desktop().messages.clear();
        f.desktop().opened.clear();
        // The mailto question is declined and the app question accepted, in that order.
        f.desktop().answers = {platform::MsgResult::No, platform::MsgResult::Yes};
        click(primary, "m");
        ASSERT_TRUE(EngineFixture::waitFor([&] { return f.desktop().messages.size() == 1; }));
        EXPECT_TRUE(f.desktop().messages[0].text.contains("mailto:someone@example.test"));
        EXPECT_EQ(f.desktop().messages[0].buttons, platform::MsgButtons::YesNo);
        click(primary, "a");
        ASSERT_TRUE(EngineFixture::waitFor([&] { return f.desktop().opened.size() == 1; }));
        EXPECT_EQ(f.desktop().opened, QStringList{"quillane-test-app:open?x=1"});
        // Gives a stray empty window 500 ms to appear before the count.
        EngineFixture::waitFor([] { return false; }, 500);
        EXPECT_EQ(f.app().mainWindows().size(), 1) << "no empty window is left behind";
    }
    EXPECT_TRUE(engine.opened.isEmpty()) << engine.opened.join(' ').toStdString();
}

}  // namespace
}  // namespace quillane

#include "new_windows_e2e_test.moc"
