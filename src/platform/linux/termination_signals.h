#pragma once

#include <QObject>

class QSocketNotifier;

namespace quillane::platform {

// The session's request to end (SIGTERM at log-out, shutdown or `kill`; SIGHUP when the terminal
// goes; SIGINT for Ctrl+C), delivered to the event loop so that the program ends in order:
// settings, history and the pages' stored data reach the disk. A second such signal ends the
// program at once, as it would have without this.
class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  signals:
    void terminationRequested();

  private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quillane::platform
