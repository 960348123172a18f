// The slot table behind handles: a generation per slot, bumped when its object goes away.
#include "engine/core/handle.h"

#include <vector>

namespace engine::handles {
namespace {

// Hands out ids made of a slot index and a generation, and turns them back into pointers while the
// object is registered. Freed slots form a list through nextFree that Register draws on before
// growing the table.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    // 0 marks an empty list, which works because slot 0 is never handed out.
    uint32_t freeHead = 0;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

ObjectId Register(Object* object) {
    Table& t = TheTable();
    uint32_t index;
    if (t.freeHead) {
        index = t.freeHead;
        t.freeHead = t.slots[index].nextFree;
    } else {
        index = uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.object = object;
    return {index, s.generation};
}

void Unregister(ObjectId id) {
    Table& t = TheTable();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    // A stale or repeated call stops here; otherwise the slot would enter the free list twice.
    if (s.generation != id.generation) return;
    s.object = nullptr;
    // Id {5, 1} stops resolving here, even once slot 5 is reused as {5, 2}.
    ++s.generation;
    s.nextFree = t.freeHead;
    t.freeHead = id.index;
}

Object* Resolve(ObjectId id) {
    Table& t = TheTable();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine::handles
