/*
 * Tests the proxy path from the settings boxes to the web engine. BuildProxyString joins five
 * server and port boxes into the stored string. EngineProxyRules and PlanEngineProxy turn that
 * string into engine rules and name each entry left out, with its reason. StoredEngineProxyRules
 * reads the string and the ProxyEnable switch from the user's hive file. PrepareWebEngineProxy
 * puts the rules into the engine's flags variable.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/registry/registry.h"
#include "platform/webengine/engine.h"
#include "settings/settings_store.h"
#include "support/temp_xdg.h"
#include "system/proxy_string.h"
#include "system/stored_proxy.h"

namespace quillane {
namespace {

// The key under which the settings store writes ProxyServer and ProxyEnable and from which the
// stored rules are read.
const QString kInternetSettings = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// All five rows are always written, in the order http, https, ftp, Gopher, Socks, even when empty,
// so an empty pair of boxes still gives "http=:;".
TEST(ProxyString, EveryRowIsWrittenInOrderAsTyped) {
    struct Case {
        ProxyBoxes servers, ports;
        QString expected;
    };
    const Case cases[] = {
        {{}, {}, "http=:;https=:;ftp=:;Gopher=:;Socks=:;"},
        {{"proxy1", "", "", "", "sock"},
         {"8080", "", "", "", "1080"},
         "http=proxy1:8080;https=:;ftp=:;Gopher=:;Socks=sock:1080;"},
        {{"", "", "", "gopher.test", ""},
         {"", "", "", "70", ""},
         "http=:;https=:;ftp=:;Gopher=gopher.test:70;Socks=:;"},
        // No character is checked or escaped.
        {{"a b;c=d", "", "", "", ""},
         {"x:y", "", "", "", ""},
         "http=a b;c=d:x:y;https=:;ftp=:;Gopher=:;Socks=:;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildProxyString(c.servers, c.ports), c.expected);
    }
}

TEST(ProxyRules, TheStoredStringBecomesTheEnginesRules) {
    const std::pair<QString, QString> cases[] = {
        {"http=proxy1:8080;https=:;ftp=:;Gopher=:;Socks=sock:1080;",
         "http=proxy1:8080;socks=socks4://sock:1080"},
        {"http=:;https=:;ftp=:;Gopher=:;Socks=:;", ""},
        {"", ""},
        {"HTTP=Proxy1:8080;HTTPS=Secure.Test:443;FTP=files:21;",
         "http=Proxy1:8080;https=Secure.Test:443;ftp=files:21"},
        {"Gopher=gopher.test:70;", ""},
        // One proxy for every protocol that has none of its own.
        {"proxy:3128", "http=proxy:3128;https=proxy:3128;ftp=proxy:3128"},
        {"proxy:3128;https=secure:443", "http=proxy:3128;https=secure:443;ftp=proxy:3128"},
        {"http=[::1]:8080;", "http=[::1]:8080"},
        {"http=10.0.0.1:8080;", "http=10.0.0.1:8080"},
        {"http=proxy1:;", "http=proxy1"},  // the engine's usual port
        {"http=http://proxy1:8080;", "http=http://proxy1:8080"},
        {"Socks=socks5://s:1080;", "socks=socks5://s:1080"},
        // Entries that are not a plain address are left out, so that nothing else of the
        // string reaches the engine.
        {"http=:8080;", ""},
        {"http=proxy1:99999;", ""},
        {"http=a b:80;https=ok:443;", "https=ok:443"},
        {"http=p:80 --remote-debugging-port=9222;", ""},
        {"http=p:80\t--no-sandbox;", ""},
        {"http=p;ftp=q:21;socks=r", "http=p;ftp=q:21;socks=socks4://r"},
    };
    for (const auto& [stored, rules] : cases) {
        EXPECT_EQ(EngineProxyRules(stored), rules) << stored.toStdString();
    }
    // The two-argument form takes the ProxyEnable switch first; when it is false the rules are
    // empty whatever is stored.
    EXPECT_EQ(EngineProxyRules(false, "http=proxy1:8080;"), "");
    EXPECT_EQ(EngineProxyRules(true, "http=proxy1:8080;"), "http=proxy1:8080");
}

// What the engine is not given is named with its reason, so that the user can be told.
TEST(ProxyRules, EntriesTheEngineCannotUseAreNamedWithTheReason) {
    const struct {
        QString stored;
        QString rules;
        QStringList leftOut;  // "entry | reason"
    } cases[] = {
        {"http=proxy1:8080;https=:;ftp=:;Gopher=:;Socks=:;", "http=proxy1:8080", {}},
        {"http=my proxy:8080;https=ok:443;ftp=:;Gopher=:;Socks=:;",
         "https=ok:443",
         {"HTTP (my proxy:8080) | \"my proxy\" is not a server name or address"}},
        {"http=proxy1:99999;",
         "",
         {"HTTP (proxy1:99999) | \"99999\" is not a port number from 1 to 65535"}},
        {"http=proxy1:80a;",
         "",
         {"HTTP (proxy1:80a) | \"80a\" is not a port number from 1 to 65535"}},
        {"Socks=--flag:1080;",
         "",
         {"Socks (--flag:1080) | \"--flag\" is not a server name or address"}},
        {"ftp=:21;", "", {"FTP (:21) | no server is given"}},
        {"Gopher=gopher.test:70;",
         "",
         {"Gopher (gopher.test:70) | the web engine does not use Gopher"}},
        {"wais=w:1;", "", {"wais (w:1) | \"wais\" is not a protocol the web engine uses"}},
        {"http=a:1;http=b:2;",
         "http=a:1",
         {"HTTP (b:2) | an earlier entry gives this protocol its proxy"}},
        // A ";" typed into a box splits its row: each part is judged as the engine reads it.
        {"http=p;q:8080;", "http=p;https=q:8080;ftp=q:8080", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // The plan holds both results of one pass: the rules string and one entry for each part
        // that was dropped. A dropped part never appears in the rules.
        const EngineProxy plan = PlanEngineProxy(c.stored);
        EXPECT_EQ(plan.rules, c.rules);
        QStringList leftOut;
        for (const LeftOutProxy& entry : plan.leftOut) {
            // The protocol shows as "HTTP", "FTP", "Socks" or "Gopher", or as typed when it is not
            // known, as the expected texts show.
            leftOut << entry.protocol + " (" + entry.address + ") | " + entry.reason;
        }
        EXPECT_EQ(leftOut, c.leftOut);
    }
}

class StoredProxyTest : public ::testing::Test {
  protected:
    test::TempXdg xdg;
    // The hive path under the private config folder; StoredEngineProxyRules reads the proxy
    // settings from this file.
    QString hive() const { return xdg.configHome() + "/quillane/user.reg"; }
};

// A ProxyServer value alone gives no rules, because ProxyEnable must be 1 as well. The last check
// runs after `registry` and `store` have left their scope.
TEST_F(StoredProxyTest, TheEngineStartsWithTheStoredProxyWhenItIsSwitchedOn) {
    EXPECT_EQ(StoredEngineProxyRules(hive()), "") << "no hive yet";
    {
        reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
        SettingsStore store{registry};
        store.WriteRegistryString(HKEY_CURRENT_USER, kInternetSettings, "ProxyServer",
                                  "http=proxy1:8080;https=:;ftp=:;Gopher=:;Socks=:;");
        EXPECT_EQ(StoredEngineProxyRules(hive()), "") << "not switched on";
        store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettings, "ProxyEnable", 1);
    }
    EXPECT_EQ(StoredEngineProxyRules(hive()), "http=proxy1:8080");
}

// The damaged line neither stops the values after it from being read nor leads the reader to
// rewrite the file, whose bytes are compared unchanged.
TEST_F(StoredProxyTest, ADamagedHiveIsReadButLeftForTheRegistryToRepairAndReport) {
    const QByteArray text =
        "REGEDIT4\n\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings]\n"
        "\"ProxyEnable\"=dword:00000001\n"
        "this line is damaged\n"
        "\"ProxyServer\"=\"http=proxy1:8080;\"\n";
    xdg.write("config/quillane/user.reg", text);
    EXPECT_EQ(StoredEngineProxyRules(hive()), "http=proxy1:8080");
    EXPECT_EQ(xdg.read("config/quillane/user.reg"), text);
}

// The rules reach the engine as one switch of its flags, in place of an inherited one.
TEST(EngineProxySwitch, TheRulesReplaceAnInheritedProxySwitch) {
    // The test changes the process environment, so the old value is put back at the end.
    const QByteArray saved = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--foo --proxy-server=old:1 --bar");
    // Empty rules leave the variable exactly as it was, the inherited --proxy-server included.
    platform::PrepareWebEngineProxy("");
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--foo --proxy-server=old:1 --bar")
        << "no stored proxy leaves the engine's own choice";
    // Any earlier --proxy-server word is removed and the new one appended last; the other flags
    // keep their order.
    platform::PrepareWebEngineProxy("http=p:8080;socks=socks4://s:1080");
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
              "--foo --bar --proxy-server=http=p:8080;socks=socks4://s:1080");
    // Rules that hold a blank are not written, so the variable keeps what the previous call set.
    platform::PrepareWebEngineProxy("http=p:80 --no-sandbox");
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
              "--foo --bar --proxy-server=http=p:8080;socks=socks4://s:1080");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", saved);
}

}  // namespace
}  // namespace quillane
