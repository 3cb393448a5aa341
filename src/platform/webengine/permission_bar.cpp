/*
 * Asks the user, in a bar over the page, whether a site may use a feature, and passes each answer
 * back to the page. onRequested answers at once what is already allowed, blocked or one too many,
 * drops duplicates, and queues the rest; showNext puts the first queued request in asked_ and on
 * the bar. answer stores an Allow in SitePermissions or a Block in blocked_, replies, and drops
 * queued requests with the same key. A canceled request leaves the queue, and a new load denies
 * everything pending.
 */
#include "platform/webengine/permission_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/webengine/page_messages.h"
#include "platform/webengine/site_permissions.h"

namespace quillane::platform {
namespace {

// Questions that wait behind the one shown; further ones are answered no.
constexpr int kMaxWaiting = 4;

// Requests are compared by their SitePermissions key, so two requests with one key are a single
// question.
bool same(const QUrl& a, QWebEnginePage::Feature fa, const QUrl& b, QWebEnginePage::Feature fb) {
    return SitePermissions::key(a, fa) == SitePermissions::key(b, fb);
}

}  // namespace

QString PermissionBar::Question(const QString& site, QWebEnginePage::Feature feature) {
    switch (feature) {
        case QWebEnginePage::Notifications:
            return tr("%1 wants to show notifications.").arg(site);
        case QWebEnginePage::Geolocation:
            return tr("%1 wants to know your location.").arg(site);
        case QWebEnginePage::MediaAudioCapture:
            return tr("%1 wants to use your microphone.").arg(site);
        case QWebEnginePage::MediaVideoCapture:
            return tr("%1 wants to use your camera.").arg(site);
        case QWebEnginePage::MediaAudioVideoCapture:
            return tr("%1 wants to use your camera and microphone.").arg(site);
        case QWebEnginePage::MouseLock:
            return tr("%1 wants to hide the mouse pointer and take it over. Escape gives it back.")
                .arg(site);
        case QWebEnginePage::DesktopVideoCapture:
            return tr("%1 wants to see your screen.").arg(site);
        case QWebEnginePage::DesktopAudioVideoCapture:
            return tr("%1 wants to see your screen and hear its sound.").arg(site);
    }
    // A feature not named above gets a general question.
    return tr("%1 wants a power of your computer's.").arg(site);
}

PermissionBar::PermissionBar(QWebEnginePage* page, SitePermissions& allowed, QWidget* parent)
    : QFrame(parent),
      page_(page),
      allowed_(allowed),
      question_(new QLabel(this)),
      allow_(new QPushButton(tr("&Allow"), this)),
      block_(new QPushButton(tr("Bloc&k"), this)) {
    setObjectName(QStringLiteral("permissionBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    question_->setObjectName(QStringLiteral("permissionQuestion"));
    question_->setTextFormat(Qt::PlainText);
    question_->setWordWrap(true);
    allow_->setObjectName(QStringLiteral("allow"));
    block_->setObjectName(QStringLiteral("block"));
    for (QPushButton* button : {allow_, block_}) {
        // Neither button becomes a default that Return would press.
        button->setAutoDefault(false);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(question_, 1);
    layout->addWidget(allow_);
    layout->addWidget(block_);
    connect(allow_, &QPushButton::clicked, this, [this] { answer(true); });
    connect(block_, &QPushButton::clicked, this, [this] { answer(false); });
    connect(page_, &QWebEnginePage::featurePermissionRequested, this, &PermissionBar::onRequested);
    connect(page_, &QWebEnginePage::featurePermissionRequestCanceled, this,
            &PermissionBar::onCanceled);
    // A question belongs to the document that asked it: another document gets a no for it.
    connect(page_, &QWebEnginePage::loadStarted, this, &PermissionBar::answerAllNo);
    hide();
}

void PermissionBar::userGoes() {
    blocked_.clear();
}

void PermissionBar::onRequested(const QUrl& origin, QWebEnginePage::Feature feature) {
    // An allowed request is granted without showing the bar.
    if (allowed_.allowed(origin, feature)) {
        reply({origin, feature}, true);
        return;
    }
    const auto isIt = [&](const Request& r) { return same(r.origin, r.feature, origin, feature); };
    if (asked_ && isIt(*asked_)) {
        return;  // the answer to the question shown answers this one too
    }
    // A duplicate gets no reply of its own; the reply to the one already queued, sent for the same
    // origin and feature, answers it too.
    if (std::any_of(waiting_.begin(), waiting_.end(), isIt)) {
        return;
    }
    // With four waiting, a fifth different request is denied at once.
    if (blocked_.contains(SitePermissions::key(origin, feature)) ||
        waiting_.size() >= kMaxWaiting) {
        reply({origin, feature}, false);
        return;
    }
    waiting_.append({origin, feature});
    if (!asked_) {
        showNext();
    }
}

void PermissionBar::onCanceled(const QUrl& origin, QWebEnginePage::Feature feature) {
    const auto isIt = [&](const Request& r) { return same(r.origin, r.feature, origin, feature); };
    waiting_.removeIf(isIt);
    if (asked_ && isIt(*asked_)) {
        // The canceled question needs no reply; the next one is shown in its place.
        asked_.reset();
        showNext();
    }
}

void PermissionBar::answer(bool allow) {
    if (!asked_) {
        return;
    }
    // asked_ is cleared before anything is replied or stored.
    const Request request = *std::exchange(asked_, std::nullopt);
    if (allow) {
        allowed_.allow(request.origin, request.feature);
    } else {
        blocked_.insert(SitePermissions::key(request.origin, request.feature));
    }
    reply(request, allow);
    // What waits from the same site for the same power has its answer too.
    waiting_.removeIf([&](const Request& r) {
        return same(r.origin, r.feature, request.origin, request.feature);
    });
    showNext();
}

void PermissionBar::reply(const Request& request, bool allow) {
    page_->setFeaturePermission(
        request.origin, request.feature,
        allow ? QWebEnginePage::PermissionGrantedByUser : QWebEnginePage::PermissionDeniedByUser);
}

void PermissionBar::showNext() {
    if (waiting_.isEmpty()) {
        hide();
        return;
    }
    // The bar shows the site only, without path or user info, cut to fit.
    asked_ = waiting_.takeFirst();
    question_->setText(Question(ShownSite(asked_->origin), asked_->feature));
    show();
}

void PermissionBar::answerAllNo() {
    if (asked_) {
        reply(*std::exchange(asked_, std::nullopt), false);
    }
    // The queue is emptied before the replies are sent.
    for (const Request& request : std::exchange(waiting_, {})) {
        reply(request, false);
    }
    hide();
}

}  // namespace quillane::platform
