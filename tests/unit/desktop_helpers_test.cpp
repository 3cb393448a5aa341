#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "fakes/fake_desktop.h"
#include "platform/desktop.h"
#include "platform/linux/linux_desktop.h"
#include "platform/twips.h"
#include "settings/date_text.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

// 34 characters are kept as given; 35 or more are replaced by exactly 35 blanks, not cut short.
TEST(UserName, ANameThatDoesNotFitTheBufferBecomes35Blanks) {
    EXPECT_EQ(platform::fitUserName("user1"), "user1");
    EXPECT_EQ(platform::fitUserName(QString(34, 'a')), QString(34, 'a'));
    EXPECT_EQ(platform::fitUserName(QString(35, 'a')), QString(35, ' '));
    EXPECT_EQ(platform::fitUserName(QString(80, 'a')), QString(35, ' '));
}

// Quotes group words and a backslash escapes a quote; "" gives an empty word. Shell syntax such as
// $( ), ; | and backticks is split as plain text.
TEST(CommandLine, SplitsIntoWordsWithoutAShell) {
    const std::pair<QString, QStringList> cases[] = {
        {"notepad.exe", {"notepad.exe"}},
        {"  /usr/bin/prog  a   b ", {"/usr/bin/prog", "a", "b"}},
        {"\"/opt/My Apps/prog\" --x \"two words\"", {"/opt/My Apps/prog", "--x", "two words"}},
        {"prog $(rm -rf ~) ; echo `id` | cat",
         {"prog", "$(rm", "-rf", "~)", ";", "echo", "`id`", "|", "cat"}},
        {"prog \"say \\\"hi\\\"\" \"\"", {"prog", "say \"hi\"", ""}},
        {"", {}},
    };
    for (const auto& [line, words] : cases) {
        EXPECT_EQ(platform::splitCommandLine(line), words) << line.toStdString();
    }
}

TEST(DateText, IsTheFullWeekdayAndTheShortDate) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(DateText(QDate(2003, 11, 13), us),
              "Thursday " + us.toString(QDate(2003, 11, 13), QLocale::ShortFormat));
    // Eleven, slash, thirteen is the US short form; the German case below shows the weekday name
    // follows the locale too.
    EXPECT_TRUE(DateText(QDate(2003, 11, 13), us).startsWith("Thursday 11/13/"));
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_TRUE(DateText(QDate(2026, 12, 12), de).startsWith("Samstag 12.12."));
}

// A twip is 1/1440 inch, so pixels = twips × dpi / 1440. For example, 11805 × 96 / 1440 = 787 and
// 1024 × 1440 / 96 = 15360.
TEST(Twips, ConvertAtTheScreensLogicalDpi) {
    EXPECT_EQ(TwipsToPixels(11805, 96), 787);
    EXPECT_EQ(TwipsToPixels(15, 96), 1);
    EXPECT_EQ(TwipsToPixels(1440, 144), 144);
    EXPECT_DOUBLE_EQ(PixelsToTwips(1024, 96), 15360);
}

// The answer follows the file: an empty regedt32.exe placed in the fake system folder switches
// IsWindowsNT from false to true.
TEST(WindowsFamily, IsToldApartByRegedt32InTheSystemFolder) {
    test::TempXdg xdg;
    test::FakeDesktop desktop(xdg.root());
    EXPECT_FALSE(desktop.IsWindowsNT());
    QFile f(desktop.GetSystemPath() + "/regedt32.exe");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(desktop.IsWindowsNT());
}

TEST(LinuxDesktopTest, KeepsItsFoldersUnderTheUsersDataFolder) {
    test::TempXdg xdg;
    platform::LinuxDesktop desktop(xdg.dirs());
    EXPECT_EQ(desktop.ProgramFolder(), xdg.dataHome() + "/quillane");
    EXPECT_EQ(desktop.GetWinPath(), xdg.dataHome() + "/quillane/windows");
    EXPECT_EQ(desktop.GetSystemPath(), xdg.dataHome() + "/quillane/windows/system");
    // Constructing the desktop creates the system folder on disk.
    EXPECT_TRUE(QDir(desktop.GetSystemPath()).exists());
    EXPECT_FALSE(desktop.IsWindowsNT());
    EXPECT_FALSE(desktop.UserName().isEmpty());
    EXPECT_LE(desktop.UserName().size(), 35);
}

TEST(LinuxDesktopTest, OnlyOneCopyHoldsTheInstanceLock) {
    test::TempXdg xdg;
    platform::LinuxDesktop first(xdg.dirs());
    // Asking a second time in the same copy still succeeds.
    ASSERT_TRUE(first.AcquireSingleInstance());
    EXPECT_TRUE(first.AcquireSingleInstance()) << "asking again in the same copy";
    // QLockFile is per process, so a second copy is played by a child process in the e2e
    // tests; here a second lock file object of the same name must fail.
    QLockFile second(xdg.runtimeDir() + QString("/quillane-%1.lock").arg(::geteuid()));
    // The lock file is quillane-<effective uid>.lock in the runtime dir, and tryLock(0) fails at
    // once rather than waiting.
    EXPECT_FALSE(second.tryLock(0));
}

}  // namespace
}  // namespace quillane
