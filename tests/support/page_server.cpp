#include "support/page_server.h"

#include <QTcpSocket>

namespace quillane::test {

PageServer::PageServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &PageServer::onConnection);
    server_.listen(QHostAddress::LocalHost, 0);
}

QString PageServer::url(const QString& path) const {
    return QString("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void PageServer::setPage(const QString& path, const QByteArray& body,
                         const QByteArray& contentType) {
    pages_[path] = {body, contentType};
}

void PageServer::onConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray head = socket->peek(65536);
            if (!head.contains("\r\n\r\n")) {
                return;  // wait for the whole request head
            }
            socket->readAll();
            const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
            QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine[1]) : "/";
            const QString bare = path.section('?', 0, 0);
            requests << path;
            emit requested(path);
            if (held_.contains(bare)) {
                return;  // left waiting until the server goes
            }
            QByteArray response;
            if (auto login = logins_.constFind(bare);
                login != logins_.cend() &&
                !head.contains("\r\nAuthorization: " + login->first + "\r\n")) {
                const QByteArray body = "<html><head><title>Unauthorized</title></head></html>";
                response = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"" +
                           login->second + "\"\r\nContent-Type: text/html\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            } else if (auto it = pages_.constFind(bare); it != pages_.cend()) {
                const QByteArray extra = headers_.value(bare);
                response = "HTTP/1.1 200 OK\r\nContent-Type: " + it->second +
                           (extra.isEmpty() ? QByteArray() : "\r\n" + extra) +
                           "\r\nContent-Length: " + QByteArray::number(it->first.size()) +
                           "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + it->first;
            } else {
                const QByteArray body = "<html><head><title>Not found</title></head></html>";
                response = "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            }
            socket->write(response);
            socket->disconnectFromHost();
        });
    }
}

}  // namespace quillane::test
