#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <future>
#include <optional>
#include <utility>

#include "app/address_index.h"
#include "platform/files/durable_file.h"

namespace quillane {

// The typed-address history as read from its file, with the address bar's index over it.
struct PreparedHistory {
    QStringList lines;
    AddressIndex index;
};

// The typed-address history, read and indexed on a worker thread while the web engine starts its
// helper processes: the interface thread waits for them then, so a long history costs the first
// window nothing. Ends (waiting for the worker) with the object.
class StartPreparation {
  public:
    explicit StartPreparation(const QString& historyPath);
    ~StartPreparation();
    StartPreparation(const StartPreparation&) = delete;
    StartPreparation& operator=(const StartPreparation&) = delete;

    // Until the worker has done its reading.
    void wait() const;
    // The history of `path`, once, when that is the file read and it has not changed since;
    // otherwise (or when the worker is not done within two seconds) nothing, and the caller
    // reads the file itself.
    std::optional<PreparedHistory> takeHistory(const QString& path);

  private:
    struct Read {
        PreparedHistory history;
        platform::FileStamp stamp;  // to tell whether the file changed after it was read
    };
    const QString historyPath_;
    std::future<std::optional<Read>> work_;
};

}  // namespace quillane
