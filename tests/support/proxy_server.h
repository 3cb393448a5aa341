#pragma once

#include <QObject>
#include <QStringList>
#include <QTcpServer>

namespace quillane::test {

// An HTTP proxy on 127.0.0.1 for tests: it logs the request line of every request a browser
// sends through it ("GET http://pages.test:8080/a.html HTTP/1.1") and passes the request on to
// 127.0.0.1 at the port of the address, whatever its host name, so nothing leaves this machine.
class ProxyServer : public QObject {
    Q_OBJECT
  public:
    explicit ProxyServer(QObject* parent = nullptr);

    quint16 port() const { return server_.serverPort(); }
    QStringList requests;  // request lines, in the order received

  private:
    void onConnection();

    QTcpServer server_;
};

// A download on 127.0.0.1 that sends its first `sentAtOnce` bytes and holds the rest until
// release(), so that a test can see a download running and cancel it.
class HeldDownloadServer : public QObject {
    Q_OBJECT
  public:
    HeldDownloadServer(QByteArray body, qsizetype sentAtOnce, QObject* parent = nullptr);

    QString url(const QString& fileName) const;
    void release();
    int connections = 0;

  private:
    void onConnection();

    QTcpServer server_;
    QByteArray body_;
    qsizetype sentAtOnce_;
    bool released_ = false;
    QList<class QTcpSocket*> waiting_;
};

}  // namespace quillane::test
