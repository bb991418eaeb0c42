// Off-screen windows on a virtual 1024x768 screen. Input comes only from Post (the
// virtual user); what is presented is only kept, so that tests see what a screen would
// show.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "display/Driver.h"

namespace w9x::display {
namespace {

// Only the event queue is guarded by mutex_, so Post may come from another thread than Poll and
// Wait. Window ids, pictures and the clipboard are used without a lock and belong to one thread.
class HeadlessDriver final : public Driver {
 public:
  const char* Name() const override { return "headless"; }
  int ScreenWidth() const override { return 1024; }
  int ScreenHeight() const override { return 768; }

  // Counting up before returning makes the first id 1, which keeps 0 free for events that name no
  // window.
  std::uint32_t CreateWindow(const std::string&, int, int, int, int, bool) override { return ++lastId_; }
  void DestroyWindow(std::uint32_t id) override { presented_.erase(id); }
  void SetTitle(std::uint32_t, const std::string&) override {}
  void SetGeometry(std::uint32_t, int, int, int, int) override {}
  void Show(std::uint32_t, bool) override {}
  void Raise(std::uint32_t) override {}
  void RaiseWithoutFocus(std::uint32_t) override {}
  void SetOwner(std::uint32_t, std::uint32_t) override {}
  bool Minimize(std::uint32_t) override { return true; }
  void SetDragArea(std::uint32_t, Area) override {}
  // Replaces the window's last picture. The id is not checked: presenting to a destroyed window
  // enters it in the map again.
  void Present(std::uint32_t id, const Surface& surface) override { presented_[id] = surface; }
  Surface Presented(std::uint32_t id) override {
    auto it = presented_.find(id);
    return it == presented_.end() ? Surface{} : it->second;
  }

  void Post(const Event& event) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      events_.push_back(event);
    }
    // Notified after the lock is released, so the woken thread does not run straight into a mutex
    // still held here.
    ready_.notify_one();
  }
  bool Poll(Event& event) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (events_.empty()) return false;
    event = std::move(events_.front());
    events_.pop_front();
    return true;
  }
  void Wait(int timeoutMs) override {
    std::unique_lock<std::mutex> lock(mutex_);
    // Tested under the lock before sleeping, so an event posted between an empty Poll and this
    // call ends the wait at once. The event stays queued for Poll to take.
    auto hasEvent = [this] { return !events_.empty(); };
    if (timeoutMs < 0)
      ready_.wait(lock, hasEvent);
    else
      ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs), hasEvent);
  }

  // False tells the caller that x and y were left as they were.
  bool PointerPosition(int&, int&) override { return false; }
  void SetCursor(CursorShape) override {}
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& utf8) override { clipboard_ = utf8; }

 private:
  std::uint32_t lastId_ = 0;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Event> events_;
  std::string clipboard_;
  std::map<std::uint32_t, Surface> presented_;
};

}  // namespace

std::unique_ptr<Driver> CreateHeadlessDriver() { return std::make_unique<HeadlessDriver>(); }

}  // namespace w9x::display
