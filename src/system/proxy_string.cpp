/*
 * Converts between the dialog's five proxy rows, the system's ProxyServer text and the rule text
 * the web engine takes. BuildProxyString joins the rows as one "scheme=server:port;" entry each.
 * PlanEngineProxy splits such text at ";" and checks each address with engineProxy. It keeps the
 * first usable proxy per protocol plus one for entries without "=", and lists the rest in leftOut
 * with a reason under protocolName's row name. EngineProxyRules returns only the rules, and the
 * empty text when the proxy is off.
 */
#include "system/proxy_string.h"

#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>

namespace quillane {
namespace {

// Mixed case as written to the system; PlanEngineProxy lowers each key before comparing.
const char* const kSchemes[kProxyRows] = {"http=", "https=", "ftp=", "Gopher=", "Socks="};

// "[scheme://]host[:port]" with a host name, an IPv4 address or a bracketed IPv6 address.
const QRegularExpression kProxyAddress(QStringLiteral(
    "^(?:(http|https|socks|socks4|socks5)://)?([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|"
    "\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{0,5}))?$"));

// The proxy of one entry as the engine takes it, or the empty text and why it cannot be one.
QString engineProxy(const QString& address, bool socksRow, QString* why) {
    const QRegularExpressionMatch m = kProxyAddress.match(address);
    if (!m.hasMatch()) {
        // On failure the text is split at its last colon to name the part at fault: "proxy:80a"
        // blames the port, "bad host:80" the server, and ":80" the missing server.
        const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
        const QString server = colon < 0 ? address : address.left(colon);
        const QString port = colon < 0 ? QString() : address.mid(colon + 1);
        static const QRegularExpression kPortText(QStringLiteral("^[0-9]*$"));
        if (server.isEmpty()) {
            *why = QObject::tr("no server is given");
        } else if (!kProxyAddress.match(server).hasMatch()) {
            *why = QObject::tr("\"%1\" is not a server name or address").arg(server);
        } else if (!kPortText.match(port).hasMatch()) {
            *why = QObject::tr("\"%1\" is not a port number from 1 to 65535").arg(port);
        } else {
            *why = QObject::tr("it is not a server and a port");
        }
        return QString();
    }
    QString scheme = m.captured(1).toLower();
    const QString host = m.captured(2);
    const QString port = m.captured(3);
    // The pattern takes up to five digits, so the range is checked here. "0" and "99999" fail,
    // "00080" is written back as 80, and an address with no port stays without one.
    if (!port.isEmpty() && (port.toInt() < 1 || port.toInt() > 65535)) {
        *why = QObject::tr("\"%1\" is not a port number from 1 to 65535").arg(port);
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

// A protocol as the Options dialog names its row.
QString protocolName(const QString& key) {
    // An empty key, from an entry without "=", is named Every protocol. Gopher and Socks are
    // capitalised, HTTP, HTTPS and FTP are upper-cased, and any other key is returned as given.
    const QString lower = key.toLower();
    if (lower.isEmpty()) {
        return QObject::tr("Every protocol");
    }
    if (lower == QLatin1String("gopher") || lower == QLatin1String("socks")) {
        return lower.left(1).toUpper() + lower.mid(1);
    }
    return lower == QLatin1String("http") || lower == QLatin1String("https") ||
                   lower == QLatin1String("ftp")
               ? lower.toUpper()
               : key;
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

EngineProxy PlanEngineProxy(const QString& proxyServer) {
    // Protocol entries in the order the engine checks them; an entry without "=" serves the
    // protocols that have none of their own.
    const QStringList protocols{QStringLiteral("http"), QStringLiteral("https"),
                                QStringLiteral("ftp")};
    EngineProxy plan;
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
        // A row with neither server nor port comes out of BuildProxyString as "=:", so it is
        // skipped here and never reported.
        if (address.isEmpty() || address == QLatin1String(":")) {
            continue;  // a row left empty
        }
        QString why;
        // Keys other than http, https, ftp and socks are left out only when the entry has "=". An
        // entry without one has an empty key and goes on to the catch-all.
        if (key == QLatin1String("gopher")) {
            why = QObject::tr("the web engine does not use Gopher");
        } else if (eq >= 0 && key != QLatin1String("socks") && !protocols.contains(key)) {
            why = QObject::tr("\"%1\" is not a protocol the web engine uses").arg(key);
        } else {
            const bool isSocks = key == QLatin1String("socks");
            // operator[] makes an empty slot for a new protocol, so the first usable entry for a
            // key fills it. A later usable one is reported instead of replacing it, and an
            // unusable entry keeps the reason engineProxy gave.
            QString& slot = eq < 0 ? forAll : isSocks ? socks : byProtocol[key];
            const QString proxy = engineProxy(address, isSocks, &why);
            if (!proxy.isEmpty() && !slot.isEmpty()) {
                why = QObject::tr("an earlier entry gives this protocol its proxy");
            } else if (!proxy.isEmpty()) {
                slot = proxy;
            }
        }
        if (!why.isEmpty()) {
            plan.leftOut.append(
                {protocolName(eq < 0 ? QString() : entry.left(eq).trimmed()), address, why});
        }
    }
    QStringList rules;
    // Each of http, https and ftp gets its own proxy or else the catch-all: "proxy:8080" alone
    // gives "http=proxy:8080;https=proxy:8080;ftp=proxy:8080". Socks comes only from its own
    // entry.
    for (const QString& protocol : protocols) {
        const QString proxy = byProtocol.value(protocol);
        if (!proxy.isEmpty() || !forAll.isEmpty()) {
            rules << protocol + QLatin1Char('=') + (proxy.isEmpty() ? forAll : proxy);
        }
    }
    if (!socks.isEmpty()) {
        rules << QStringLiteral("socks=") + socks;
    }
    plan.rules = rules.join(QLatin1Char(';'));
    return plan;
}

QString EngineProxyRules(const QString& proxyServer) {
    return PlanEngineProxy(proxyServer).rules;
}

QString EngineProxyRules(bool proxyEnabled, const QString& proxyServer) {
    return proxyEnabled ? EngineProxyRules(proxyServer) : QString();
}

}  // namespace quillane
