#pragma once

#include <QWebEngineProfile>
#include <functional>
#include <memory>

#include "app/application.h"
#include "fakes/fake_desktop.h"
#include "platform/registry/registry.h"
#include "settings/settings_store.h"
#include "support/page_server.h"
#include "support/temp_xdg.h"

namespace quillane::test {

// A whole Application on the real web engine (a private, in-memory profile), a fake desktop
// and private XDG folders, with a page server on 127.0.0.1.
class EngineFixture {
  public:
    EngineFixture();
    ~EngineFixture();

    Application& app();
    FakeDesktop& desktop() { return *desktop_; }
    SettingsStore& store();
    // Runs the event loop until `done` holds or `ms` pass; returns `done()`.
    static bool waitFor(const std::function<bool()>& done, int ms = 20000);

    TempXdg xdg;
    PageServer server;

  private:
    FakeDesktop* desktop_;
    std::unique_ptr<FakeDesktop> ownedDesktop_;
    std::unique_ptr<reg::Registry> ownedRegistry_;
    reg::Registry* registry_;
    std::unique_ptr<SettingsStore> preStore_;
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<Application> app_;
};

}  // namespace quillane::test
