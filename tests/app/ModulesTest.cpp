// The window and the template kit are modules beside the executable, opened when a run needs
// them: what a missing or damaged module does, and the kit linked in against the kit's module.
#include <dlfcn.h>

#include <exception>
#include <sstream>

#include "app/Driver.h"
#include "app/ModuleLoader.h"
#include "app/SceneChoice.h"
#include "app/WindowRun.h"
#include "scene/kit/KitEntries.h"
#include "tests/support/DriverFixture.h"

namespace {

// The file of the shared library that holds `symbol`.
std::string LibraryOf(const void* symbol) {
  Dl_info info{};
  return ::dladdr(symbol, &info) && info.dli_fname ? info.dli_fname : "";
}

TEST(ModuleLoaderTest, AModuleThatCannotBeOpenedIsNamedWithTheLoadersReason) {
  std::string error;
  EXPECT_EQ(app::OpenModuleEntry("/no/such/folder/boilerworks-kit.so", scene::kKitEntry, error), nullptr);
  EXPECT_EQ(error.rfind("/no/such/folder/boilerworks-kit.so: ", 0), 0u) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;

  const fs::path damaged = fs::temp_directory_path() / ("boilerworks-damaged-" + std::to_string(::getpid()) + ".so");
  std::ofstream(damaged) << "not a shared object";
  error.clear();
  EXPECT_EQ(app::OpenModuleEntry(damaged.string(), scene::kKitEntry, error), nullptr);
  EXPECT_EQ(error.rfind(damaged.string() + ": ", 0), 0u) << error;
  fs::remove(damaged);

  const std::string library = LibraryOf(reinterpret_cast<const void*>(&std::terminate));
  ASSERT_FALSE(library.empty());
  error.clear();
  EXPECT_EQ(app::OpenModuleEntry(library, scene::kKitEntry, error), nullptr);
  EXPECT_EQ(error.rfind(library + ": ", 0), 0u) << error;
  EXPECT_NE(error.find("boilerworks_kit_entries"), std::string::npos) << error;
}

// The executable alone in a folder of its own: a headless run needs no module; a run that
// needs one stops with code 3 and names it, and so does one whose module is damaged.
TEST_F(DriverTest, ARunWhoseModuleIsMissingOrDamagedStopsNamingIt) {
  const fs::path exe = dir_ / "boilerworks";
  fs::copy_file(BOILERWORKS_BINARY, exe);
  EXPECT_EQ(RunCommand(exe.string() + " --headless --frames 1").code, 0);

  const fs::path real = fs::path(BOILERWORKS_BINARY).parent_path();
  if (fs::exists(real / app::kWindowModule)) {
    const RunResult window = RunCommand(exe.string() + " --frames 1");
    EXPECT_EQ(window.code, app::kExitNoModule);
    EXPECT_NE(window.err.find("cannot load the module of the window: " + (dir_ / app::kWindowModule).string()),
              std::string::npos)
        << window.err;
  }
#ifdef BOILERWORKS_HAS_KIT
  const RunResult missing = RunCommand(exe.string() + " --headless --scene kit --frames 1");
  EXPECT_EQ(missing.code, app::kExitNoModule);
  EXPECT_NE(missing.err.find("cannot load the module of the template kit: " + (dir_ / scene::kKitModule).string()),
            std::string::npos)
      << missing.err;

  std::ofstream(dir_ / scene::kKitModule) << "not a shared object";
  const RunResult damaged = RunCommand(exe.string() + " --headless --scene kit --frames 1");
  EXPECT_EQ(damaged.code, app::kExitNoModule);
  EXPECT_NE(damaged.err.find("cannot load the module of the template kit: " + (dir_ / scene::kKitModule).string()),
            std::string::npos)
      << damaged.err;
#endif
}

#ifdef BOILERWORKS_HAS_KIT
// The kit's entries called directly, in this process, play the kit scene exactly as the
// executable does through its module.
TEST_F(DriverTest, TheKitLinkedInPlaysAsTheKitsModuleDoes) {
  const std::string script = "{\"frames\": 40}\n{\"press\": [270, 500]}\n{\"move\": [400, 500]}\n"
                             "{\"release\": true}\n{\"frames\": 20}\n{\"dump\": \"played\"}\n";
  const RunResult module = Run("--scene kit", script);
  ASSERT_EQ(module.code, 0) << module.err;

  app::Options options;
  std::string error;
  ASSERT_TRUE(app::ParseOptions({"--scene", "kit", "--script", Path("script.jsonl")}, options, error)) << error;
  std::ostringstream out, err;
  app::UseKit(boilerworks_kit_entries());
  const int code = app::Driver(options, out, err).Run();
  app::UseKit(nullptr);
  ASSERT_EQ(code, 0) << err.str();
  EXPECT_EQ(out.str(), module.out);
  EXPECT_TRUE(Json::parse(out.str()).contains("kit"));
}
#endif

}  // namespace
