/*
 * Lists each channel from its construction to its destruction, so ForEach visits the live ones.
 */
#include "game/core/Channel.h"

#include <algorithm>

namespace {
// Built on first use, so it exists before any static channel registers and outlives them all.
std::vector<const ChannelBase*>& Registry() {
  static std::vector<const ChannelBase*> channels;
  return channels;
}
}  // namespace

ChannelBase::ChannelBase(const char* name) : name_(name) { Registry().push_back(this); }

ChannelBase::~ChannelBase() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void ChannelBase::ForEach(const std::function<void(const ChannelBase&)>& visit) {
  for (const ChannelBase* c : Registry()) visit(*c);
}
