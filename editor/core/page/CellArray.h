// The storage of a page's cells: a fixed number of elements of a trivial
// type that start without a value. The page writes every new cell itself,
// so the memory is neither zeroed nor walked before that.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

template <typename T> class CCellArray {
    static_assert(std::is_trivial<T>::value, "cells are plain values");

  public:
    CCellArray() = default;
    // `n` elements without a value yet.
    explicit CCellArray(std::size_t n) : data_(n > 0 ? new T[n] : nullptr), size_(n) {}

    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    // The same elements as `other`.
    void CopyFrom(const CCellArray& other) {
        if (size_ != other.size_) *this = CCellArray(other.size_);
        if (size_ > 0) std::memcpy(data_.get(), other.data_.get(), size_ * sizeof(T));
    }
    void Swap(CCellArray& other) {
        data_.swap(other.data_);
        std::swap(size_, other.size_);
    }

  private:
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
};
