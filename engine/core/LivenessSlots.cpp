#include "engine/core/LivenessSlots.h"

#include <new>

namespace engine::liveness_slots {
namespace {

union Slot {
  Slot* next;  // while on the free list
  alignas(kAlign) unsigned char bytes[kSize];
};

constexpr std::size_t kSlotsPerChunk = 1024;

struct Chunk {
  Chunk* previous;  // every chunk stays reachable, for leak checkers
  Slot slots[kSlotsPerChunk];
};

// Plain pointers, so that nothing here is destroyed at exit while blocks are still held.
constinit Chunk* g_chunks = nullptr;
constinit Slot* g_free = nullptr;
constinit std::size_t g_unused = 0;  // slots of the newest chunk never handed out

}  // namespace

void* Take() {
  if (Slot* slot = g_free) {
    g_free = slot->next;
    return slot;
  }
  if (g_unused == 0) {
    auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk)));
    chunk->previous = g_chunks;
    g_chunks = chunk;
    g_unused = kSlotsPerChunk;
  }
  return &g_chunks->slots[kSlotsPerChunk - g_unused--];
}

void Give(void* slot) noexcept {
  auto* s = static_cast<Slot*>(slot);
  s->next = g_free;
  g_free = s;
}

}  // namespace engine::liveness_slots
