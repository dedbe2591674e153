/*
 * Counts heap allocations by replacing the global new and delete operators with versions built on
 * malloc and free. Tests can compare two readings of Now to see how many allocations lie between
 * them. Under AddressSanitizer the replacements are left out and Available returns false, so
 * callers must check it before relying on a count.
 */
#include "tests/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LANTERNFALL_TESTS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LANTERNFALL_TESTS_SANITIZED 1
#endif
#endif

namespace {
// Relaxed access is enough because only the total matters, and no other data is ordered by it.
std::atomic<int64_t> g_allocations{0};
}  // namespace

namespace testsupport {

#ifdef LANTERNFALL_TESTS_SANITIZED
bool AllocationCount::Available() {
    return false;
}
#else
bool AllocationCount::Available() {
    return true;
}
#endif

int64_t AllocationCount::Now() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace testsupport

#ifndef LANTERNFALL_TESTS_SANITIZED
// g++ inlines these and then flags the malloc/free pairing it sees through new/delete
// expressions; the pairing is ours and consistent.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for size 0, whereas new must return a real pointer, so at least one
    // byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, which does the counting, so an array counts once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counted before the attempt, so a failed allocation is included too.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
