#pragma once
// How many automation objects of this library are alive: DllCanUnloadNow
// answers from it. Every class of the library counts itself in and out.

namespace core {

void object_created() noexcept;
void object_destroyed() noexcept;
long live_object_count() noexcept;

}  // namespace core
