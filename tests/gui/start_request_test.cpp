#include <gtest/gtest.h>

#include "app/application.h"
#include "app/main_window.h"
#include "fakes/app_fixture.h"

namespace quillane {
namespace {

using platform::StartRequest;

// A start with addresses: the first in the primary main window, in place of the home page the
// dialing options load; each further one in a window as Spawn makes it.
TEST(StartRequestGui, AStartOpensItsAddresses) {
    for (const char* dialing : {"", "check15value", "check14value"}) {
        SCOPED_TRACE(dialing);
        test::AppFixture f;
        if (*dialing) {
            f.store().WriteOption(dialing, "1");
        }
        ASSERT_TRUE(f.app().Start(StartRequest{{"http://a.test/", "https://b.test/"}, false}));
        ASSERT_EQ(f.app().mainWindows().size(), 2);
        Form1* primary = f.app().primary();
        EXPECT_EQ(f.browserOf(primary)->calls, QStringList{"Navigate http://a.test/"});
        Form1* second = f.app().mainWindows().last();
        EXPECT_TRUE(second->isVisible());
        EXPECT_TRUE(second->isMaximized());
        EXPECT_EQ(f.browserOf(second)->calls.value(f.browserOf(second)->calls.size() - 1),
                  "Navigate https://b.test/");
        EXPECT_FALSE(second->mnunewnormal->isEnabled()) << "not set up as Spawn sets it up";
    }
    // Without addresses the start-up is what it was: the home page with a dialing option.
    test::AppFixture f;
    f.store().WriteOption("check15value", "1");
    ASSERT_TRUE(f.app().Start());
    EXPECT_EQ(f.browserOf(f.app().primary())->calls, QStringList{"GoHome"});
}

// A second start hands the running copy its request and shows nothing itself.
TEST(StartRequestGui, ASecondStartHandsOverItsRequest) {
    test::AppFixture f;
    f.desktop().anotherCopyRuns = true;
    const StartRequest request{{"http://a.test/"}, true};
    EXPECT_FALSE(f.app().Start(request));
    EXPECT_TRUE(f.app().mainWindows().isEmpty());
    EXPECT_EQ(f.desktop().activationRequests, QList<StartRequest>{request});
}

// The running copy: the pages open in new windows and the user's own pages stay; the window of
// the last one is the active one. A plain second start brings the primary window back.
TEST(StartRequestGui, TheRunningCopyOpensEachAddressInANewWindow) {
    test::AppFixture f;
    ASSERT_TRUE(f.app().Start());
    Form1* primary = f.app().primary();
    ASSERT_TRUE(f.desktop().activationHandler);
    f.desktop().activationHandler(StartRequest{{"http://a.test/", "http://b.test/"}, false});
    ASSERT_EQ(f.app().mainWindows().size(), 3);
    EXPECT_TRUE(f.browserOf(primary)->calls.isEmpty());
    EXPECT_EQ(f.browserOf(f.app().mainWindows()[1])->calls.last(), "Navigate http://a.test/");
    EXPECT_EQ(f.browserOf(f.app().mainWindows()[2])->calls.last(), "Navigate http://b.test/");

    f.desktop().activationHandler(StartRequest{{}, true});  // New Window: the home page
    ASSERT_EQ(f.app().mainWindows().size(), 4);
    EXPECT_EQ(f.browserOf(f.app().mainWindows()[3])->calls.last(), "GoHome");

    primary->showMinimized();
    f.desktop().activationHandler(StartRequest{});
    EXPECT_EQ(f.app().mainWindows().size(), 4);
    EXPECT_FALSE(primary->isMinimized());
}

}  // namespace
}  // namespace quillane
