#pragma once
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

// A first-in first-out queue in one ring of storage that keeps its size once grown, so that
// cycling items through it (a pool's idle objects, a trail's points) allocates nothing: a
// deque allocates and frees blocks as its front and back move. Grows by doubling when full.
namespace engine {

template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  void clear() {
    for (std::size_t i = 0; i < count_; ++i) slots_[Index(i)] = T();
    head_ = count_ = 0;
  }
  void reserve(std::size_t capacity) {
    if (capacity > slots_.size()) Regrow(capacity);
  }

  const T& front() const { return slots_[head_]; }
  T& front() { return slots_[head_]; }
  const T& back() const { return slots_[Index(count_ - 1)]; }
  const T& operator[](std::size_t i) const { return slots_[Index(i)]; }

  template <class... A>
  void emplace_back(A&&... args) {
    if (count_ == slots_.size()) Regrow(slots_.empty() ? 16 : 2 * slots_.size());
    slots_[Index(count_)] = T(std::forward<A>(args)...);
    ++count_;
  }
  void pop_front() {
    slots_[head_] = T();
    head_ = (head_ + 1) % slots_.size();
    --count_;
  }

  // Front to back.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator(const RingQueue* q, std::size_t i) : q_(q), i_(i) {}
    const T& operator*() const { return (*q_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const RingQueue* q_;
    std::size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

 private:
  std::size_t Index(std::size_t i) const { return (head_ + i) % slots_.size(); }
  void Regrow(std::size_t capacity) {
    std::vector<T> grown(capacity);
    for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(slots_[Index(i)]);
    slots_ = std::move(grown);
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace engine
