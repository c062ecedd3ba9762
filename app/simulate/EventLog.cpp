/*
 * Stores a game's events as lines of CSV and reads them back. Writing builds the whole text in
 * memory before handing it to WriteWhole; reading checks the header, then passes each line to
 * ReadEvent and stops at the first that does not parse. Fields are not quoted, so names must hold
 * no comma or line break.
 */
#include "app/simulate/EventLog.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/simulate/GameTable.h"
#include "app/simulate/Join.h"
#include "engine/text/FloatText.h"

namespace app {
namespace {

constexpr const char* kHeader = "seconds,event,what,amount,payback";

// Seconds to the millisecond: finer than a frame.
std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// On false the event may be half filled; ReadEventLog then drops it.
bool ReadEvent(std::string_view line, GameEvent& event) {
  std::vector<std::string_view> fields;
  for (auto comma = line.find(','); comma != std::string_view::npos; comma = line.find(',')) {
    fields.push_back(line.substr(0, comma));
    line.remove_prefix(comma + 1);
  }
  // What follows the last comma is a field too, even when empty, so a line without a payback still
  // has five.
  fields.push_back(line);
  if (fields.size() != 5 || fields[1].empty()) return false;
  event.event = std::string(fields[1]);
  event.what = std::string(fields[2]);
  if (!engine::ParseDecimal(fields[0], event.seconds) || !engine::ParseDecimal(fields[3], event.amount)) return false;
  event.payback.reset();
  // Empty means no payback, which is not the same as a payback of 0.
  if (fields[4].empty()) return true;
  double payback = 0.0;
  if (!engine::ParseDecimal(fields[4], payback)) return false;
  event.payback = payback;
  return true;
}

}  // namespace

bool WriteEventLog(const std::string& path, const EventLog& log, std::string& error) {
  std::string text = Join({kHeader, "\n"});
  for (const GameEvent& event : log) {
    text += Join({SecondsText(event.seconds), ",", event.event, ",", event.what, ",", NumberText(event.amount), ",",
                  event.payback ? SecondsText(*event.payback) : std::string(), "\n"});
  }
  return WriteWhole(path, text, error);
}

bool ReadEventLog(const std::string& path, EventLog& log, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = Join({"cannot read '", path, "': ", std::strerror(errno)});
    return false;
  }
  std::string line;
  if (!std::getline(file, line) || line != kHeader) {
    error = Join({path, " line 1: not the header of an event log"});
    return false;
  }
  EventLog events;
  for (int number = 2; std::getline(file, line); ++number) {
    GameEvent event;
    if (!ReadEvent(line, event)) {
      error = Join({path, " line ", std::to_string(number), ": not an event (seconds,event,what,amount,payback)"});
      return false;
    }
    events.push_back(std::move(event));
  }
  // The caller's log is replaced only once every line has parsed; a failure leaves it as it was.
  log = std::move(events);
  return true;
}

}  // namespace app
