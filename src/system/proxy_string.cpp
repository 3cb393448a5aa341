#include "system/proxy_string.h"

#include <QRegularExpression>
#include <QStringList>

namespace quillane {
namespace {

const char* const kSchemes[kProxyRows] = {"http=", "https=", "ftp=", "Gopher=", "Socks="};

// "[scheme://]host[:port]" with a host name, an IPv4 address or a bracketed IPv6 address.
const QRegularExpression kProxyAddress(QStringLiteral(
    "^(?:(http|https|socks|socks4|socks5)://)?([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|"
    "\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{0,5}))?$"));

// The proxy of one entry as the engine takes it, or the empty text when it is empty or not a
// plain address.
QString engineProxy(const QString& address, bool socksRow) {
    const QRegularExpressionMatch m = kProxyAddress.match(address);
    if (!m.hasMatch()) {
        return QString();
    }
    QString scheme = m.captured(1).toLower();
    const QString host = m.captured(2);
    const QString port = m.captured(3);
    if (!port.isEmpty() && (port.toInt() < 1 || port.toInt() > 65535)) {
        return QString();
    }
    if (socksRow && (scheme.isEmpty() || scheme == QLatin1String("socks"))) {
        scheme = QStringLiteral("socks4");  // what the Socks entry has always meant
    }
    QString proxy = scheme.isEmpty() ? host : scheme + QStringLiteral("://") + host;
    if (!port.isEmpty()) {
        proxy += QLatin1Char(':') + QString::number(port.toInt());
    }
    return proxy;
}

}  // namespace

QString BuildProxyString(const ProxyBoxes& servers, const ProxyBoxes& ports) {
    QString text;
    for (int row = 0; row < kProxyRows; ++row) {
        text += QLatin1String(kSchemes[row]) + servers[row] + QLatin1Char(':') + ports[row] +
                QLatin1Char(';');
    }
    return text;
}

QString EngineProxyRules(const QString& proxyServer) {
    // Protocol entries in the order the engine checks them; an entry without "=" serves the
    // protocols that have none of their own.
    const QStringList protocols{QStringLiteral("http"), QStringLiteral("https"),
                                QStringLiteral("ftp")};
    QHash<QString, QString> byProtocol;
    QString forAll;
    QString socks;
    for (const QString& rawEntry : proxyServer.split(QLatin1Char(';'))) {
        const QString entry = rawEntry.trimmed();
        if (entry.isEmpty()) {
            continue;
        }
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? QString() : entry.left(eq).trimmed().toLower();
        const QString address = (eq < 0 ? entry : entry.mid(eq + 1)).trimmed();
        if (eq < 0) {
            if (forAll.isEmpty()) {
                forAll = engineProxy(address, false);
            }
        } else if (key == QLatin1String("socks")) {
            if (socks.isEmpty()) {
                socks = engineProxy(address, true);
            }
        } else if (protocols.contains(key) && !byProtocol.contains(key)) {
            const QString proxy = engineProxy(address, false);
            if (!proxy.isEmpty()) {
                byProtocol.insert(key, proxy);
            }
        }
        // Gopher, which the engine does not speak, and unknown keys are dropped.
    }
    QStringList rules;
    for (const QString& protocol : protocols) {
        const QString proxy = byProtocol.value(protocol, forAll);
        if (!proxy.isEmpty()) {
            rules << protocol + QLatin1Char('=') + proxy;
        }
    }
    if (!socks.isEmpty()) {
        rules << QStringLiteral("socks=") + socks;
    }
    return rules.join(QLatin1Char(';'));
}

QString EngineProxyRules(bool proxyEnabled, const QString& proxyServer) {
    return proxyEnabled ? EngineProxyRules(proxyServer) : QString();
}

}  // namespace quillane
