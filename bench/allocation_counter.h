#pragma once

#include <cstddef>

namespace tarvolix::bench {

// Heap allocations made by this program so far (the global allocation
// functions are replaced in allocation_counter.cpp).
std::size_t AllocationCount();

}  // namespace tarvolix::bench
