#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

namespace quillane::test {

// A small web server on 127.0.0.1 for tests and benchmarks: serves the pages it was given and
// remembers every path asked for. Nothing leaves this machine.
class PageServer : public QObject {
    Q_OBJECT
  public:
    explicit PageServer(QObject* parent = nullptr);

    quint16 port() const { return server_.serverPort(); }
    QString url(const QString& path) const;
    void setPage(const QString& path, const QByteArray& body,
                 const QByteArray& contentType = "text/html; charset=utf-8");
    // A further header line ("Name: value") sent with `path`.
    void setHeader(const QString& path, const QByteArray& line) { headers_[path] = line; }
    // Requests for `path` are never answered: a page that uses it stays loading.
    void holdPath(const QString& path) { held_ << path; }
    // `path` is answered only with HTTP Basic credentials "user:password"; without them (or
    // with others) with 401 and a challenge for `realm`.
    void requireLogin(const QString& path, const QByteArray& userAndPassword,
                      const QByteArray& realm) {
        logins_[path] = {"Basic " + userAndPassword.toBase64(), realm};
    }

    QStringList requests;  // paths, in the order asked for

  signals:
    void requested(const QString& path);

  private:
    void onConnection();

    QTcpServer server_;
    QHash<QString, std::pair<QByteArray, QByteArray>> pages_;
    QHash<QString, QByteArray> headers_;
    QStringList held_;
    QHash<QString, std::pair<QByteArray, QByteArray>> logins_;  // path: credentials, realm
};

}  // namespace quillane::test
