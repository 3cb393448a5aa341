#include "support/download_server.h"

#include <sys/socket.h>

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace quillane::test {

DownloadServer::DownloadServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &DownloadServer::onConnection);
    server_.listen(QHostAddress::LocalHost, 0);
}

QString DownloadServer::url(const QString& path) const {
    return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void DownloadServer::answer(const QString& path, Answer answer) {
    answers_[path] = std::move(answer);
}

QByteArray DownloadServer::linkPage(const QString& href, const QString& attributes) {
    return ("<html><head><title>Files</title></head><body style='margin:0'>"
            "<a id=l href='" +
            href + "' " + attributes +
            " style='display:block;width:100vw;height:100vh' "
            "onmousedown='window.pressed = true'>the file</a></body></html>")
        .toUtf8();
}

void DownloadServer::setPage(const QString& path, const QByteArray& html) {
    Answer page;
    page.contentType = "text/html; charset=utf-8";
    page.disposition = "";
    page.body = html;
    answer(path, page);
}

void DownloadServer::onConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray head = socket->peek(65536);
            if (!head.contains("\r\n\r\n") || socket->property("answered").toBool()) {
                return;
            }
            socket->readAll();
            socket->setProperty("answered", true);
            const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
            const QString path = line.size() > 1 ? QString::fromUtf8(line[1]) : "/";
            requests << path;
            Answer a;
            if (auto it = answers_.constFind(path.section('?', 0, 0)); it != answers_.cend()) {
                a = *it;
            } else {
                a.status = "404 Not Found";
                a.contentType = "text/html";
                a.disposition = "";
                a.body = "<html><head><title>Not found</title></head></html>";
            }
            send(socket, a);
        });
    }
}

void DownloadServer::send(QTcpSocket* socket, const Answer& a) {
    QByteArray head = "HTTP/1.1 " + a.status + "\r\nContent-Type: " + a.contentType +
                      "\r\nCache-Control: no-store\r\nConnection: close\r\n";
    if (!a.disposition.isEmpty()) {
        head += "Content-Disposition: " + a.disposition + "\r\n";
    }
    if (a.announced != -2) {
        head += "Content-Length: " +
                QByteArray::number(a.announced >= 0 ? a.announced : a.body.size()) + "\r\n";
    }
    for (const QByteArray& header : a.headers) {
        head += header + "\r\n";
    }
    socket->write(head + "\r\n");
    const QByteArray body = a.dropAfter >= 0 ? a.body.left(a.dropAfter) : a.body;
    const bool reset = a.reset;
    // The end of the answer: a close once everything is sent, or a reset, which drops the
    // connection at once.
    auto end = [reset](QTcpSocket* s) {
        if (reset) {
            s->flush();
            s->waitForBytesWritten(1000);
            const linger hard{1, 0};
            ::setsockopt(static_cast<int>(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard,
                         sizeof hard);
            s->abort();
        } else {
            s->disconnectFromHost();
        }
    };
    if (a.chunk <= 0) {
        socket->write(body);
        end(socket);
        return;
    }
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    QPointer<QTcpSocket> guard(socket);
    connect(timer, &QTimer::timeout, socket, [guard, timer, body, sent, chunk = a.chunk, end] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        guard->write(body.mid(*sent, chunk));
        *sent += chunk;
        if (*sent >= body.size()) {
            timer->stop();
            end(guard);
        }
    });
    timer->start(20);
}

}  // namespace quillane::test
