// The program's embedded resources: registered before main by the code that the resource
// tool generates, found by type and name without regard to letter case.
#include "win32/Resources.h"
#include "win32/Platform.h"

#include <strings.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "win32/gdi/Icons.h"
#include "win32/gdi/ImageDecode.h"
#include "win32/gdi/Objects.h"

namespace w9x::win32 {
namespace {

struct ResourceTable {
  std::mutex mutex;
  std::vector<const ResourceEntry*> entries;
};
ResourceTable& Table() {
  static ResourceTable* t = new ResourceTable;
  return *t;
}

// The one module there is; any non-null value would do, this one is what Win32 programs see.
HMODULE ProgramModule() { return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x400000)); }

std::string TypeName(LPCSTR type) {
  if (!IS_INTRESOURCE(type)) return type ? type : "";
  switch (reinterpret_cast<std::uintptr_t>(type)) {
    case 2: return "BITMAP";
    case 3: return "ICON";
    case 10: return "RCDATA";
    case 14: return "GROUP_ICON";
    case 16: return "VERSION";
    default: return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(type));
  }
}

std::string ResourceName(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
  return name;
}

const ResourceEntry* Find(LPCSTR name, const std::string& type) {
  if (!name) return nullptr;
  std::string n = ResourceName(name);
  ResourceTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Later registrations win, so a test can override what a program embeds.
  for (auto it = t.entries.rbegin(); it != t.entries.rend(); ++it) {
    const ResourceEntry* e = *it;
    if (e->type && e->name && strcasecmp(e->type, type.c_str()) == 0 && strcasecmp(e->name, n.c_str()) == 0) return e;
  }
  return nullptr;
}

}  // namespace

void RegisterResources(const ResourceEntry* entries, std::size_t count) {
  ResourceTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (std::size_t i = 0; i < count; ++i) t.entries.push_back(entries + i);
}

}  // namespace w9x::win32

using namespace w9x::win32;

HMODULE GetModuleHandleA(LPCSTR) { return ProgramModule(); }

HANDLE FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
  return const_cast<ResourceEntry*>(Find(name, TypeName(type)));
}

DWORD SizeofResource(HMODULE, HANDLE resource) {
  return resource ? static_cast<DWORD>(static_cast<const ResourceEntry*>(resource)->size) : 0;
}

HANDLE LoadResource(HMODULE, HANDLE resource) { return resource; }

LPVOID LockResource(HANDLE loaded) {
  if (!loaded) return nullptr;
  return const_cast<unsigned char*>(static_cast<const ResourceEntry*>(loaded)->data);
}

bool w9x::win32::BitmapResourceSize(HINSTANCE, LPCSTR name, SIZE& size) {
  const ResourceEntry* e = Find(name, "BITMAP");
  std::optional<gdi::PictureSize> measured = e ? gdi::MeasurePicture(e->data, e->size) : std::nullopt;
  if (!measured) return false;
  size = {measured->width, measured->height};
  return true;
}

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name) {
  const ResourceEntry* e = Find(name, "BITMAP");
  if (!e) return nullptr;
  std::optional<gdi::Picture> p = gdi::DecodePicture(e->data, e->size);
  if (!p) return nullptr;
  // The bitmap takes the decoded pixels as they are.
  auto bm = gdi::MakeBitmap(0, 0, 32);
  bm->surface = std::move(p->pixels);
  if (p->hasAlpha) {
    // A bitmap has no opacity: see-through pixels take the button face, where such
    // pictures stand.
    const std::uint32_t face = 0xC0C0C0;
    for (std::size_t i = 0; i < p->alpha.size(); ++i) {
      unsigned a = p->alpha[i];
      if (a == 255) continue;
      std::uint32_t s = bm->surface.pixels[i], out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        unsigned sc = (s >> shift) & 0xFF, fc = (face >> shift) & 0xFF;
        out |= ((sc * a + fc * (255 - a) + 127) / 255) << shift;
      }
      bm->surface.pixels[i] = out;
    }
  }
  return gdi::RegisterObject(bm);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) {
    if (HICON system = gdi::SystemIcon(static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name)))) {
      if (!instance || !Find(name, "ICON")) return system;
    }
  }
  const ResourceEntry* e = Find(name, "ICON");
  if (!e) e = Find(name, "GROUP_ICON");
  if (!e) return nullptr;
  // Win32 shares an icon loaded from a resource: every load gives the same handle and
  // DestroyIcon leaves it.
  static std::mutex mutex;
  static std::map<const ResourceEntry*, HICON> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = loaded.find(e);
  if (it != loaded.end()) return it->second;
  std::optional<gdi::Picture> p = gdi::DecodePicture(e->data, e->size);
  if (!p) return nullptr;
  auto icon = std::make_unique<gdi::Icon>();
  icon->picture = std::move(*p);
  icon->shared = true;
  HICON h = gdi::RegisterIcon(std::move(icon));
  loaded.emplace(e, h);
  return h;
}
