// Another program to drag from, as a file manager or another browser is: a small window titled
// "Drag source" that starts a drag of the address (or file) it was given when the mouse is
// pressed on it, and prints "started" then, and "dropped" or "refused" when the drag ends.
// Usage: drag_source URL [text]  ("text" drags it as plain text, not as a link).
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cstdio>

namespace {

class Source : public QLabel {
  public:
    Source(QString address, bool asText) : address_(std::move(address)), asText_(asText) {
        setText(address_);
        setWindowTitle(QStringLiteral("Drag source"));
        setMinimumSize(240, 80);
        setAlignment(Qt::AlignCenter);
    }

  protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* data = new QMimeData;
        if (asText_) {
            data->setText(address_);
        } else {
            data->setUrls({QUrl::fromUserInput(address_)});
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        std::puts("started");
        std::fflush(stdout);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::LinkAction);
        std::puts(done == Qt::IgnoreAction ? "refused" : "dropped");
        std::fflush(stdout);
    }

  private:
    QString address_;
    bool asText_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        return 2;
    }
    Source source(args.at(1), args.value(2) == QLatin1String("text"));
    source.move(900, 700);
    source.show();
    return app.exec();
}
