#include <gtest/gtest.h>

#include "support/page_server.h"
#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// A site that asks for a user name and password: the login box comes up over the window with the
// keyboard in its user name, and what the user types there opens the site.
TEST(LoginDesktop, ASiteThatAsksForAPasswordOpensWithWhatTheUserTypes) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    test::PageServer server;
    server.setPage("/private", "<html><head><title>Private</title></head><body>in</body></html>");
    server.requireLogin("/private", "ann:open sesame", "Ann's files");
    x.store().WriteOption("check16value", "1");
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    const QString window = x.mainWindow();
    ASSERT_TRUE(x.activate(window));
    x.key("ctrl+l");
    x.type(server.url("/private"));
    x.key("Delete");
    x.key("Return");

    const QString login = x.waitForWindow("^Log In$");
    ASSERT_FALSE(login.isEmpty()) << x.programLog().toStdString();
    ASSERT_TRUE(XSession::waitUntil([&] { return x.activeWindow() == login; }));
    x.type("ann");
    x.key("Tab");
    x.type("open sesame");
    x.key("Return");
    EXPECT_TRUE(XSession::waitUntil([&] { return x.windowName(window) == "Private"; }))
        << x.windowName(window).toStdString();
    // The password is nowhere in what the program wrote.
    EXPECT_FALSE(x.programLog().contains("sesame"));
}

}  // namespace
}  // namespace quillane
