#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <optional>

class QAction;
class QLabel;
class QTimer;
class QWidget;

namespace quillane {

class Form1;

// A page shown full screen: the main window shows the page alone over the whole screen, with a
// short notice naming the site and how to leave; Escape, the page's own exit, or the page going
// gives the window back as it was (its state, place and size, and which of its controls showed).
class FullScreen : public QObject {
    Q_OBJECT
  public:
    explicit FullScreen(Form1& window);

    bool active() const { return saved_.has_value(); }
    // The notice over the page while it is shown.
    QLabel* notice() const { return notice_; }
    // Centres the notice at the top of the window, which may have changed its size.
    void placeNotice();

  public slots:
    void on_WebBrowser1_FullScreenRequested(bool on, const QString& origin);

  private:
    void enter(const QString& origin);
    void leave();

    struct Saved {
        Qt::WindowStates state;
        QRect normalGeometry;
        QList<QPointer<QWidget>> hidden;  // the controls that showed, hidden for the page
    };

    Form1& w_;
    std::optional<Saved> saved_;
    QAction* escape_;
    QLabel* notice_ = nullptr;
    QTimer* noticeTimer_ = nullptr;
};

}  // namespace quillane
