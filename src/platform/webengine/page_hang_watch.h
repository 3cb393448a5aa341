#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QBoxLayout;
class QWebEngineView;

namespace quillane::platform {

class NotRespondingBar;
class PageProcessWatch;

// Tells the user when the page they wait on does not answer. From a click or a key on the page,
// or a page they asked for, until the page has answered (and its load, if any, has ended), the
// page's process is asked a question at a time in a world of the program's own, which the page
// cannot see; a question that stays unanswered for five seconds means the page's process is
// stuck (a script that never ends), and a bar says so, offering Wait and Stop page. Stop page
// ends the process: the page's window then says so, and the next page loads at once.
class PageHangWatch : public QObject {
    Q_OBJECT
  public:
    // The bar goes into `layout`, above the view.
    PageHangWatch(QWebEngineView* view, QBoxLayout* layout, PageProcessWatch& processWatch,
                  QObject* parent);

    // The user acted on the page or asked for a page: they wait for it.
    void userWaits();
    NotRespondingBar* bar() const { return bar_; }

    // How long a question may stay unanswered before the page counts as not responding.
    static constexpr int kNotAnsweringMs = 5000;

  private:
    void ask();
    void answered(quint64 question);
    void check();
    void documentChanged();
    void stopWatching();
    void waitChosen();
    void stopChosen();

    QWebEngineView* view_;
    PageProcessWatch& processWatch_;
    NotRespondingBar* bar_;  // a child of the view's parent, as the view
    QTimer ticks_;
    QElapsedTimer sinceAction_;
    QElapsedTimer sinceAsked_;
    bool waiting_ = false;  // the user waits on the page
    bool loading_ = false;  // a load is under way
    bool asking_ = false;   // a question is out
    quint64 question_ = 0;  // the one that counts; answers to older ones are not
};

// Ends the process of a page (its id as the engine gives it); false when there is none.
bool EndPageProcess(qint64 pid);

}  // namespace quillane::platform
