#include "app/start_preparation.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

#include "app/history_file.h"

namespace quillane {
namespace {

// The toolkit loads its image readers and matches the interface font on first use; both are
// shared by the whole process, so doing it here spares the interface thread.
void WarmUpImagesAndFonts() {
    QImage(QStringLiteral(":/quillane/icons/16x16/apps/quillane.png"));
    QFontMetricsF(QGuiApplication::font()).horizontalAdvance(QStringLiteral("Quillane"));
}

}  // namespace

StartPreparation::StartPreparation(const QString& historyPath) : historyPath_(historyPath) {
    work_ = std::async(std::launch::async, [path = historyPath_]() -> std::optional<Read> {
        WarmUpImagesAndFonts();
        const QFileInfo before(path);
        if (!before.exists()) {
            return std::nullopt;
        }
        Read read;
        read.size = before.size();
        read.modified = before.lastModified();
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
    if (!work_.valid()) {
        return std::nullopt;
    }
    std::optional<Read> read = work_.get();
    if (!read || path != historyPath_) {
        return std::nullopt;
    }
    // Written to since (another program, or a clock step): read again.
    const QFileInfo now(path);
    if (!now.exists() || now.size() != read->size || now.lastModified() != read->modified) {
        return std::nullopt;
    }
    return std::move(read->history);
}

}  // namespace quillane
