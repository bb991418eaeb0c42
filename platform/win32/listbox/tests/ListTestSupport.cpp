/*
 * Helpers for the list tests that create children, fill and read lists, and hold keys, pumping
 * messages after creation and key changes.
 */
#include "ListTestSupport.h"

#include "win32/Platform.h"

namespace w9x::win32::listbox::test {

HWND ListTest::Child(LPCSTR className, DWORD style, RECT at, int id, DWORD exStyle) {
  HWND child = ParentWindowTest::Child(className, "", style, at, id, exStyle);
  user.Pump();
  return child;
}

void ListTest::Add(HWND list, std::initializer_list<const char*> texts) {
  for (const char* t : texts) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
}

std::string ListTest::Text(HWND list, int index) {
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return "<LB_ERR>";
  // One extra byte takes the terminating null that LB_GETTEXT writes; the resize below drops it.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void ListTest::Holding(int vk, const std::function<void()>& action) {
  display::Event e;
  e.type = display::EventType::KeyDown;
  e.vk = vk;
  InjectInput(e);
  // The key press must be processed before the action runs, or the action would not see the key as
  // down.
  user.Pump();
  action();
  e.type = display::EventType::KeyUp;
  InjectInput(e);
  user.Pump();
}

}  // namespace w9x::win32::listbox::test
