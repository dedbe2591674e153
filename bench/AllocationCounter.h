#pragma once
// Counts heap allocations in a benchmark binary: include this header in the binary's one
// .cpp (it replaces the global operator new and delete), then wrap the measured loop in an
// AllocationCounter and report the count per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

namespace bench_support {
inline std::atomic<int64_t> g_allocations{0};
}

// g++ inlines these replacements and then flags the malloc/free pairing it sees through
// every new/delete expression; the pairing is ours and consistent.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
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

namespace bench_support {

// Allocations between construction and Report(), as the named counter per iteration.
class AllocationCounter {
public:
    explicit AllocationCounter(std::string name = "allocs/iter")
        : _name(std::move(name)), _start(g_allocations.load()) {}
    void Report(benchmark::State& state) const {
        state.counters[_name] = benchmark::Counter(static_cast<double>(g_allocations.load() - _start),
                                                   benchmark::Counter::kAvgIterations);
    }

private:
    std::string _name;
    int64_t _start;
};

}  // namespace bench_support
