#pragma once
#include <cassert>
#include <cstddef>
#include <cstring>
#include <functional>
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

  template <class C>
  void Subscribe(C* receiver, void (C::*method)(Args...)) {
    Writable().entries.push_back(MakeEntry(receiver, method));
  }

  template <class C>
  void Unsubscribe(C* receiver, void (C::*method)(Args...)) {
    if (!list_) return;
    const Entry wanted = MakeEntry(receiver, method);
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
  template <class C>
  void Set(bool on, C* receiver, void (C::*method)(Args...)) {
    if (on) {
      Subscribe(receiver, method);
    } else {
      Unsubscribe(receiver, method);
    }
  }

  void Raise(Args... args) const {
    List* list = list_;
    if (!list || list->entries.empty()) return;
    ++list->holders;
    const std::size_t n = list->entries.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Entry& e = list->entries[i];
      e.invoke(e.receiver, e.method, args...);
    }
    if (--list->holders == 0 && list != list_) Retire(list);
  }

  std::size_t count() const override { return list_ ? list_->entries.size() : 0; }
  bool empty() const { return count() == 0; }

 private:
  struct Dummy {
    void Method();
  };
  static constexpr std::size_t kMethodSize = sizeof(void (Dummy::*)());
  using Invoker = void (*)(void* receiver, const unsigned char* method, Args... args);

  struct Entry {
    void* receiver;
    unsigned char method[kMethodSize];
    Invoker invoke;
    bool operator==(const Entry& o) const {
      return receiver == o.receiver && invoke == o.invoke && std::memcmp(method, o.method, kMethodSize) == 0;
    }
  };

  struct List {
    int holders = 0;
    std::vector<Entry> entries;
  };

  template <class C>
  static Entry MakeEntry(C* receiver, void (C::*method)(Args...)) {
    using Method = void (C::*)(Args...);
    static_assert(sizeof(Method) == kMethodSize, "unexpected member function pointer size");
    Entry e{};
    e.receiver = static_cast<void*>(receiver);
    std::memcpy(e.method, &method, sizeof(Method));
    e.invoke = [](void* r, const unsigned char* m, Args... args) {
      Method bound;
      std::memcpy(&bound, m, sizeof(Method));
      (static_cast<C*>(r)->*bound)(args...);
    };
    return e;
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
