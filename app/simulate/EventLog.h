#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// What happened in a game, to the frame, in game seconds from its start:
//   sale       what: empty       amount: the money it brought
//   purchase   what: the upgrade amount: its cost; payback: the seconds the income gained
//              after it takes to earn the cost back (none when the income did not rise)
//   milestone  what: its name    (first merge, first level-3 welder, ...)
//   stall      what: empty       amount: the seconds without a payment from here on
struct GameEvent {
  double seconds = 0.0;
  std::string event;
  std::string what;
  double amount = 0.0;
  std::optional<double> payback;

  bool operator==(const GameEvent&) const = default;
};

using EventLog = std::vector<GameEvent>;

// Writes the log as CSV (seconds,event,what,amount,payback), whole or not at all. False,
// with `error` naming the file, when it cannot be written.
bool WriteEventLog(const std::string& path, const EventLog& log, std::string& error);

// Reads a log that WriteEventLog wrote. False, with `error` naming the file and line, when
// it is missing or a line is not an event.
bool ReadEventLog(const std::string& path, EventLog& log, std::string& error);

}  // namespace app
