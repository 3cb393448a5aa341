#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/application.h"
#include "fakes/fake_browser_control.h"
#include "fakes/fake_desktop.h"
#include "platform/registry/registry.h"
#include "support/temp_xdg.h"

namespace quillane::test {

// A whole Application on private XDG folders, a fake desktop and fake browser controls.
class AppFixture {
  public:
    AppFixture();
    ~AppFixture();

    // Builds the Application (the store can be filled before).
    Application& app();
    FakeDesktop& desktop() { return *desktop_; }
    SettingsStore& store();
    FakeBrowserControl* browserOf(Form1* window) const;
    QString historyPath() const;
    void writeHistory(const QByteArray& bytes) const;

    TempXdg xdg;

  private:
    FakeDesktop* desktop_;
    std::unique_ptr<FakeDesktop> ownedDesktop_;
    std::unique_ptr<reg::Registry> ownedRegistry_;
    reg::Registry* registry_;
    std::unique_ptr<SettingsStore> preStore_;
    std::unique_ptr<Application> app_;
};

// A test on a started Application: the primary main window `w` and its fake browser control.
class StartedAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
        browser = f.browserOf(w);
    }

    AppFixture f;
    Form1* w = nullptr;
    FakeBrowserControl* browser = nullptr;
};

}  // namespace quillane::test
