/*
 * Tests that the registry over a temporary XDG tree turns the Run key's value into autostart
 * desktop entries, and answers the Mail clients key from the desktop's default mailto handler.
 * Current-user values live in the user's config folder and local-machine values in the system
 * config folder. Each test gets a fresh tree, a Registry whose locations come from it and a
 * SettingsStore over that registry, so nothing carries over between tests.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/registry/registry.h"
#include "settings/settings_store.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

const QString kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class SystemKeysTest : public ::testing::Test {
  protected:
    // The members are built in declaration order, and that order matters: the registry takes its
    // locations from the tree, and the store wraps the registry.
    test::TempXdg xdg;
    reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
    SettingsStore store{registry};

    QString userEntry() const { return xdg.configHome() + "/autostart/quillane.desktop"; }
    QString systemEntry() const { return xdg.configDir() + "/autostart/quillane.desktop"; }
};

TEST_F(SystemKeysTest, TheRunValueIsTheAutostartEntry) {
    EXPECT_FALSE(store.ReadRegistryValue(HKEY_CURRENT_USER, kRun, "Quillane"));

    // The space in the path is what forces the Exec line below to be quoted.
    const QString command = "/opt/My Apps/quillane";
    store.WriteRegistryString(HKEY_CURRENT_USER, kRun, "Quillane", command);
    ASSERT_TRUE(QFileInfo::exists(userEntry()));
    const QByteArray entry = xdg.read("config/autostart/quillane.desktop");
    EXPECT_TRUE(entry.contains("Exec=\"/opt/My Apps/quillane\"")) << entry.data();
    EXPECT_TRUE(entry.contains("Type=Application"));
    // The value name matches without regard to case: the lower-case name reads what was written as
    // Quillane.
    EXPECT_EQ(store.ReadRegistryValue(HKEY_CURRENT_USER, kRun, "quillane"), command);
    // A current-user write leaves the system folder alone.
    EXPECT_FALSE(QFileInfo::exists(systemEntry()));

    // All users: the entry of the first system configuration folder.
    store.WriteRegistryString(HKEY_LOCAL_MACHINE, kRun, "Quillane", command);
    EXPECT_TRUE(QFileInfo::exists(systemEntry()));
    EXPECT_EQ(store.ReadRegistryValue(HKEY_LOCAL_MACHINE, kRun, "Quillane"), command);

    // The empty text turns the entry off; the value still reads as the empty text.
    store.WriteRegistryString(HKEY_CURRENT_USER, kRun, "Quillane", "");
    EXPECT_FALSE(QFileInfo::exists(userEntry()));
    EXPECT_EQ(store.ReadRegistryValue(HKEY_CURRENT_USER, kRun, "Quillane"), QString(""));
    // Turning the user entry off does not touch the all-users entry.
    EXPECT_EQ(store.ReadRegistryValue(HKEY_LOCAL_MACHINE, kRun, "Quillane"), command);
}

TEST_F(SystemKeysTest, AnEntryTurnedOffOnTheDesktopReadsAsNoCommand) {
    xdg.write("config/autostart/quillane.desktop",
              "[Desktop Entry]\nType=Application\nExec=/usr/bin/quillane\nHidden=true\n");
    // Hidden=true counts as off, so the value reads as absent even with an Exec line present; once
    // the line is gone, the Exec text is the value.
    EXPECT_FALSE(store.ReadRegistryValue(HKEY_CURRENT_USER, kRun, "Quillane"));
    xdg.write("config/autostart/quillane.desktop",
              "[Desktop Entry]\nType=Application\nExec=/usr/bin/quillane\n");
    EXPECT_EQ(store.ReadRegistryValue(HKEY_CURRENT_USER, kRun, "Quillane"), "/usr/bin/quillane");
}

TEST_F(SystemKeysTest, AllUsersIsRefusedWithoutTheRightToWriteTheSystemFolder) {
    // A file where the folder should be stands for a folder this user may not change.
    xdg.write("etc-xdg/autostart", "not a folder");
    store.WriteRegistryString(HKEY_LOCAL_MACHINE, kRun, "Quillane", "/usr/bin/quillane");
    // No entry could be made, so the value reads as absent.
    EXPECT_FALSE(store.ReadRegistryValue(HKEY_LOCAL_MACHINE, kRun, "Quillane"));
    // Other values of the key are plain values of the hive.
    store.WriteRegistryString(HKEY_LOCAL_MACHINE, kRun, "Other", "x");
    EXPECT_EQ(store.ReadRegistryValue(HKEY_LOCAL_MACHINE, kRun, "Other"), "x");
}

TEST_F(SystemKeysTest, TheMailKeyNamesTheDesktopsDefaultMailProgram) {
    const QString mailKey = "Software\\Clients\\Mail";
    EXPECT_FALSE(store.ReadRegistryValue(HKEY_LOCAL_MACHINE, mailKey, ""));

    // Only the Default Applications list counts: the Added Associations line and the text/html
    // line are passed over, and missing.desktop has no file, so the next name in the mailto list
    // is taken.
    xdg.write("config/mimeapps.list",
              "[Added Associations]\nx-scheme-handler/mailto=other.desktop\n"
              "[Default Applications]\ntext/html=web.desktop\n"
              "x-scheme-handler/mailto=missing.desktop;org.example.Mailer.desktop;\n");
    xdg.write("usr-share/applications/org.example.Mailer.desktop",
              "[Desktop Entry]\nType=Application\nName=Example Mailer\nName[de]=Beispiel\n"
              "Exec=example-mailer --compose %u\n");
    // The plain Name key gives the value here, not Name[de].
    EXPECT_EQ(store.ReadRegistryValue(HKEY_LOCAL_MACHINE, mailKey, ""), "Example Mailer");
    // The command subkey holds the Exec line with its %u field code dropped.
    EXPECT_EQ(store.ReadRegistryValue(HKEY_LOCAL_MACHINE,
                                      mailKey + "\\Example Mailer\\shell\\open\\command", ""),
              "example-mailer --compose");
    // Key names match without regard to case.
    EXPECT_TRUE(registry.keyExists(HKEY_LOCAL_MACHINE, mailKey + "\\example mailer\\shell"));
    // Only the local-machine hive answers this key.
    EXPECT_FALSE(store.ReadRegistryValue(HKEY_CURRENT_USER, mailKey, ""));

    // Read only: a write changes nothing.
    store.WriteRegistryString(HKEY_LOCAL_MACHINE, mailKey, "", "Other");
    EXPECT_EQ(store.ReadRegistryValue(HKEY_LOCAL_MACHINE, mailKey, ""), "Example Mailer");
}

}  // namespace
}  // namespace quillane
