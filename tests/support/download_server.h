#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

namespace quillane::test {

// A web server on 127.0.0.1 that misbehaves as the web does: it lies about lengths, drops or
// resets connections part-way, answers with errors, sends names a server should not, and sends
// slowly. Each path has its answer; every request is remembered.
class DownloadServer : public QObject {
    Q_OBJECT
  public:
    struct Answer {
        QByteArray status = "200 OK";
        QByteArray contentType = "application/octet-stream";
        QByteArray disposition = "attachment";  // "" sends no Content-Disposition
        QByteArray body;
        qint64 announced = -1;      // the Content-Length sent; -1: the body's, -2: none
        qsizetype dropAfter = -1;   // the connection ends after this many bytes of the body
        bool reset = false;         // it ends with a reset (RST) instead of a close (FIN)
        int chunk = 0;              // sent this many bytes at a time, 20 ms apart; 0: at once
        QList<QByteArray> headers;  // more header lines
    };

    explicit DownloadServer(QObject* parent = nullptr);

    QString url(const QString& path) const;
    void answer(const QString& path, Answer answer);
    int requestsFor(const QString& path) const { return requests.count(path); }
    // A page whose every click (anywhere on it) goes to `href`; the page notes each press in
    // `window.pressed`.
    static QByteArray linkPage(const QString& href, const QString& attributes = QString());
    void setPage(const QString& path, const QByteArray& html);

    QStringList requests;  // paths with their query, in the order asked for

  private:
    void onConnection();
    void send(class QTcpSocket* socket, const Answer& answer);

    QTcpServer server_;
    QHash<QString, Answer> answers_;
};

}  // namespace quillane::test
