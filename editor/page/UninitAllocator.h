// An allocator whose elements start without a value: a vector resized with
// it leaves new elements of a trivial type as the memory had them, so a
// buffer about to be filled in full is not zero-filled first.
#pragma once

#include <memory>
#include <new>
#include <utility>

template <typename T> class UninitAllocator : public std::allocator<T> {
  public:
    template <typename U> struct rebind { using other = UninitAllocator<U>; };
    UninitAllocator() = default;
    template <typename U> UninitAllocator(const UninitAllocator<U>&) noexcept {}

    // Default construction does nothing; every other construction as usual.
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
