#pragma once

#include <QFrame>
#include <QList>
#include <QSet>
#include <QUrl>
#include <QWebEnginePage>
#include <optional>

class QLabel;
class QPushButton;

namespace quillane::platform {

class SitePermissions;

// A site's request for a power (notifications, location, camera, microphone, screen, the mouse
// pointer), asked inside the window: a bar over the page names the site and offers Allow and
// Block. One question at a time; a few more wait their turn and the rest are answered no at once,
// so that the page never waits for nothing and cannot fill the window with questions. Allow holds
// for the site for the rest of the run; after Block the site's request is answered no at once
// until the user goes somewhere.
class PermissionBar : public QFrame {
    Q_OBJECT
  public:
    PermissionBar(QWebEnginePage* page, SitePermissions& allowed, QWidget* parent);

    // The user went somewhere: blocked sites may ask again.
    void userGoes();

    // The question shown, for tests.
    QLabel* question() const { return question_; }
    int waiting() const { return static_cast<int>(waiting_.size()); }

    // What the question says of each power.
    static QString Question(const QString& site, QWebEnginePage::Feature feature);

  private:
    struct Request {
        QUrl origin;
        QWebEnginePage::Feature feature;
    };
    void onRequested(const QUrl& origin, QWebEnginePage::Feature feature);
    void onCanceled(const QUrl& origin, QWebEnginePage::Feature feature);
    void answer(bool allow);
    void reply(const Request& request, bool allow);
    void showNext();
    void answerAllNo();

    QWebEnginePage* page_;
    SitePermissions& allowed_;
    QLabel* question_;
    QPushButton* allow_;
    QPushButton* block_;
    std::optional<Request> asked_;
    QList<Request> waiting_;
    QSet<QString> blocked_;
};

}  // namespace quillane::platform
