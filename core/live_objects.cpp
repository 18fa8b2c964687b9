#include "core/live_objects.h"

#include <atomic>

namespace core {

namespace {
std::atomic<long> live{0};
}

void object_created() noexcept { live.fetch_add(1, std::memory_order_relaxed); }
void object_destroyed() noexcept { live.fetch_sub(1, std::memory_order_acq_rel); }
long live_object_count() noexcept { return live.load(std::memory_order_acquire); }

}  // namespace core
