// The DDE client conversation component against a server of the test's own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "dde/DdeServer.h"
#include "testing/forms/FormTest.h"
#include "vcl/DdeMan.h"

namespace {

using w9x::dde::ServerEvent;
using w9x::testing::FormTest;
using w9x::testing::RegisterDescription;

// A Program Manager stand-in stepping in a thread of its own, since connecting waits for
// the server's answer.
class Server {
 public:
  // The thread starts only once registration has succeeded, because Run dereferences server_. It
  // starts in the constructor body, when the mutex, the condition variable and the counters it
  // uses already exist.
  Server() : server_(w9x::dde::DdeServer::Register("ProgMan", {"ProgMan"})) {
    if (server_) thread_ = std::thread([this] { Run(); });
  }
  // Run looks at stop_ between two steps, so the join waits for the step in progress to end. A
  // thread still joinable when its std::thread is destroyed would end the process, and one that
  // never started is not joinable.
  ~Server() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool Registered() const { return server_ != nullptr; }
  // The commands received, once `count` have come or the time-out passed.
  std::vector<std::string> WaitForCommands(std::size_t count) {
    std::unique_lock lock(mutex_);
    // The predicate is tested before the first wait, so commands that came earlier count too.
    // After a time-out the shorter list is returned as it is, and the caller's comparison shows
    // what did arrive.
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return commands_.size() >= count; });
    return commands_;
  }
  int Connections() {
    std::lock_guard lock(mutex_);
    return connections_;
  }

 private:
  void Run() {
    while (!stop_) {
      // Step runs without the lock. The lock is taken for each event alone, so the test's thread
      // can read the results in between.
      for (const ServerEvent& e : server_->Step(20)) {
        std::lock_guard lock(mutex_);
        if (e.kind == ServerEvent::Kind::Execute) commands_.push_back(e.command);
        if (e.kind == ServerEvent::Kind::Connected) ++connections_;
        changed_.notify_all();
      }
    }
  }
  std::unique_ptr<w9x::dde::DdeServer> server_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> commands_;
  int connections_ = 0;
  std::thread thread_;
};

class TProgressTestForm : public TForm {
  W9X_CLASS(TProgressTestForm, TForm)
  explicit TProgressTestForm(TComponent* owner) : TForm(owner) {}
  // Set by the form reader under the name given in Publish, which has to match the object's name
  // in the description.
  TDdeClientConv* DDEClient = nullptr;
  static void Publish(w9x::vcl::Published<TProgressTestForm>& p) {
    p.Field("DDEClient", &TProgressTestForm::DDEClient);
  }
};
W9X_IMPLEMENT_CLASS(TProgressTestForm)

class DdeManTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    RegisterDescription(R"(object ProgressTestForm: TProgressTestForm
  Caption = 'Programm wird installiert...'
  object DDEClient: TDdeClientConv
    DdeService = 'ProgMan'
  end
end
)");
  }
  static TProgressTestForm* CreateForm() { return MakeForm<TProgressTestForm>(); }
};

TEST_F(DdeManTest, ConnectsWhenItsFormIsCreatedAndSendsWithoutWaiting) {
  Server server;
  ASSERT_TRUE(server.Registered());
  TProgressTestForm* form = CreateForm();
  EXPECT_EQ(form->DDEClient->DdeService(), "ProgMan");
  EXPECT_EQ(form->DDEClient->ConnectMode(), ddeAutomatic);
  // No OpenLink came before this: the automatic connect mode opened the conversation while the
  // form was being read.
  EXPECT_TRUE(form->DDEClient->Connected());
  // Open while open does nothing.
  EXPECT_TRUE(form->DDEClient->OpenLink());
  char buffer[256] = "[CreateGroup(\"Orbelin\")]";
  EXPECT_TRUE(form->DDEClient->ExecuteMacro(buffer, false));
  EXPECT_TRUE(form->DDEClient->ExecuteMacro("[AddItem(\"C:\\PACK\\ORB.EXE\",Orbelin)]", false));
  // The commands arrive on the server's thread, so the test waits for both before it compares
  // them, order included.
  EXPECT_EQ(server.WaitForCommands(2),
            (std::vector<std::string>{"[CreateGroup(\"Orbelin\")]", "[AddItem(\"C:\\PACK\\ORB.EXE\",Orbelin)]"}));
  // Still one, although OpenLink was called a second time above.
  EXPECT_EQ(server.Connections(), 1);
  form->DDEClient->CloseLink();
  // Closing clears the service name, and a macro sent afterwards returns false.
  EXPECT_EQ(form->DDEClient->DdeService(), "");
  EXPECT_FALSE(form->DDEClient->ExecuteMacro("[DeleteGroup(\"Orbelin\")]", false));
}

TEST_F(DdeManTest, WithoutAServerTheConversationForgetsServiceAndTopic) {
  // No Program Manager beside the test program or on the path: the start fails, and
  // nothing is reported.
  TProgressTestForm* form = CreateForm();
  EXPECT_FALSE(form->DDEClient->Connected());
  EXPECT_EQ(form->DDEClient->DdeService(), "");
  // The failed connection has emptied the service, so opening again by hand fails as well.
  EXPECT_FALSE(form->DDEClient->OpenLink());
  EXPECT_FALSE(form->DDEClient->ExecuteMacro("[CreateGroup(\"Orbelin\")]", false));
}

}  // namespace
