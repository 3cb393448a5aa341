#include "support/proxy_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QUrl>

namespace quillane::test {

ProxyServer::ProxyServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &ProxyServer::onConnection);
    server_.listen(QHostAddress::LocalHost, 0);
}

void ProxyServer::onConnection() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        client->setParent(this);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QTcpSocket::readyRead, client, [this, client] {
            if (client->property("forwarded").toBool()) {
                client->readAll();
                return;
            }
            const QByteArray head = client->peek(65536);
            const qsizetype end = head.indexOf("\r\n\r\n");
            if (end < 0) {
                return;  // wait for the whole request head
            }
            client->read(end + 4);
            client->setProperty("forwarded", true);
            const QByteArray requestLine = head.left(head.indexOf("\r\n"));
            requests << QString::fromUtf8(requestLine);
            const QList<QByteArray> parts = requestLine.split(' ');
            const QUrl target(QString::fromUtf8(parts.value(1)));
            if (parts.size() < 3 || !target.isValid() || target.scheme() != "http") {
                client->write(
                    "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n"
                    "Connection: close\r\n\r\n");
                client->disconnectFromHost();
                return;
            }
            // Passed on as the origin server expects it, to this machine only.
            QByteArray forwarded = parts[0] + ' ' + target.path(QUrl::FullyEncoded).toUtf8() +
                                   (target.hasQuery() ? "?" + target.query().toUtf8() : "") +
                                   " HTTP/1.1\r\nHost: " + target.authority().toUtf8() +
                                   "\r\nConnection: close\r\n\r\n";
            auto* upstream = new QTcpSocket(client);
            QPointer<QTcpSocket> to(client);
            connect(upstream, &QTcpSocket::connected, upstream,
                    [upstream, forwarded] { upstream->write(forwarded); });
            connect(upstream, &QTcpSocket::readyRead, upstream, [upstream, to] {
                if (to) {
                    to->write(upstream->readAll());
                }
            });
            connect(upstream, &QTcpSocket::disconnected, upstream, [to] {
                if (to) {
                    to->disconnectFromHost();
                }
            });
            connect(upstream, &QTcpSocket::errorOccurred, upstream, [upstream, to] {
                if (to && upstream->state() != QAbstractSocket::ConnectedState) {
                    to->write(
                        "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n"
                        "Connection: close\r\n\r\n");
                    to->disconnectFromHost();
                }
            });
            upstream->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(target.port(80)));
        });
    }
}

HeldDownloadServer::HeldDownloadServer(QByteArray body, qsizetype sentAtOnce, QObject* parent)
    : QObject(parent), body_(std::move(body)), sentAtOnce_(sentAtOnce) {
    connect(&server_, &QTcpServer::newConnection, this, &HeldDownloadServer::onConnection);
    server_.listen(QHostAddress::LocalHost, 0);
}

QString HeldDownloadServer::url(const QString& fileName) const {
    return QString("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(fileName);
}

void HeldDownloadServer::release() {
    released_ = true;
    for (QTcpSocket* socket : std::exchange(waiting_, {})) {
        if (socket->state() == QAbstractSocket::ConnectedState) {
            socket->write(body_.mid(sentAtOnce_));
            socket->disconnectFromHost();
        }
    }
}

void HeldDownloadServer::onConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections;
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { waiting_.removeAll(socket); });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (!socket->peek(65536).contains("\r\n\r\n") ||
                socket->property("answered").toBool()) {
                return;
            }
            socket->readAll();
            socket->setProperty("answered", true);
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                "Content-Disposition: attachment\r\nContent-Length: " +
                QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n");
            if (released_) {
                socket->write(body_);
                socket->disconnectFromHost();
            } else {
                socket->write(body_.left(sentAtOnce_));
                waiting_ << socket;
            }
        });
    }
}

}  // namespace quillane::test
