/*
 * Decides what address a drop stands for. A list of URLs counts only by its first entry, and text
 * counts only as a single word without whitespace, read as the address bar reads it.
 */
#include "app/dropped_address.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

namespace quillane {
namespace {

bool opensAsPage(const QUrl& url) {
    static const QStringList kSchemes{QStringLiteral("http"), QStringLiteral("https"),
                                      QStringLiteral("file")};
    // File addresses pass without a host; http and https need one, so a bare "http:" is refused.
    return url.isValid() && kSchemes.contains(url.scheme().toLower()) &&
           (url.isLocalFile() || !url.host().isEmpty());
}

}  // namespace

QString DroppedAddress(const QMimeData& data) {
    if (data.hasUrls()) {
        const QList<QUrl> urls = data.urls();
        const QUrl url = urls.value(0);
        return opensAsPage(url) ? url.toString() : QString();
    }
    if (!data.hasText()) {
        return QString();
    }
    const QString text = data.text().trimmed();
    if (text.isEmpty() || text.contains(QRegularExpression(QStringLiteral("\\s")))) {
        return QString();
    }
    // The text is returned as dropped, not in the form fromUserInput made of it.
    return opensAsPage(QUrl::fromUserInput(text)) ? text : QString();
}

}  // namespace quillane
