/*
 * Builds a whole Application over a fake desktop and a registry on the fixture's private XDG
 * folders, with a fake browser control for each window. The Application is only made on the first
 * app() call. Until then store() writes through a separate SettingsStore on the same registry, so
 * a test can seed settings before startup reads them.
 */
#include "fakes/app_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/main_window.h"

namespace quillane::test {

// `xdg` is declared before the private members, so it already exists when these initializers call
// its root() and dirs().
AppFixture::AppFixture()
    : ownedDesktop_(std::make_unique<FakeDesktop>(xdg.root())),
      ownedRegistry_(
          std::make_unique<reg::Registry>(reg::Registry::Locations::fromXdg(xdg.dirs()))) {
    // Raw pointers are kept because app() moves the owning pointers away; the objects themselves
    // stay where they are.
    desktop_ = ownedDesktop_.get();
    registry_ = ownedRegistry_.get();
    preStore_ = std::make_unique<SettingsStore>(*registry_);
}

AppFixture::~AppFixture() {
    // The Application goes first, then pending deleteLater deletions are run while the rest of the
    // fixture still exists.
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Application& AppFixture::app() {
    if (!app_) {
        // Services are moved in only once; later calls return the same Application.
        app_ = std::make_unique<Application>(
            Application::Services{std::move(ownedDesktop_), std::move(ownedRegistry_),
                                  [](QWidget* parent) { return new FakeBrowserControl(parent); }});
    }
    return *app_;
}

SettingsStore& AppFixture::store() {
    // Before app() this is the preliminary store, afterwards the Application's own.
    return app_ ? app_->store() : *preStore_;
}

FakeBrowserControl* AppFixture::browserOf(Form1* window) const {
    // Null when the window's control is not a FakeBrowserControl.
    return qobject_cast<FakeBrowserControl*>(window->WebBrowser1);
}

QString AppFixture::historyPath() const {
    // With the default user name this is "<root>/program/tester.txt".
    return desktop_->ProgramFolder() + "/" + desktop_->userName + ".txt";
}

void AppFixture::writeHistory(const QByteArray& bytes) const {
    QDir().mkpath(desktop_->ProgramFolder());
    QFile f(historyPath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(bytes);
    }
}

}  // namespace quillane::test
