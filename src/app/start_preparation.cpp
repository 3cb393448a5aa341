#include "app/start_preparation.h"

#include <chrono>

#include "app/history_file.h"

namespace quillane {
namespace {

// Longer than a long history takes to read from a slow disk; past it the window reads the file
// itself rather than wait on.
constexpr std::chrono::seconds kLongestWait{2};

}  // namespace

StartPreparation::StartPreparation(const QString& historyPath) : historyPath_(historyPath) {
    // The file and text classes alone: nothing of the toolkit's shared machinery (images,
    // fonts, plugins), which the engine's start uses on the interface thread meanwhile.
    work_ = std::async(std::launch::async, [path = historyPath_]() -> std::optional<Read> {
        Read read;
        read.stamp = platform::stampOf(path);
        if (!read.stamp.exists) {
            return std::nullopt;
        }
        read.history.lines = history::ReadLines(path);
        // Room before the first line: each visit puts its address at the top, and the first one
        // would otherwise copy the whole list on the interface thread.
        read.history.lines.prepend(QString());
        read.history.lines.removeFirst();
        read.history.index.reset(read.history.lines);
        return read;
    });
}

StartPreparation::~StartPreparation() {
    wait();
}

void StartPreparation::wait() const {
    if (work_.valid()) {
        work_.wait();
    }
}

std::optional<PreparedHistory> StartPreparation::takeHistory(const QString& path) {
    if (!work_.valid() || work_.wait_for(kLongestWait) != std::future_status::ready) {
        return std::nullopt;
    }
    std::optional<Read> read = work_.get();
    // Another file, or written to since (by another program): the window reads it itself.
    if (!read || path != historyPath_ || platform::stampOf(path) != read->stamp) {
        return std::nullopt;
    }
    return std::move(read->history);
}

}  // namespace quillane
