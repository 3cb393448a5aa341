#include <gtest/gtest.h>

#include <QUrl>

#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// A page saved on disk and opened from the command line, as a file manager opens it: it shows
// its picture from the folder beside its own, and its script reads none of the user's other
// files. The page writes what it found into its title.
TEST(LocalPagesDesktop, APageOpenedFromAFileShowsItsPicturesButReadsNoOtherFile) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    x.xdg().write("home/.bashrc", "alias secret='TOP SECRET'\n");
    x.xdg().write("home/pictures/pixel.png",
                  QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4"
                                         "2mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="));
    const QString bashrc = QUrl::fromLocalFile(x.xdg().root() + "/home/.bashrc").toString();
    x.xdg().write("home/Downloads/page.html",
                  "<html><head><title>Loading</title></head><body>"
                  "<img id=p src='../pictures/pixel.png'><script>"
                  "window.onload = async () => {"
                  "  let read = 'nothing';"
                  "  try { read = await (await fetch('" +
                      bashrc.toUtf8() +
                      "')).text(); } catch (e) {}"
                      "  document.title = 'picture ' + document.getElementById('p').naturalWidth"
                      "    + ', read ' + (read.includes('SECRET') ? 'the secret' : 'nothing');"
                      "};</script></body></html>");
    ASSERT_TRUE(x.startProgram("^picture ", true, {x.xdg().root() + "/home/Downloads/page.html"}))
        << x.programLog().toStdString();
    EXPECT_EQ(x.windowName(x.mainWindow()), "picture 1, read nothing");
}

}  // namespace
}  // namespace quillane
