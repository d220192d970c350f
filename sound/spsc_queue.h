#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tarvolix {

// A fixed-size queue from one producing thread to one consuming thread that
// never locks, waits or allocates. Each side only writes its own count; the
// counts run on for ever (64 bits), so "full" and "empty" are plain differences.
template <typename T, std::size_t Capacity>
class SpscQueue {
  static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");

 public:
  // Producer: false when the queue is full (the item is not added).
  bool Push(const T& item) {
    const std::uint64_t write = write_.load(std::memory_order_relaxed);
    if (write - read_.load(std::memory_order_acquire) == Capacity) return false;
    slots_[write % Capacity] = item;
    write_.store(write + 1, std::memory_order_release);
    return true;
  }

  // Consumer: the oldest item, if any.
  std::optional<T> Pop() {
    const std::uint64_t read = read_.load(std::memory_order_relaxed);
    if (read == write_.load(std::memory_order_acquire)) return std::nullopt;
    const T item = slots_[read % Capacity];
    read_.store(read + 1, std::memory_order_release);
    return item;
  }

  // How many items were ever pushed (exact on the producer's thread) and
  // ever popped (exact on the consumer's).
  std::uint64_t Pushed() const { return write_.load(std::memory_order_acquire); }
  std::uint64_t Popped() const { return read_.load(std::memory_order_acquire); }

 private:
  std::array<T, Capacity> slots_{};
  // Apart, so the two threads do not share a cache line for their counts.
  alignas(64) std::atomic<std::uint64_t> write_{0};
  alignas(64) std::atomic<std::uint64_t> read_{0};
};

}  // namespace tarvolix
