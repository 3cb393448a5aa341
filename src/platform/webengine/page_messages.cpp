#include "platform/webengine/page_messages.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>
#include <algorithm>

#include "platform/webengine/page_message_dialog.h"

namespace quillane::platform {
namespace {

const QChar kEllipsis(0x2026);

// The first `length` characters of `text`, never half of a surrogate pair.
QString cut(const QString& text, qsizetype length) {
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

// The origin as a caption shows it: short enough for a title bar.
QString originName(const QUrl& origin) {
    constexpr qsizetype kMaxLength = 80;
    const QString name = origin.toDisplayString();
    if (name.isEmpty() || name == QLatin1String("null")) {
        return QObject::tr("this page");
    }
    return name.size() <= kMaxLength ? name : cut(name, kMaxLength - 1) + kEllipsis;
}

QString caption(PageMessages::Kind kind, const QUrl& origin) {
    switch (kind) {
        case PageMessages::Kind::Alert:
            return QObject::tr("JavaScript Alert - %1").arg(originName(origin));
        case PageMessages::Kind::Confirm:
            return QObject::tr("JavaScript Confirm - %1").arg(originName(origin));
        case PageMessages::Kind::Prompt:
            break;
    }
    return QObject::tr("JavaScript Prompt - %1").arg(originName(origin));
}

}  // namespace

QString ShownAddress(const QUrl& address, qsizetype maxLength) {
    QString shown = address.toDisplayString();
    const bool misleading = std::any_of(shown.cbegin(), shown.cend(), [](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Other_Format;
    });
    if (misleading) {
        shown = QString::fromLatin1(address.toEncoded());
    }
    return shown.size() <= maxLength ? shown : cut(shown, maxLength - 1) + kEllipsis;
}

QString ShownSite(const QUrl& address, qsizetype maxLength) {
    return ShownAddress(address.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                         QUrl::RemoveQuery | QUrl::RemoveFragment),
                        maxLength);
}

QString FitPageMessage(const QString& message, int maxRows, int maxColumns) {
    QStringList lines = message.split(QLatin1Char('\n'));
    QStringList shown;
    int rows = 0;
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        const qsizetype needed =
            std::max<qsizetype>(1, (line.size() + maxColumns - 1) / maxColumns);
        if (rows + needed <= maxRows) {
            shown.append(line);
            rows += static_cast<int>(needed);
            continue;
        }
        const qsizetype room = qsizetype(maxRows - rows) * maxColumns;
        if (room > 0) {
            shown.append(cut(line, room - 1) + kEllipsis);
        } else if (!shown.isEmpty()) {
            QString& last = shown.last();
            last = (last.size() >= maxColumns ? cut(last, last.size() - 1) : last) + kEllipsis;
        }
        break;
    }
    return shown.join(QLatin1Char('\n'));
}

PageMessages::PageMessages(QWebEnginePage* page) : QObject(page) {
    setObjectName(QStringLiteral("PageMessages"));
}

PageMessages* PageMessages::of(const QWebEnginePage* page) {
    return page ? page->findChild<PageMessages*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool PageMessages::show(Kind kind, const QUrl& origin, const QString& message, QWidget* window,
                        QString* answer) {
    // A message while another is open (a frame of the page in another process) would stack
    // dialogs on dialogs; it is answered as the user would dismiss it.
    if (silenced_ || showing_) {
        return false;
    }
    showing_ = true;
    QPointer<PageMessages> self(this);
    // On the heap, owned by the window: if the window goes while the dialog is open (the
    // program ends), the dialog goes with it and its loop returns.
    QPointer<PageMessageDialog> dialog =
        new PageMessageDialog(kind, caption(kind, origin), FitPageMessage(message),
                              answer ? *answer : QString(), shown_ > 0, window);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!self) {
        return false;
    }
    showing_ = false;
    ++shown_;
    if (!dialog) {
        return false;
    }
    if (dialog->silenceChosen()) {
        silenced_ = true;
    }
    if (accepted && answer) {
        *answer = dialog->answer();
    }
    delete dialog;
    return accepted;
}

void PageMessages::allowAgain() {
    silenced_ = false;
    shown_ = 0;
}

}  // namespace quillane::platform
