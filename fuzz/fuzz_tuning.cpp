// Any bytes read as a tuning file load or fail without a crash, a hang or a sanitizer report.
// A failure names the file on every line; a record that loads is written back as the file
// would hold it, and that text loads again to the same record. The first byte picks the
// kind of record, the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "game/data/TuningLoader.h"

namespace {

constexpr const char* kSource = "fuzz.json";

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
  std::abort();
}

void CheckEveryLineNamesTheFile(const std::string& error) {
  if (error.empty()) Fail("a failed load gave no message", error);
  std::istringstream lines(error);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(std::string(kSource) + ": ", 0) != 0) Fail("a fault line does not start with the file", error);
  }
}

template <typename Record>
void Check(std::string_view text) {
  Record record;
  std::string error;
  if (!ParseTuningRecord(text, kSource, record, error)) return CheckEveryLineNamesTheFile(error);
  const std::string written = TuningRecordToJson(record).dump();
  Record again;
  if (!ParseTuningRecord(written, kSource, again, error)) Fail("a loaded record does not load again", error);
  if (TuningRecordToJson(again).dump() != written) Fail("a record changes on its way through its file", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0: Check<BoilerSystemDataSO>(text); break;
    case 1: Check<CameraDataSO>(text); break;
    case 2: Check<InputDataSO>(text); break;
    case 3: Check<MoneySystemDataSO>(text); break;
    case 4: Check<UpgradeDataSO>(text); break;
    default: Check<WeldSystemDataSO>(text); break;
  }
  return 0;
}
