#pragma once
// Fixtures of the check list control's tests: a shown form of its own per test, and list
// boxes that record every message reaching their window procedure.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/tests/TempPrefix.h"
#include "checklist/myctrl.h"
#include "testing/VirtualUser.h"
#include "testing/forms/FormTest.h"
#include "vcl/Vcl.h"
#include "win32/Controls.h"
#include "win32/Win32.h"

namespace checklist::testing {

struct Sent {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  int count;  // LB_SETHORIZONTALEXTENT: the window's item count as it arrived
};

// A list box of class Base that logs what its window procedure sees and opens its
// protected members to the tests.
template <class Base>
class TSpy : public Base {
 public:
  explicit TSpy(TComponent* owner) : Base(owner) {}

  std::vector<Sent> log;
  int created = 0;
  // The styles of the last window made.
  DWORD createdStyle = 0;
  DWORD createdExStyle = 0;
  // The update rectangles of the paintings the window received.
  std::vector<RECT> painted;

  void WndProc(TMessage& m) override {
    if (m.Msg == WM_PAINT && !m.WParam && this->HandleAllocated()) {
      RECT r{};
      if (GetUpdateRect(this->Handle(), &r, FALSE)) painted.push_back(r);
    }
    log.push_back({m.Msg, m.WParam, m.LParam, m.Msg == LB_SETHORIZONTALEXTENT ? Count() : -1});
    Base::WndProc(m);
  }
  void ClearLog() {
    log.clear();
    painted.clear();
  }
  std::vector<WPARAM> WParamsOf(UINT msg) const {
    std::vector<WPARAM> out;
    for (const Sent& s : log)
      if (s.msg == msg) out.push_back(s.wParam);
    return out;
  }
  int CountOf(UINT msg) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [msg](const Sent& s) { return s.msg == msg; }));
  }
  std::vector<UINT> Messages() const {
    std::vector<UINT> out;
    for (const Sent& s : log) out.push_back(s.msg);
    return out;
  }
  // The item data the window itself holds, past the control's own reading of it.
  LRESULT WindowItemData(int index) { return Base::Send(LB_GETITEMDATA, static_cast<WPARAM>(index), 0); }

  int BaseItemWidth(int index) { return TmyCustomListBox::GetItemWidth(index); }
  using Base::GetItemWidth;
  using Base::MaxItemWidth;
  using Base::SavedItems;
  using Base::Send;

 protected:
  void CreateParams(TCreateParams& params) override {
    Base::CreateParams(params);
    createdStyle = params.Style;
    createdExStyle = params.ExStyle;
  }
  void CreateWnd() override {
    ++created;
    Base::CreateWnd();
  }

 private:
  int Count() {
    if (!this->HandleAllocated() || !this->DefWndProc()) return -1;
    return static_cast<int>(CallWindowProcA(this->DefWndProc(), this->Handle(), LB_GETCOUNT, 0, 0));
  }
};

using TSpyListBox = TSpy<TmyCustomListBox>;
using TSpyCheckListBox = TSpy<TmyCheckListBox>;

class ListBoxTest : public w9x::testing::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form = Create<TForm>(nullptr);
    form->SetBounds(0, 0, 420, 300);
    form->Show();
  }
  void TearDown() override {
    form->Free();
    FormTest::TearDown();
  }
  // A list box on the form, at the status window's place.
  template <class T>
  T* Make(int width = 281, int height = 105) {
    T* box = new T(form);
    box->SetParent(form);
    box->SetBounds(120, 64, width, height);
    return box;
  }
  static void AddAll(TmyCustomListBox* box, std::initializer_list<const char*> texts) {
    for (const char* t : texts) box->Items()->Add(t);
  }
  // The message of the list-index error that `action` raises ("" when it raises none).
  static std::string ListIndexMessage(const std::function<void()>& action) {
    try {
      action();
    } catch (const EStringListError& e) {
      return e.Message();
    }
    return "";
  }
  static std::string IndexText(int index) {
    return std::string("Listenindex au\xDF" "erhalb des zul\xE4" "ssigen Bereichs: ") + std::to_string(index);
  }

  w9x::testing::VirtualUser user;
  TForm* form = nullptr;
};

}  // namespace checklist::testing
