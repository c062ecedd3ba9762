#pragma once
#include <cassert>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

// Every channel of the program, by name: the bus is global and outlives scene loads, so a
// test can check that every channel is empty once its engine is gone.
class ChannelBase {
 public:
  explicit ChannelBase(const char* name);
  virtual ~ChannelBase();
  ChannelBase(const ChannelBase&) = delete;
  ChannelBase& operator=(const ChannelBase&) = delete;

  const char* name() const { return name_; }
  virtual std::size_t count() const = 0;

  static void ForEach(const std::function<void(const ChannelBase&)>& visit);

 private:
  const char* name_;
};

// A multicast list of (receiving object, method) handlers, raised synchronously.
//  - Subscribe appends; the same pair may be present more than once.
//  - Unsubscribe removes the last equal entry; nothing when there is none.
//  - Raise calls the handlers of that moment in subscription order and returns when the
//    last has returned; a raise inside a handler is delivered completely first (depth
//    first). Subscribing or unsubscribing during a delivery changes later raises only.
// The handler list is shared with the deliveries in progress and copied only when it
// changes during one, into the storage of a list such a delivery left behind: neither a
// raise nor a change during one allocates once the lists have grown.
template <class... Args>
class Channel : public ChannelBase {
 public:
  explicit Channel(const char* name) : ChannelBase(name) {}
  ~Channel() override {
    assert((!list_ || list_->holders == 0) && "channel destroyed during its own delivery");
    delete list_;
    delete spare_;
  }

  // The method is a template argument, so that a raise makes one indirect call a hearer:
  // `channel.Subscribe<&Hearer::Hear>(this)`.
  template <auto Method, class C>
  void Subscribe(C* receiver) {
    Writable().entries.push_back(MakeEntry<Method>(receiver));
  }

  template <auto Method, class C>
  void Unsubscribe(C* receiver) {
    if (!list_) return;
    const Entry wanted = MakeEntry<Method>(receiver);
    const auto& entries = list_->entries;
    for (std::size_t i = entries.size(); i-- > 0;) {
      if (entries[i] == wanted) {
        auto& writable = Writable().entries;
        writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  // Subscribes when `on` is true, unsubscribes otherwise: one list serves both ways.
  template <auto Method, class C>
  void Set(bool on, C* receiver) {
    if (on) {
      Subscribe<Method>(receiver);
    } else {
      Unsubscribe<Method>(receiver);
    }
  }

  void Raise(Args... args) const {
    List* list = list_;
    if (!list || list->entries.empty()) return;
    ++list->holders;
    const std::size_t n = list->entries.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Entry& e = list->entries[i];
      e.invoke(e.receiver, args...);
    }
    if (--list->holders == 0 && list != list_) Retire(list);
  }

  std::size_t count() const override { return list_ ? list_->entries.size() : 0; }
  bool empty() const { return count() == 0; }

 private:
  using Invoker = void (*)(void* receiver, Args... args);

  // A hearer: its receiver, the call of its method, and the method's identity (an object
  // of its own for each (class, method), so that two methods whose calls compile to the
  // same code are still told apart).
  struct Entry {
    void* receiver;
    Invoker invoke;
    const void* method;
    bool operator==(const Entry& o) const { return receiver == o.receiver && method == o.method; }
  };

  struct List {
    int holders = 0;
    std::vector<Entry> entries;
  };

  template <class C, auto Method>
  struct MethodKey {
    static constexpr char id = 0;
  };

  template <auto Method, class C>
  static Entry MakeEntry(C* receiver) {
    static_assert(std::is_invocable_v<decltype(Method), C*, Args...>,
                  "a hearer's method takes the channel's arguments");
    return Entry{static_cast<void*>(receiver),
                 [](void* r, Args... args) { (static_cast<C*>(r)->*Method)(args...); },
                 &MethodKey<C, Method>::id};
  }

  // The list to change: a copy when a delivery is reading the current one (the delivery
  // retires the old list when it ends).
  List& Writable() {
    if (!list_) {
      list_ = TakeSpare();
    } else if (list_->holders > 0) {
      List* copy = TakeSpare();
      copy->entries.assign(list_->entries.begin(), list_->entries.end());
      list_ = copy;
    }
    return *list_;
  }

  List* TakeSpare() {
    List* list = spare_ ? spare_ : new List;
    spare_ = nullptr;
    return list;
  }

  // A list no delivery reads any more is kept, emptied, for the next copy.
  void Retire(List* list) const {
    if (spare_) {
      delete list;
      return;
    }
    list->entries.clear();
    spare_ = list;
  }

  mutable List* list_ = nullptr;
  mutable List* spare_ = nullptr;
};
