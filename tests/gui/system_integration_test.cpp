/*
 * Drives the Options dialog's system controls in a started program and checks what each control
 * writes. These writes go to the options store, to registry keys read back through the
 * SettingsStore, and to autostart desktop entries under the fixture's XDG folders. open() starts
 * the program only when it has no primary window, then triggers mnuquillane and keeps the shared
 * options dialog. A file named regedt32.exe in the fake windows/system folder makes the program
 * treat the system as the NT family. Tests that compare the two families therefore build a fresh
 * fixture per case, so that the file exists, or does not, before the start.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "platform/registry/registry.h"
#include "platform/registry/value_reader.h"

namespace quillane {
namespace {

const QString kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const QString kInternetSettings = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
// The zone key is built under kInternetSettings, so both constants must stay in step.
const QString kZone = kInternetSettings + "\\Zones\\3";
const QString kPolicy = "Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel";

// The Options dialog's system controls, opened from the menu of a started program.
class SystemIntegrationTest : public ::testing::Test {
  protected:
    // Fixture that owns the fake desktop, the store and the XDG folders for one test.
    test::AppFixture f;
    // Null until open() has run.
    Form2* d = nullptr;

    // A second call after UnloadSharedWindows reuses the running program and only reopens the
    // dialog.
    void open() {
        if (!f.app().primary()) {
            ASSERT_TRUE(f.app().Start());
        }
        f.app().primary()->mnuquillane->trigger();
        d = &f.app().options();
    }
    // The family that keeps regedt32.exe in its system folder.
    void onWindowsNT() { f.xdg.write("windows/system/regedt32.exe", "x"); }
    SettingsStore& store() { return f.store(); }
    RegistryText option(const QString& name) { return store().ReadOption(name); }
    std::optional<qint32> dword(HKEY root, const QString& key, const QString& name) {
        return reg::dwordOf(store().registry().query(root, key, name));
    }
    RegistryText text(HKEY root, const QString& key, const QString& name) {
        return store().ReadRegistryValue(root, key, name);
    }
    // The path expected in the Run values and in the Exec line of the desktop entries.
    QString program() const { return f.xdg.root() + "/bin/quillane"; }
    // The per-user entry sits under configHome and the entry for all users under configDir.
    QString userEntry() const { return f.xdg.configHome() + "/autostart/quillane.desktop"; }
    QString systemEntry() const { return f.xdg.configDir() + "/autostart/quillane.desktop"; }
    QStringList messages() {
        QStringList out;
        for (const auto& m : f.desktop().messages) {
            out << m.text;
        }
        return out;
    }
    // Object names are returned in the order of the given list, so the expected lists follow that
    // order.
    QStringList checked(const QList<QPushButton*>& boxes) {
        QStringList names;
        for (QPushButton* box : boxes) {
            if (box->isChecked()) {
                names << box->objectName();
            }
        }
        return names;
    }
    // Typing as a person does: the box is clicked, then the keys go to the focused widget.
    void typeInto(QLineEdit* box, const QString& keys) {
        // The third tab is made current so that the proxy boxes can be clicked. The dialog is made
        // active and focus is checked before typing, since the keys go to whatever widget has the
        // focus.
        d->TabStrip1->setCurrentIndex(2);
        QApplication::setActiveWindow(d);
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
};

// Start at log-in.

TEST_F(SystemIntegrationTest, CurrentUserRegistersTheProgramForThisUser) {
    // Check3, for the current user, writes only the HKCU Run value and the user's autostart entry.
    // The Exec line must match exactly between newlines, and the dialog shows no message.
    open();
    d->Check3->click();
    EXPECT_EQ(checked({d->Check5, d->Check3, d->Check4}), QStringList{"Check3"});
    EXPECT_EQ(option("check3value"), "1");
    EXPECT_EQ(option("check4value"), "0");
    EXPECT_EQ(option("check5value"), "0");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kRun, "Quillane"), program());
    EXPECT_EQ(text(HKEY_LOCAL_MACHINE, kRun, "Quillane"), "");
    const QByteArray entry = f.xdg.read("config/autostart/quillane.desktop");
    EXPECT_TRUE(entry.contains("\nExec=" + program().toUtf8() + "\n")) << entry.data();
    EXPECT_FALSE(QFileInfo::exists(systemEntry()));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SystemIntegrationTest, AllUsersThenManualLeavesBothRunValuesEmptyAndNoEntry) {
    // Moving from Check3 to Check4 carries the registration from HKCU to HKLM and from the user
    // entry to the system entry. Check5 then removes both values and both entries.
    open();
    d->Check3->click();
    d->Check4->click();
    EXPECT_EQ(checked({d->Check5, d->Check3, d->Check4}), QStringList{"Check4"});
    EXPECT_EQ(text(HKEY_LOCAL_MACHINE, kRun, "Quillane"), program());
    EXPECT_EQ(text(HKEY_CURRENT_USER, kRun, "Quillane"), "");
    EXPECT_FALSE(QFileInfo::exists(userEntry()));
    // Every user's session must be able to read it.
    const QFile::Permissions mode = QFileInfo(systemEntry()).permissions();
    EXPECT_TRUE(mode.testFlag(QFile::ReadOther) && mode.testFlag(QFile::ReadGroup));
    EXPECT_FALSE(mode.testFlag(QFile::WriteOther) || mode.testFlag(QFile::WriteGroup));

    d->Check5->click();
    EXPECT_EQ(checked({d->Check5, d->Check3, d->Check4}), QStringList{"Check5"});
    EXPECT_EQ(option("check3value"), "0");
    EXPECT_EQ(option("check4value"), "0");
    EXPECT_EQ(option("check5value"), "1");
    EXPECT_EQ(text(HKEY_LOCAL_MACHINE, kRun, "Quillane"), "");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kRun, "Quillane"), "");
    EXPECT_FALSE(QFileInfo::exists(systemEntry()));
    EXPECT_FALSE(QFileInfo::exists(userEntry()));
}

TEST_F(SystemIntegrationTest, UncheckingTheCheckedBoxKeepsTheRegistration) {
    // Clicking the checked Check4 again leaves no box checked and stores 0, yet the HKLM value and
    // the system entry remain.
    open();
    d->Check4->click();
    d->Check4->click();
    EXPECT_TRUE(checked({d->Check5, d->Check3, d->Check4}).isEmpty());
    EXPECT_EQ(option("check4value"), "0");
    EXPECT_EQ(text(HKEY_LOCAL_MACHINE, kRun, "Quillane"), program());
    EXPECT_TRUE(QFileInfo::exists(systemEntry()));
}

// Check3 is chosen first so that a user entry exists. Check4 then removes that entry and empties
// the HKCU value even though it cannot register for all users, and it still shows no message.
TEST_F(SystemIntegrationTest, AllUsersWithoutTheRightsKeepsTheChoiceButRegistersNothing) {
    // A file where every user's autostart folder should be: this user cannot make it.
    f.xdg.write("etc-xdg/autostart", "not a folder");
    open();
    d->Check3->click();
    ASSERT_TRUE(QFileInfo::exists(userEntry()));
    d->Check4->click();
    EXPECT_TRUE(d->Check4->isChecked());
    EXPECT_EQ(option("check4value"), "1");
    EXPECT_FALSE(text(HKEY_LOCAL_MACHINE, kRun, "Quillane")) << "the value is not created";
    EXPECT_EQ(text(HKEY_CURRENT_USER, kRun, "Quillane"), "");
    EXPECT_FALSE(QFileInfo::exists(userEntry()));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SystemIntegrationTest, AMovedProgramIsRegisteredAgainWhereItIsAtTheNextOpening) {
    // A stale path in HKCU with check3value stored: opening the dialog rewrites both the value and
    // the Exec line to program().
    store().WriteRegistryString(HKEY_CURRENT_USER, kRun, "Quillane", "/old/place/quillane");
    store().WriteOption("check3value", "1");
    open();
    EXPECT_TRUE(d->Check3->isChecked());
    EXPECT_EQ(text(HKEY_CURRENT_USER, kRun, "Quillane"), program());
    EXPECT_TRUE(
        f.xdg.read("config/autostart/quillane.desktop").contains("Exec=" + program().toUtf8()));
}

// Connection settings.

TEST_F(SystemIntegrationTest, ReceiveWindowButtonsWriteTheirFamilysValue) {
    // nt picks the family; button is an index from 0 to 3 into the four option buttons; expected
    // is a DWORD for NT or a string for the other family.
    struct Case {
        bool nt;
        int button;
        std::variant<qint32, QString> expected;
    };
    const Case cases[] = {{true, 0, 8192},     {true, 1, 17520},   {true, 2, 32120},
                          {true, 3, 64240},    {false, 0, "8912"}, {false, 1, "17520"},
                          {false, 2, "32120"}, {false, 3, "64240"}};
    // Names of the options stored for the buttons, in the same order as buttons[].
    const char* values[] = {"option2avalue", "option4avalue", "option8avalue", "option9avalue"};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("nt=%1 button=%2").arg(c.nt).arg(c.button).toStdString());
        test::AppFixture fresh;
        if (c.nt) {
            fresh.xdg.write("windows/system/regedt32.exe", "x");
        }
        ASSERT_TRUE(fresh.app().Start());
        fresh.app().primary()->mnuquillane->trigger();
        Form2& dialog = fresh.app().options();
        QPushButton* buttons[] = {dialog.Option2, dialog.Option4, dialog.Option8, dialog.Option9};
        // (button + 1) % 4 picks a different button, for example buttons[0] when button is 3, so
        // the final click really changes the choice.
        buttons[(c.button + 1) % 4]->click();  // another choice first
        buttons[c.button]->click();
        SettingsStore& s = fresh.store();
        if (c.nt) {
            EXPECT_EQ(
                reg::dwordOf(s.registry().query(
                    HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters",
                    "TcpWindowSize")),
                std::get<qint32>(c.expected));
        } else {
            EXPECT_EQ(s.ReadRegistryValue(HKEY_LOCAL_MACHINE,
                                          "System\\CurrentControlSet\\Services\\VxD\\MSTCP",
                                          "DefaultRcvWindow"),
                      std::get<QString>(c.expected));
        }
        // Exactly one button is checked, and only its option reads "True".
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(buttons[i]->isChecked(), i == c.button) << i;
            EXPECT_EQ(s.ReadOption(values[i]), i == c.button ? "True" : "False") << values[i];
        }
        // Clicked again, the choice stays.
        buttons[c.button]->click();
        EXPECT_TRUE(buttons[c.button]->isChecked());
        EXPECT_EQ(s.ReadOption(values[c.button]), "True");
    }
}

// Check1 sets the zone value "1803" to 3 and SecChangeSettings to 1, stores check1avalue and turns
// the label red. A second click writes 0 to both values and turns the label back to black. A new
// fixture with the stored choice shows the box checked and writes the zone value again when the
// dialog opens.
TEST_F(SystemIntegrationTest, TheDownloadsBoxDisablesDownloadsAndLocksTheirSettings) {
    open();
    EXPECT_EQ(d->Label12->text(), "Enabled");
    d->Check1->click();
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kZone, "1803"), 3);
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kPolicy, "SecChangeSettings"), 1);
    EXPECT_EQ(option("check1avalue"), "1");
    EXPECT_EQ(d->Label12->text(), "Disabled");
    EXPECT_TRUE(d->Label12->styleSheet().contains("rgb(255, 0, 0)"));
    EXPECT_TRUE(d->Check1->styleSheet().contains("#ff0000"));

    d->Check1->click();
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kZone, "1803"), 0);
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kPolicy, "SecChangeSettings"), 0);
    EXPECT_EQ(option("check1avalue"), "0");
    EXPECT_EQ(d->Label12->text(), "Enabled");
    EXPECT_TRUE(d->Label12->styleSheet().contains("rgb(0, 0, 0)"));
    EXPECT_TRUE(d->Check1->styleSheet().contains("#00c000"));

    // The stored choice comes back at the next opening.
    test::AppFixture again;
    again.store().WriteOption("check1avalue", "1");
    ASSERT_TRUE(again.app().Start());
    again.app().primary()->mnuquillane->trigger();
    EXPECT_TRUE(again.app().options().Check1->isChecked());
    EXPECT_EQ(again.app().options().Label12->text(), "Disabled");
    EXPECT_EQ(reg::dwordOf(again.store().registry().query(HKEY_CURRENT_USER, kZone, "1803")), 3);
}

// Check14 and Check15 behave as a pair: unchecking one checks the other, and EnableAutodial
// follows Check14. NoNetAutodial reads 0 in every state the test reaches.
TEST_F(SystemIntegrationTest, AutoAndNeverDialupAreOnePair) {
    open();
    d->Check14->click();
    EXPECT_EQ(checked({d->Check14, d->Check15}), QStringList{"Check14"});
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kInternetSettings, "EnableAutodial"), 1);
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kInternetSettings, "NoNetAutodial"), 0);
    EXPECT_EQ(option("check14value"), "1");
    EXPECT_EQ(option("check15value"), "0");

    d->Check14->click();  // unchecking Auto Dialup turns Never Dialup on
    EXPECT_EQ(checked({d->Check14, d->Check15}), QStringList{"Check15"});
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kInternetSettings, "EnableAutodial"), 0);
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kInternetSettings, "NoNetAutodial"), 0);
    EXPECT_EQ(option("check14value"), "0");
    EXPECT_EQ(option("check15value"), "1");

    d->Check15->click();  // and the other way round
    EXPECT_EQ(checked({d->Check14, d->Check15}), QStringList{"Check14"});
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kInternetSettings, "EnableAutodial"), 1);
    EXPECT_EQ(option("check14value"), "1");
    EXPECT_EQ(option("check15value"), "0");
}

TEST_F(SystemIntegrationTest, TheModemSpeakerIsWrittenToAllSixModemsOfTheFamily) {
    // Each family has its own base key; the six subkeys 0000 to 0005 are appended to it.
    const std::pair<bool, QString> families[] = {
        {false, "System\\CurrentControlSet\\Services\\Class\\Modem\\"},
        {true,
         "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96D-E325-11CE-BFC1-08002BE10318}\\"}};
    for (const auto& [nt, base] : families) {
        SCOPED_TRACE(nt ? "NT" : "other");
        test::AppFixture fresh;
        if (nt) {
            fresh.xdg.write("windows/system/regedt32.exe", "x");
        }
        ASSERT_TRUE(fresh.app().Start());
        fresh.app().primary()->mnuquillane->trigger();
        Form2& dialog = fresh.app().options();
        SettingsStore& s = fresh.store();
        const auto speaker = [&](const QString& expected) {
            for (const char* n : {"0000", "0001", "0002", "0003", "0004", "0005"}) {
                EXPECT_EQ(s.ReadRegistryValue(HKEY_LOCAL_MACHINE, base + n, "UserInit"), expected)
                    << n;
            }
        };
        // Whichever box is unchecked, the other becomes checked, and all six UserInit values
        // follow the checked box.
        dialog.Check13->click();  // Turn Off
        speaker("M0");
        EXPECT_FALSE(dialog.Check12->isChecked());
        EXPECT_EQ(s.ReadOption("check13value"), "1");
        EXPECT_EQ(s.ReadOption("check12value"), "0");

        dialog.Check13->click();  // unchecking Turn Off turns the speaker on
        speaker("M1");
        EXPECT_TRUE(dialog.Check12->isChecked());
        EXPECT_EQ(s.ReadOption("check12value"), "1");
        EXPECT_EQ(s.ReadOption("check13value"), "0");

        dialog.Check12->click();  // unchecking Turn On turns it off
        speaker("M0");
        EXPECT_TRUE(dialog.Check13->isChecked());
        EXPECT_EQ(s.ReadOption("check12value"), "0");
        EXPECT_EQ(s.ReadOption("check13value"), "1");
    }
}

TEST_F(SystemIntegrationTest, SettingsLinuxTunesItselfSayItInTheirTips) {
    open();
    // Only the tool tips are checked here; the values these buttons write are covered above.
    for (QPushButton* b : {d->Option2, d->Option4, d->Option8, d->Option9}) {
        EXPECT_TRUE(b->toolTip().contains("TCP receive window itself"))
            << b->objectName().toStdString();
    }
    for (QPushButton* b : {d->Check12, d->Check13}) {
        EXPECT_TRUE(b->toolTip().contains("modems itself")) << b->objectName().toStdString();
    }
}

// The proxy.

TEST_F(SystemIntegrationTest, ActivatingWithEveryBoxEmptyWritesTheFiveEmptyEntries) {
    // With every box empty, each of the five entries is written as name=: with neither host nor
    // port. All ten boxes are disabled while the proxy is active.
    open();
    d->Check2->click();
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kInternetSettings, "ProxyEnable"), 1);
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer"),
              "http=:;https=:;ftp=:;Gopher=:;Socks=:;");
    EXPECT_EQ(d->Label41->text(), "Activated");
    EXPECT_EQ(option("check2Fvalue"), "1");
    EXPECT_EQ(option("Label41.Caption"), "Activated");
    for (QLineEdit* box : {d->Text4, d->Text5, d->Text6, d->Text7, d->Text8, d->Text10, d->Text11,
                           d->Text12, d->Text13, d->Text14}) {
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    // Nothing changes for the engine, so there is nothing to tell.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SystemIntegrationTest, TypedProxiesAreStoredAtOnceAndWrittenOnActivation) {
    open();
    // Each box's option holds the typed text at once, without any save step. Host box Text(n)
    // pairs with port box Text(n+6), so Text4 and Text10 give http=proxy1:8080 and Text8 and
    // Text14 give Socks=sock:1080.
    typeInto(d->Text4, "proxy1");
    EXPECT_EQ(option("Textbox4Value"), "proxy1");
    EXPECT_FALSE(text(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer"))
        << "typing does not touch the system";
    typeInto(d->Text10, "8080");
    typeInto(d->Text8, "sock");
    typeInto(d->Text14, "1080");
    EXPECT_EQ(option("Textbox10Value"), "8080");
    EXPECT_EQ(option("Textbox8Value"), "sock");
    EXPECT_EQ(option("Textbox14Value"), "1080");

    d->Check2->click();
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer"),
              "http=proxy1:8080;https=:;ftp=:;Gopher=:;Socks=sock:1080;");
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kInternetSettings, "ProxyEnable"), 1);
    // The engine took its proxy at start: the user learns when this one applies.
    ASSERT_EQ(f.desktop().messages.size(), 1);
    EXPECT_EQ(f.desktop().messages[0].text,
              "The proxy settings are saved. Quillane uses them from its next start.");
    EXPECT_EQ(f.desktop().messages[0].title, "Quillane");

    // Deactivating clears the system's proxy, keeps the boxes and lets them be edited.
    d->Check2->click();
    EXPECT_EQ(dword(HKEY_CURRENT_USER, kInternetSettings, "ProxyEnable"), 0);
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer"), "");
    EXPECT_EQ(d->Label41->text(), "Activate?");
    EXPECT_EQ(option("check2Fvalue"), "0");
    EXPECT_EQ(option("Label41.Caption"), "Activate?");
    EXPECT_EQ(option("Textbox4Value"), "proxy1");
    EXPECT_EQ(option("Textbox14Value"), "1080");
    EXPECT_TRUE(d->Text4->isEnabled());
    EXPECT_TRUE(d->Text14->isEnabled());
    // Back to what the engine runs with: nothing more to tell.
    EXPECT_EQ(f.desktop().messages.size(), 1);

    // Emptied box: the empty text.
    QTest::mouseClick(d->Text4, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(option("Textbox4Value"), "");
}

TEST_F(SystemIntegrationTest, TextIsWrittenIntoTheProxyStringAsTyped) {
    open();
    // Neither escaping nor trimming takes place: the ';' and '=' in the host and the space after
    // the port go into the string verbatim.
    typeInto(d->Text6, "a b;c=d");
    typeInto(d->Text12, "21 ");
    d->Check2->click();
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer"),
              "http=:;https=:;ftp=a b;c=d:21 ;Gopher=:;Socks=:;");
}

// The strings are stored as typed; the user learns at once which entries the engine will not
// take, and why. The rest still applies from the next start.
TEST_F(SystemIntegrationTest, ActivatingTellsWhichEntriesWillBeLeftOut) {
    // The rules are written in full, including the entries the engine will refuse, and the message
    // gives each refused entry with its text and reason. The ftp entry passes, and the icon
    // becomes a warning.
    open();
    typeInto(d->Text4, "my proxy");
    typeInto(d->Text10, "8080");
    typeInto(d->Text5, "secure");
    typeInto(d->Text11, "99999");
    typeInto(d->Text6, "files");
    typeInto(d->Text12, "21");
    typeInto(d->Text8, "--flag");
    typeInto(d->Text14, "1080");
    d->Check2->click();
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer"),
              "http=my proxy:8080;https=secure:99999;ftp=files:21;Gopher=:;Socks=--flag:1080;");
    ASSERT_EQ(f.desktop().messages.size(), 1);
    EXPECT_EQ(f.desktop().messages[0].text,
              "The proxy settings are saved. Quillane uses them from its next start.\n\n"
              "These entries will be left out:\n"
              "HTTP (my proxy:8080): \"my proxy\" is not a server name or address.\n"
              "HTTPS (secure:99999): \"99999\" is not a port number from 1 to 65535.\n"
              "Socks (--flag:1080): \"--flag\" is not a server name or address.");
    EXPECT_EQ(f.desktop().messages[0].icon, platform::MsgIcon::Warning);

    // Opened again in a new run, the dialog applies the stored proxy without a word.
    f.desktop().messages.clear();
    f.app().UnloadSharedWindows();
    // The engine rules are set to just the accepted ftp entry, which is what the stored proxy
    // yields once the three refused entries are left out.
    f.app().setEngineProxyRules("ftp=files:21");
    open();
    EXPECT_TRUE(d->Check2->isChecked());
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

TEST_F(SystemIntegrationTest, AfterARestartTheStoredActiveProxyIsShownAndWrittenAgain) {
    // Hosts and ports stored as from an earlier run, with the proxy marked active.
    const std::pair<const char*, const char*> boxes[] = {{"Textbox4Value", "proxy1"},
                                                         {"Textbox10Value", "8080"},
                                                         {"Textbox5Value", "secure"},
                                                         {"Textbox11Value", "443"}};
    for (const auto& [name, value] : boxes) {
        store().WriteOption(name, value);
    }
    store().WriteOption("check2Fvalue", "1");
    store().WriteOption("Label41.Caption", "Activated");
    // The system's values were changed behind the program's back.
    store().WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettings, "ProxyEnable", 1);
    store().WriteRegistryString(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer", "other:1;");
    // The engine started with the stored proxy.
    f.app().setEngineProxyRules("http=proxy1:8080;https=secure:443");
    // Opening the dialog rewrites ProxyServer from the stored boxes over the changed value, shows
    // the proxy as active and disables the boxes. It says nothing, since the engine's rules
    // already match.
    open();
    EXPECT_TRUE(d->Check2->isChecked());
    EXPECT_EQ(d->Label41->text(), "Activated");
    EXPECT_FALSE(d->Text4->isEnabled());
    EXPECT_EQ(d->Text4->text(), "proxy1");
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer"),
              "http=proxy1:8080;https=secure:443;ftp=:;Gopher=:;Socks=:;");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

}  // namespace
}  // namespace quillane
