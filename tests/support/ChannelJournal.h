#pragma once
#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/Channel.h"
#include "game/core/Payload.h"

// Hears the channels it is told to, of any signature, and keeps one entry per delivery in
// the order the deliveries began (a raise inside a hearer comes after the raise that led to
// it). Everything it subscribed is unsubscribed when it goes, so it can live beside a test's
// engine without leaving a hearer behind on the global bus.
//
// Each channel may be heard with a note: a function called with the delivered arguments
// right after the entry is added. What it returns (unless void) is kept as the entry's note;
// it may also act on the delivery, as a hearer in the game would. A note is the place for
// anything that must be read at the moment of the raise (a store value, whether a node in
// a payload still lives) rather than when the test looks.
class ChannelJournal {
 public:
  struct Entry {
    const ChannelBase* channel = nullptr;
    std::string name;         // the channel's name
    std::int64_t frame = -1;  // the engine's frame count at the delivery; -1 without an engine
    double time = 0.0;        // the engine's time at the delivery
    std::any args;            // a std::tuple of the delivered values (Payload for const Payload&)
    std::any note;            // what the channel's note returned; empty when it returns nothing

    bool Is(const ChannelBase& c) const { return channel == &c; }
    // The payload of a delivery on a payload channel (std::bad_any_cast on another).
    const Payload& payload() const { return std::get<0>(std::any_cast<const std::tuple<Payload>&>(args)); }
    // The note, as the type the note function returned (std::bad_any_cast on another).
    template <class T>
    const T& Note() const {
      return std::any_cast<const T&>(note);
    }
    // The note when it is text, the channel's name otherwise.
    const std::string& text() const {
      const auto* s = std::any_cast<std::string>(&note);
      return s ? *s : name;
    }
  };

  ChannelJournal() = default;
  // Hears each of the channels, without notes.
  template <class... Channels>
    requires(std::is_base_of_v<ChannelBase, Channels> && ...)
  explicit ChannelJournal(Channels&... channels) {
    (Hear(channels), ...);
  }
  ~ChannelJournal() { StopHearing(); }
  ChannelJournal(const ChannelJournal&) = delete;
  ChannelJournal& operator=(const ChannelJournal&) = delete;

  // Hears `channel` from now on; hearing one channel twice records each delivery twice.
  template <class... Args>
  void Hear(Channel<Args...>& channel) {
    Hear(channel, [](Args...) {});
  }
  template <class... Args, class NoteFn>
  void Hear(Channel<Args...>& channel, NoteFn note) {
    auto tap = std::make_unique<Tap<NoteFn, Args...>>(*this, channel, std::move(note));
    channel.template Subscribe<&Tap<NoteFn, Args...>::Hear>(tap.get());
    taps_.push_back(std::move(tap));
  }

  // Unsubscribes everything this journal subscribed; the entries stay. A note must neither
  // stop nor clear its journal.
  void StopHearing() {
    for (auto& tap : taps_) tap->Unsubscribe();
    taps_.clear();
  }

  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](std::size_t i) const { return entries_.at(i); }
  const Entry& back() const { return entries_.at(entries_.size() - 1); }
  void Clear() { entries_.clear(); }

  // The entries from index `from` on: all of them, or those of one channel.
  std::vector<Entry> Since(std::size_t from) const {
    return {entries_.begin() + static_cast<std::ptrdiff_t>(std::min(from, entries_.size())), entries_.end()};
  }
  std::vector<Entry> Since(std::size_t from, const ChannelBase& channel) const {
    std::vector<Entry> out;
    for (std::size_t i = from; i < entries_.size(); ++i) {
      if (entries_[i].Is(channel)) out.push_back(entries_[i]);
    }
    return out;
  }
  std::vector<Entry> Of(const ChannelBase& channel) const { return Since(0, channel); }

  // What was delivered on `channel`, in order: the value itself on a channel of one
  // argument, a std::tuple of them otherwise.
  template <class... Args>
  auto Values(const Channel<Args...>& channel) const {
    using Tuple = std::tuple<std::decay_t<Args>...>;
    if constexpr (sizeof...(Args) == 1) {
      std::vector<std::tuple_element_t<0, Tuple>> out;
      for (const Entry& e : entries_) {
        if (e.Is(channel)) out.push_back(std::get<0>(std::any_cast<const Tuple&>(e.args)));
      }
      return out;
    } else {
      std::vector<Tuple> out;
      for (const Entry& e : entries_) {
        if (e.Is(channel)) out.push_back(std::any_cast<const Tuple&>(e.args));
      }
      return out;
    }
  }

  // Slot `slot` of every payload delivered on `channel`, as the kind it holds (bool,
  // std::int32_t, float or engine::Vector3; std::bad_variant_access for another).
  template <class T>
  std::vector<T> Slots(const Channel<const Payload&>& channel, std::size_t slot) const {
    std::vector<T> out;
    for (const Payload& p : Values(channel)) out.push_back(std::get<T>(p.At(slot)));
    return out;
  }

  // The notes of `channel`'s entries, in order, as the type its note function returns.
  template <class T>
  std::vector<T> Notes(const ChannelBase& channel) const {
    std::vector<T> out;
    for (const Entry& e : entries_) {
      if (e.Is(channel)) out.push_back(e.Note<T>());
    }
    return out;
  }

  // The text of every entry from index `from` on.
  std::vector<std::string> Texts(std::size_t from = 0) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < entries_.size(); ++i) out.push_back(entries_[i].text());
    return out;
  }
  // The text of every entry, which are then forgotten.
  std::vector<std::string> TakeTexts() {
    std::vector<std::string> out = Texts();
    Clear();
    return out;
  }

 private:
  struct TapBase {
    virtual ~TapBase() = default;
    virtual void Unsubscribe() = 0;
  };

  // One subscription: a receiver with a stable address for the channel's handler list.
  template <class NoteFn, class... Args>
  struct Tap final : TapBase {
    Tap(ChannelJournal& j, Channel<Args...>& c, NoteFn n) : journal(j), channel(c), note(std::move(n)) {}

    void Hear(Args... args) {
      Entry entry;
      entry.channel = &channel;
      entry.name = channel.name();
      if (engine::Engine* current = engine::Engine::CurrentOrNull()) {
        entry.frame = current->frameTime().frameCount;
        entry.time = current->frameTime().time;
      }
      entry.args = std::tuple<std::decay_t<Args>...>(args...);
      std::vector<Entry>& entries = journal.entries_;
      const std::size_t index = entries.size();
      entries.push_back(std::move(entry));

      using Result = std::invoke_result_t<NoteFn&, Args...>;
      if constexpr (std::is_void_v<Result>) {
        note(args...);
      } else {
        std::any made;
        if constexpr (std::is_convertible_v<Result, std::string>) {
          made = std::string(note(args...));
        } else {
          made = note(args...);
        }
        // The note may have raised what the journal hears: its entry is still at `index`.
        entries[index].note = std::move(made);
      }
    }
    void Unsubscribe() override { channel.template Unsubscribe<&Tap::Hear>(this); }

    ChannelJournal& journal;
    Channel<Args...>& channel;
    NoteFn note;
  };

  std::vector<std::unique_ptr<TapBase>> taps_;
  std::vector<Entry> entries_;
};
