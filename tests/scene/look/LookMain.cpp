// The looks are drawn on a display: without one, the program runs again on a virtual one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/VirtualDisplay.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  ::testing::InitGoogleTest(&argc, argv);
  if (!GTEST_FLAG_GET(list_tests)) {
    if (const auto code = display::RunOnVirtualDisplay(args)) return *code;
  }
  return RUN_ALL_TESTS();
}
