#pragma once
#include <string>

namespace engine {

// The files the engine keeps in the save directory.
inline constexpr const char* kStoreFileName = "boilerworks.db";
inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";

// Where saves live by default: $XDG_DATA_HOME/boilerworks when XDG_DATA_HOME holds an
// absolute path, else $HOME/.local/share/boilerworks (the home directory comes from the
// user database when HOME is unset). Empty when no home directory can be found.
std::string DefaultSaveDirectory();

// Creates the directory and its parents when missing. True when it exists afterwards;
// otherwise false, with a message naming the directory in *error (when error is given).
bool EnsureDirectory(const std::string& dir, std::string* error);

}  // namespace engine
