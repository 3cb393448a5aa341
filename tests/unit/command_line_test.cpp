#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "app/command_line.h"
#include "platform/instance/start_request.h"
#include "support/qt_printers.h"

namespace quillane {
namespace {

using Action = CommandLine::Action;

class CommandLineTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString fileUrl(const QString& name) {
        return QString::fromLatin1(QUrl::fromLocalFile(dir.filePath(name)).toEncoded());
    }
};

// Each word as a user or another program gives it: what opens, in order, and what does not.
TEST_F(CommandLineTest, WordsOpenAsPagesOnly) {
    write("page.html", "<p>hi</p>");
    write("with space.html", "<p>hi</p>");
    write("fav.url", "[InternetShortcut]\r\nURL=http://127.0.0.1:8080/fav\r\n");
    write("LOUD.URL", "[InternetShortcut]\r\nURL=http://127.0.0.1/loud\r\n");
    // Read as My Sites reads it: quotes go, other sections and keys are left alone, and a bare
    // host name is taken as the address bar takes it.
    write("quoted.url", "[DEFAULT]\r\nBASEURL=x\r\n[InternetShortcut]\r\nURL=\"127.0.0.1/q\"\r\n");
    write("script.url", "[InternetShortcut]\r\nURL=javascript:alert(1)\r\n");
    write("empty.url", "[InternetShortcut]\r\nIconIndex=0\r\n");
    struct Case {
        const char* name;
        QStringList words;
        QStringList opened;
        int refused;
    };
    const Case cases[] = {
        {"nothing", {}, {}, 0},
        {"http", {"http://127.0.0.1:8080/a b?q=1#f"}, {"http://127.0.0.1:8080/a%20b?q=1#f"}, 0},
        {"https", {"https://example.test/"}, {"https://example.test/"}, 0},
        {"bare host", {"example.test/x"}, {"http://example.test/x"}, 0},
        {"relative file", {"page.html"}, {fileUrl("page.html")}, 0},
        {"absolute file", {dir.filePath("with space.html")}, {fileUrl("with space.html")}, 0},
        {"file address", {fileUrl("page.html")}, {fileUrl("page.html")}, 0},
        {"shortcut", {"fav.url"}, {"http://127.0.0.1:8080/fav"}, 0},
        {"shortcut as file address", {fileUrl("fav.url")}, {"http://127.0.0.1:8080/fav"}, 0},
        {"upper-case extension", {"LOUD.URL"}, {"http://127.0.0.1/loud"}, 0},
        {"quoted shortcut", {"quoted.url"}, {"http://127.0.0.1/q"}, 0},
        {"script in a shortcut", {"script.url"}, {}, 1},
        {"shortcut without address", {"empty.url"}, {}, 1},
        {"javascript", {"javascript:alert(1)"}, {}, 1},
        {"data", {"data:text/html,<script>alert(1)</script>"}, {}, 1},
        {"other program", {"mailto:someone@example.test"}, {}, 1},
        {"no host", {"http://"}, {}, 1},
        {"empty word", {"", "  "}, {}, 2},
        {"order kept, bad ones left out",
         {"http://a.test/", "javascript:x", "page.html", "https://b.test/"},
         {"http://a.test/", fileUrl("page.html"), "https://b.test/"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = ParseCommandLine(c.words, dir.path());
        EXPECT_EQ(line.action, Action::Start);
        EXPECT_EQ(line.request.addresses, c.opened);
        EXPECT_EQ(line.refused.size(), c.refused) << line.refused.join('\n').toStdString();
        EXPECT_FALSE(line.request.newWindow);
    }
}

// Options: ours are taken, anything else (the toolkit's, the engine's) ends the start with a
// usage, and after "--" every word is an address however it looks.
TEST_F(CommandLineTest, OptionsAreOursOnly) {
    struct Case {
        QStringList words;
        Action action;
    };
    const Case cases[] = {
        {{"--help"}, Action::Help},
        {{"-h", "http://a.test/"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"--version", "--help"}, Action::Help},
        {{"--new-window"}, Action::Start},
        {{"--help", "--bogus"}, Action::Usage},
        {{"--no-sandbox", "http://a.test/"}, Action::Usage},
        {{"--renderer-cmd-prefix=sh -c id"}, Action::Usage},
        {{"-platform", "offscreen"}, Action::Usage},
        {{"-stylesheet=/tmp/x.qss"}, Action::Usage},
        {{"-"}, Action::Usage},
        {{"--", "--help"}, Action::Start},
        {{"--", "--no-sandbox", "-platform"}, Action::Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        const CommandLine line = ParseCommandLine(c.words, dir.path());
        EXPECT_EQ(line.action, c.action);
        if (c.action == Action::Usage) {
            EXPECT_FALSE(line.usageError.isEmpty());
        }
        // Whatever an option-like word after "--" became, it is a web page, not an option.
        for (const QString& address : line.request.addresses) {
            EXPECT_TRUE(address.startsWith("http://")) << address.toStdString();
        }
    }
    EXPECT_TRUE(ParseCommandLine({"--new-window"}, dir.path()).request.newWindow);
    EXPECT_TRUE(VersionText().startsWith("Quillane 2.0"));
    EXPECT_TRUE(HelpText().contains("--new-window"));
}

// The message a second start sends: what one start encodes the running copy decodes, and a
// message from another process that holds anything else opens nothing but pages.
TEST(StartRequest, TheRunningCopyTakesPagesOnly) {
    const platform::StartRequest request{
        {"http://127.0.0.1:8080/a%20b", "https://xn--caf-dma.test/", "file:///tmp/p%0A.html"},
        true};
    EXPECT_EQ(platform::DecodeStartRequest(platform::EncodeStartRequest(request)), request);
    EXPECT_EQ(platform::DecodeStartRequest(platform::EncodeStartRequest({})),
              platform::StartRequest{});

    // An address that would break a line cannot make a second one.
    const QByteArray injected = platform::EncodeStartRequest(
        {{QString::fromLatin1(QUrl("http://a.test/\nopen javascript:alert(1)").toEncoded())},
         false});
    const auto taken = platform::DecodeStartRequest(injected);
    ASSERT_TRUE(taken) << injected.toStdString();
    EXPECT_LE(taken->addresses.size(), 1);
    for (const QString& address : taken->addresses) {
        EXPECT_TRUE(address.startsWith("http://a.test/")) << address.toStdString();
    }

    const auto decoded = platform::DecodeStartRequest(
        "quillane-start 1\nopen javascript:alert(1)\nopen data:text/html,x\nopen http://\n"
        "open file://host/share\nopen about:blank\nlater-feature 7\nopen http://ok.test/\n\n");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->addresses, QStringList{"http://ok.test/"});
    EXPECT_FALSE(decoded->newWindow);

    // Not a whole message: nothing at all.
    EXPECT_FALSE(platform::DecodeStartRequest("quillane-start 1\nopen http://ok.test/\n"));
    EXPECT_FALSE(platform::DecodeStartRequest("GET / HTTP/1.0\n\n"));
    EXPECT_FALSE(platform::DecodeStartRequest("quillane-start 1\nopen http://a.test/" +
                                              QByteArray(platform::kMaxStartRequestBytes, 'a') +
                                              "\n\n"));
}

}  // namespace
}  // namespace quillane
