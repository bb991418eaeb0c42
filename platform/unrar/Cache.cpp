/*
 * Keeps what is known of archives in one process-wide list under a byte budget. A lookup moves its
 * slot to the front; remembering a catalogue drops older slots of the same file, evicts from the
 * back until the new cost fits, then pushes the slot in front. `used` is the sum of the slots'
 * costs and stays within the budget, which the subtractions rely on. The state has no lock, so
 * calls must not overlap.
 */
#include "unrar/Cache.h"

#include <algorithm>
#include <limits>
#include <list>

#include "unrar/UnrarCache.h"

namespace w9x::unrar {

namespace {

struct Slot {
  std::shared_ptr<Knowledge> knowledge;
  // Charged once on insertion, with room for decoded data not yet there, and given back unchanged
  // on removal.
  std::size_t cost = 0;
};

struct State {
  std::size_t budget = 64u * 1024 * 1024;
  std::size_t used = 0;
  std::list<Slot> slots;  // most recently used first
};

State& TheState() {
  static State state;
  return state;
}

constexpr std::uint64_t kUnbounded = std::numeric_limits<std::uint64_t>::max();

// Sizes come from the archive's headers, so a sum of them must not wrap to something small.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  // With a two below 2^64 and b = 5, plain addition would give 3; here 5 > 1, so the result is the
  // maximum.
  return b > kUnbounded - a ? kUnbounded : a + b;
}

std::size_t ToSize(std::uint64_t v) {
  return v > std::numeric_limits<std::size_t>::max() ? std::numeric_limits<std::size_t>::max()
                                                     : static_cast<std::size_t>(v);
}

std::size_t CatalogueCost(const Catalogue& c) {
  std::uint64_t cost = sizeof(Catalogue);
  for (const Entry& e : c.entries) cost = SaturatingAdd(cost, sizeof(Entry) + e.name.size());
  return ToSize(cost);
}

// One entry with data but no declared size drives the sum to the maximum, which never fits beside
// the catalogue's own cost, so keepData stays off.
std::size_t DataCost(const Catalogue& c, std::uint64_t archiveSize) {
  std::uint64_t cost = 0;
  for (const Entry& e : c.entries)
    if (HasData(e)) cost = SaturatingAdd(cost, DecodedSizeBound(e, archiveSize));
  return ToSize(cost);
}

// With budget 100, used 90 and 30 needed, only 10 are free; dropping a last slot of 40 leaves 50
// and the loop ends.
void EvictUntilFree(State& s, std::size_t needed) {
  while (!s.slots.empty() && s.budget - s.used < needed) {
    s.used -= s.slots.back().cost;
    s.slots.pop_back();
  }
}

}  // namespace

std::uint64_t DecodedSizeBound(const Entry& e, std::uint64_t archiveSize) {
  // Without a declared size the decoder has nothing to hold the bytes to.
  if (!e.unpSizeKnown) return kUnbounded;
  // Stored bytes are the file itself, so they cannot be more than the archive holds for them.
  if (e.method == kMethodStored) return std::min({e.unpSize, e.packSize, archiveSize});
  return e.unpSize;
}

void SetCacheBudget(std::size_t bytes) {
  State& s = TheState();
  s.budget = bytes;
  // Compares directly, since budget - used would wrap once the budget has shrunk below what is
  // used.
  while (!s.slots.empty() && s.used > s.budget) {
    s.used -= s.slots.back().cost;
    s.slots.pop_back();
  }
}

std::size_t CacheBudget() { return TheState().budget; }

void ClearCache() {
  State& s = TheState();
  s.slots.clear();
  s.used = 0;
}

std::shared_ptr<Knowledge> FindKnowledge(const ArchiveKey& key) {
  State& s = TheState();
  for (auto it = s.slots.begin(); it != s.slots.end(); ++it) {
    if (it->knowledge->key == key) {
      s.slots.splice(s.slots.begin(), s.slots, it);
      return s.slots.front().knowledge;
    }
  }
  return nullptr;
}

std::shared_ptr<Knowledge> RememberCatalogue(const ArchiveKey& key,
                                             std::shared_ptr<const Catalogue> catalogue) {
  State& s = TheState();
  auto k = std::make_shared<Knowledge>();
  k->key = key;
  k->catalogue = std::move(catalogue);
  // An earlier state of the same file is stale now.
  for (auto it = s.slots.begin(); it != s.slots.end();) {
    if (it->knowledge->key.dev == key.dev && it->knowledge->key.ino == key.ino) {
      s.used -= it->cost;
      it = s.slots.erase(it);
    } else {
      ++it;
    }
  }
  std::size_t cost = CatalogueCost(*k->catalogue);
  // Too large to keep: the caller still gets its knowledge, unshared. This also keeps budget -
  // cost below from wrapping.
  if (cost > s.budget) return k;
  std::size_t data =
      k->catalogue->solid ? DataCost(*k->catalogue, static_cast<std::uint64_t>(key.size)) : 0;
  if (data > 0 && data <= s.budget - cost) {
    cost += data;
    k->keepData = true;
    k->data.resize(k->catalogue->entries.size());
    k->failure.resize(k->catalogue->entries.size());
  }
  EvictUntilFree(s, cost);
  s.slots.push_front(Slot{k, cost});
  s.used += cost;
  return k;
}

}  // namespace w9x::unrar
