// The drag machinery: a drag is armed by BeginDrag, begins once the mouse has moved the
// drag distance (or at once), follows the mouse over possible targets and ends with a drop
// on a target that accepts it or with a cancel (Esc, the right button, a release that
// nobody accepts). The control that started it keeps the mouse captured meanwhile.
#include <cstdlib>
#include <optional>

#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace {
// One drag, kept by value from BeginDrag to its end. `active` stays false until the drag distance
// is passed, `accepted` is the current target's last answer, and `targetPos` is in that target's
// client coordinates.
struct DragState {
  TControl* control = nullptr;
  TDragObject* object = nullptr;
  bool active = false;
  POINT start{};
  TControl* target = nullptr;
  bool accepted = false;
  POINT targetPos{};
};
// Empty means no drag, so at most one runs at a time. Event handlers can end it, which is why the
// code tests it again after calling out.
std::optional<DragState> gDrag;

TCursor CursorFor(bool accepted, TControl* control) { return accepted ? control->DragCursor() : crNoDrop; }

void ShowDragCursor(TCursor cursor) {
  LPCSTR id = IDC_ARROW;
  if (cursor == crNoDrop || cursor == crNo) id = IDC_NO;
  SetCursor(LoadCursorA(nullptr, id));
}

// WindowFromPoint finds the windowed control, and ControlAtPos is then asked for a windowless
// child at the same point, which wins over its parent. The result is null when FindControl returns
// no control.
TControl* FindDragTarget(POINT screen) {
  TWinControl* w = w9x::vcl::FindControl(WindowFromPoint(screen));
  if (!w) return nullptr;
  POINT client = screen;
  ScreenToClient(w->Handle(), &client);
  TControl* c = w->ControlAtPos(client, false);
  if (c && !dynamic_cast<TWinControl*>(c)) return c;
  return w;
}

TObject* SourceOf(const DragState& d) { return d.object ? static_cast<TObject*>(d.object) : d.control; }

void DragTo(POINT screen) {
  DragState& d = *gDrag;
  TControl* target = FindDragTarget(screen);
  TObject* source = SourceOf(d);
  // Going from one control to another sends dsDragLeave to the old and dsDragEnter to the new;
  // staying sends dsDragMove. `accepted` is cleared in between, so that the old target's answer
  // cannot hold for the new one.
  if (target != d.target) {
    if (d.target) {
      bool ignored = false;
      POINT p = d.target->ScreenToClient(screen);
      d.target->DragOver(source, p.x, p.y, dsDragLeave, ignored);
      if (!gDrag) return;
    }
    d.target = target;
    d.accepted = false;
    if (target) {
      POINT p = target->ScreenToClient(screen);
      target->DragOver(source, p.x, p.y, dsDragEnter, d.accepted);
      if (!gDrag) return;
    }
  } else if (target) {
    POINT p = target->ScreenToClient(screen);
    target->DragOver(source, p.x, p.y, dsDragMove, d.accepted);
    if (!gDrag) return;
  }
  if (gDrag->target) gDrag->targetPos = gDrag->target->ScreenToClient(screen);
  ShowDragCursor(CursorFor(gDrag->accepted, gDrag->control));
}

void Activate() {
  DragState& d = *gDrag;
  d.active = true;
  TDragObject* object = nullptr;
  d.control->DoStartDrag(object);
  if (!gDrag) return;
  gDrag->object = object;
  ShowDragCursor(d.control->DragCursor());
}

// The state is copied and gDrag emptied before any call out: ReleaseCapture sends
// WM_CAPTURECHANGED, which would otherwise end the same drag again as a cancel.
void DragDone(bool drop) {
  if (!gDrag) return;
  DragState d = *gDrag;
  gDrag.reset();
  if (GetCapture()) ReleaseCapture();
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  // A release before the drag distance is passed still has `active` false, so it ends as a cancel.
  bool accepted = drop && d.active && d.target && d.accepted;
  // The drop or cancel handler may free the source control; the token tells whether DoEndDrag can
  // still be called on it.
  auto alive = d.control->AliveToken();
  if (accepted) {
    d.target->DragDrop(SourceOf(d), d.targetPos.x, d.targetPos.y);
  } else {
    d.control->DragCanceled();
  }
  if (*alive) d.control->DoEndDrag(accepted ? d.target : nullptr, d.targetPos.x, d.targetPos.y);
}
}  // namespace

namespace w9x::vcl {
// Losing the source ends the drag without any event. Losing the target only clears it, and the
// next mouse move looks for a new one.
void ForgetDrag(TControl* control) {
  if (!gDrag) return;
  if (gDrag->control == control) {
    gDrag.reset();
    if (GetCapture()) ReleaseCapture();
  } else if (gDrag->target == control) {
    gDrag->target = nullptr;
    gDrag->accepted = false;
  }
}
}  // namespace w9x::vcl

void TControl::BeginDrag(bool immediate) {
  if (ComponentState().Contains(csDesigning) || gDrag) return;
  DragState d;
  d.control = this;
  GetCursorPos(&d.start);
  gDrag = d;
  controlState_.Exclude(csLButtonDown);
  w9x::vcl::SetCaptureControl(this);
  if (immediate) Activate();
}

bool TControl::Dragging() const { return gDrag && gDrag->control == this; }

void TControl::EndDrag(bool drop) {
  if (Dragging()) DragDone(drop);
}

// Messages to the control that holds a drag's capture are the drag's.
bool TControl::DragMessage(TMessage& m) {
  if (!gDrag) return false;
  bool holder = gDrag->control == this;
  // A windowless source has no window of its own to receive messages, so those of its parent count
  // as the drag's.
  if (!holder && !dynamic_cast<TWinControl*>(gDrag->control) && gDrag->control->Parent() == this) holder = true;
  if (!holder) return false;
  switch (m.Msg) {
    case WM_MOUSEMOVE: {
      POINT p{};
      GetCursorPos(&p);
      if (!gDrag->active) {
        // Either axis alone can start the drag: it stays armed only while both distances are below
        // the threshold.
        if (std::abs(p.x - gDrag->start.x) < w9x::vcl::kDragThreshold &&
            std::abs(p.y - gDrag->start.y) < w9x::vcl::kDragThreshold)
          return true;
        Activate();
        if (!gDrag) return true;
      }
      DragTo(p);
      return true;
    }
    case WM_LBUTTONUP:
      DragDone(true);
      return true;
    case WM_RBUTTONDOWN:
      DragDone(false);
      return true;
    case WM_KEYDOWN:
      // Other keys are swallowed too, without ending the drag.
      if (m.WParam == static_cast<WPARAM>(VK_ESCAPE)) DragDone(false);
      return true;
    case WM_CAPTURECHANGED:
      // LParam is the window that gains the capture; null means that nobody took it over. The
      // message is still passed on to the control.
      if (reinterpret_cast<HWND>(m.LParam) == nullptr) DragDone(false);
      return false;
    default:
      return m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST;
  }
}
