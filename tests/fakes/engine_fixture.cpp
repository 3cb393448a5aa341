/*
 * Builds a whole Application whose windows use real web engine controls, all sharing one in-memory
 * profile owned by the fixture. As in the plain fixture, construction waits for the first app()
 * call, and store() serves a preliminary store until then. The destructor keeps a fixed order:
 * Application, then deferred deletions, a short event pump, and only then the profile. waitFor
 * pumps the Qt event loop for the tests.
 */
#include "fakes/engine_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "app/main_window.h"
#include "platform/webengine/webengine_browser_control.h"

namespace quillane::test {

EngineFixture::EngineFixture()
    : ownedDesktop_(std::make_unique<FakeDesktop>(xdg.root())),
      ownedRegistry_(
          std::make_unique<reg::Registry>(reg::Registry::Locations::fromXdg(xdg.dirs()))),
      profile_(std::make_unique<QWebEngineProfile>()) {  // off the record: nothing on disk
    desktop_ = ownedDesktop_.get();
    registry_ = ownedRegistry_.get();
    preStore_ = std::make_unique<SettingsStore>(*registry_);
}

EngineFixture::~EngineFixture() {
    // A predicate that never holds makes the waitFor below a plain 50 ms event pump before the
    // profile is released.
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pages must go before their profile.
    waitFor([] { return false; }, 50);
    profile_.reset();
}

Application& EngineFixture::app() {
    if (!app_) {
        // Plain pointers are copied out for the lambda, because the owning pointers are moved into
        // the same Services object; the profile outlives every control, given the destructor's
        // order.
        QWebEngineProfile* profile = profile_.get();
        reg::Registry* registry = registry_;
        FakeDesktop* desktop = desktop_;
        app_ = std::make_unique<Application>(Application::Services{
            std::move(ownedDesktop_), std::move(ownedRegistry_),
            [profile, registry, desktop](QWidget* parent) -> platform::BrowserControl* {
                return new platform::WebEngineBrowserControl(profile, *registry, *desktop, parent);
            }});
    }
    return *app_;
}

SettingsStore& EngineFixture::store() {
    return app_ ? app_->store() : *preStore_;
}

bool EngineFixture::waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    // Each round processes events for up to 20 ms, then sleeps 5 ms. With a condition that never
    // holds and ms = 1000, this pumps for about a second and returns false.
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Asked once more, so a condition that became true during the last round still counts.
    return done();
}

}  // namespace quillane::test
