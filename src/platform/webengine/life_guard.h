#pragma once

#include <memory>

namespace quillane::platform {

// Whether an object still stands, for the callbacks the engine calls later. The engine answers
// a page's pending scripts while the page is being destroyed, when the objects around it are
// half gone already and a QPointer to them still holds: a callback checks its token instead.
class LifeGuard {
  public:
    class Token {
      public:
        explicit operator bool() const { return *alive_; }

      private:
        friend class LifeGuard;
        explicit Token(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}
        std::shared_ptr<const bool> alive_;
    };

    LifeGuard() = default;
    ~LifeGuard() { *alive_ = false; }
    LifeGuard(const LifeGuard&) = delete;
    LifeGuard& operator=(const LifeGuard&) = delete;

    Token token() const { return Token(alive_); }

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quillane::platform
