#pragma once

#include <QList>
#include <QString>
#include <array>

namespace quillane {

// The proxy rows of the Options dialog, top to bottom: HTTP, HTTPS, FTP, Gopher, Socks.
inline constexpr int kProxyRows = 5;
using ProxyBoxes = std::array<QString, kProxyRows>;

// The system's proxy string from the server and port boxes as typed: every row as
// "scheme=server:port;", none left out and nothing escaped, e.g.
// "http=proxy1:8080;https=:;ftp=:;Gopher=:;Socks=:;".
QString BuildProxyString(const ProxyBoxes& servers, const ProxyBoxes& ports);

// An entry of a proxy string that the engine is not given, and why, in words for the user.
struct LeftOutProxy {
    QString protocol;  // as the dialog names it: "HTTP", "Socks"; "Every protocol" for none
    QString address;   // "my proxy:8080"
    QString reason;    // "\"my proxy\" is not a server name or address"
};

// The engine's proxy rules for a stored proxy string, with the entries left out of them.
struct EngineProxy {
    QString rules;
    QList<LeftOutProxy> leftOut;
};
EngineProxy PlanEngineProxy(const QString& proxyServer);

// The web engine's proxy rules (Chromium's --proxy-server) for a stored proxy string: keys in
// lower case, empty and Gopher entries dropped, Socks as SOCKS v4, an entry without a scheme
// for every protocol that has none of its own. An entry whose server or port is not a plain
// host name, address or number is dropped too, so that no text of the string can reach the
// engine as anything but a proxy. The empty text means no proxy.
QString EngineProxyRules(const QString& proxyServer);

// The same for what the Internet settings hold: the rules when the proxy is enabled, else none.
QString EngineProxyRules(bool proxyEnabled, const QString& proxyServer);

}  // namespace quillane
