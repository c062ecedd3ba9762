// The window tests open windows in-process: without a display, the program runs again on a
// virtual one.
#include "tests/support/VirtualDisplay.h"

int main(int argc, char** argv) { return display::RunTestsOnADisplay(argc, argv); }
