/*
 * Checks that reports are kept in memory and passed to an optional sink, and that the file sink
 * turns them into JSON lines. The first test drives engine::Analytics with a recording sink; the
 * others send straight to AnalyticsFileSink and read back the file or the captured log. The
 * fixture's stepping clock makes the written times predictable. A sink that cannot open or write
 * its file must warn once, answer false from IsOpen() and drop what it is sent.
 */
#include "engine/core/Analytics.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <utility>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/StoreTestSupport.h"
#include "engine/platform/AnalyticsFileSink.h"
#include "engine/platform/SaveDirectory.h"

namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsReport;
using engine::LogLevel;
using ::testing::HasSubstr;

// Copies reports into a vector the test owns, because the sink itself is handed over to Analytics.
// The vector must outlive the sink.
class RecordingSink : public engine::AnalyticsSink {
 public:
  explicit RecordingSink(std::vector<AnalyticsReport>* sent) : sent_(sent) {}
  void Send(const AnalyticsReport& report) override { sent_->push_back(report); }

 private:
  std::vector<AnalyticsReport>* sent_;
};

TEST(AnalyticsTest, KeepsEveryReportInOrderAndForwardsThoseMadeWithASink) {
  engine::Analytics analytics;
  std::vector<AnalyticsReport> first;
  std::vector<AnalyticsReport> second;
  // No sink is set yet, and setting one later does not replay this report: first begins at all[1].
  analytics.Report(AnalyticsEvent::Started, 1);
  analytics.SetSink(std::make_unique<RecordingSink>(&first));
  analytics.Report(AnalyticsEvent::Failed, 1);
  // Repeats the very first report, to show that duplicates are kept and not merged.
  analytics.Report(AnalyticsEvent::Started, 1);
  analytics.SetSink(std::make_unique<RecordingSink>(&second));
  analytics.Report(AnalyticsEvent::Completed, 2);
  // A null sink ends forwarding but not keeping: level 3 is in Reports() and in neither vector.
  analytics.SetSink(nullptr);
  analytics.Report(AnalyticsEvent::Started, 3);

  const std::vector<AnalyticsReport> all{{AnalyticsEvent::Started, 1},
                                         {AnalyticsEvent::Failed, 1},
                                         {AnalyticsEvent::Started, 1},
                                         {AnalyticsEvent::Completed, 2},
                                         {AnalyticsEvent::Started, 3}};
  EXPECT_EQ(analytics.Reports(), all);
  EXPECT_EQ(first, (std::vector<AnalyticsReport>{all[1], all[2]}));
  EXPECT_EQ(second, (std::vector<AnalyticsReport>{all[3]}));
}

// A final newline adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsFileSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  // 2026-12-22 21:59:00 UTC, one second later at each call.
  engine::AnalyticsFileSink::Clock FixedClock() {
    // The lambda captures the fixture, so it must not outlive it, and clocks made in one test
    // share ticks_.
    return [this] {
      using namespace std::chrono;
      return sys_days{year{2026} / 12 / 22} + hours{21} + minutes{59} + seconds{ticks_++};
    };
  }

  storetest::TempDir dir_;
  storetest::LogCapture log_;
  // Needs dir_ built first, so it must stay declared below it.
  std::string path_ = dir_.File(engine::kAnalyticsFileName);
  int ticks_ = 0;
};

TEST_F(AnalyticsFileSinkTest, AppendsOneJsonLinePerReport) {
  // A line from an earlier run. The sink must append after it, so two sends make three lines and
  // the third makes four.
  storetest::WriteFile(path_, "{\"event\":\"started\",\"level\":0,\"time\":\"2026-12-21T10:00:00Z\"}\n");
  {
    engine::AnalyticsFileSink sink(path_, FixedClock());
    ASSERT_TRUE(sink.IsOpen());
    sink.Send({AnalyticsEvent::Started, 1});
    sink.Send({AnalyticsEvent::Completed, 1});
    // Each line is on disk as soon as it is sent.
    EXPECT_EQ(Lines(storetest::ReadFile(path_)).size(), 3u);
    sink.Send({AnalyticsEvent::Failed, 12});
  }
  const auto lines = Lines(storetest::ReadFile(path_));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], R"({"event":"started","level":1,"time":"2026-12-22T21:59:00Z"})");
  EXPECT_EQ(lines[2], R"({"event":"completed","level":1,"time":"2026-12-22T21:59:01Z"})");
  EXPECT_EQ(lines[3], R"({"event":"failed","level":12,"time":"2026-12-22T21:59:02Z"})");
  for (const auto& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  EXPECT_TRUE(log_.All().empty());
}

TEST_F(AnalyticsFileSinkTest, SystemClockTimesAreUtcToTheSecond) {
  engine::AnalyticsFileSink sink(path_);
  sink.Send({AnalyticsEvent::Started, 1});
  // at(0) throws on an empty file, which fails the test instead of reading past the end.
  const auto line = nlohmann::json::parse(Lines(storetest::ReadFile(path_)).at(0));
  // The whole string has to match, so fractions of a second or a numeric offset would fail.
  // Seconds may start with 6 to allow a leap second.
  EXPECT_THAT(line.at("time").get<std::string>(),
              ::testing::MatchesRegex("20[0-9][0-9]-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]Z"));
}

TEST_F(AnalyticsFileSinkTest, FileThatCannotBeOpenedWarnsOnceAndDropsReports) {
  const std::string path = dir_.File("missing/analytics.jsonl");
  engine::AnalyticsFileSink sink(path, FixedClock());
  EXPECT_FALSE(sink.IsOpen());
  sink.Send({AnalyticsEvent::Started, 1});
  sink.Send({AnalyticsEvent::Failed, 1});
  // One warning covers the failed open and both sends.
  ASSERT_EQ(log_.All().size(), 1u);
  EXPECT_EQ(log_.All()[0].level, LogLevel::Warning);
  EXPECT_THAT(log_.All()[0].text, HasSubstr(path));
}

// A write the system refuses: in a child whose files may hold 10 bytes at most.
TEST_F(AnalyticsFileSinkTest, FailedWriteWarnsOnceAndDropsLaterReports) {
  // The file size limit and the ignored signal apply to a whole process, so they are confined to a
  // child.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
    // Soft and hard limit are both 10 bytes, less than one JSON line, so the first send cannot be
    // written whole.
    const rlimit small{10, 10};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
    engine::AnalyticsFileSink sink(path_, FixedClock());
    if (!sink.IsOpen()) _exit(4);
    sink.Send({AnalyticsEvent::Started, 1});
    sink.Send({AnalyticsEvent::Failed, 1});
    const auto& lines = log_.All();
    const bool once = lines.size() == 1 && lines[0].level == LogLevel::Warning &&
                      lines[0].text.find(path_ + " could not be written") != std::string::npos;
    // The child's log is its own copy, so the verdict travels back as an exit code. _exit also
    // skips destructors, leaving the fixture's cleanup to the parent.
    _exit(sink.IsOpen() ? 5 : once ? 0 : 6);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code means something only after a normal exit; a child ended by a signal fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3 no limit, 4 not opened, 5 still open, 6 not one warning naming the file";
}

// Anything but a regular file is refused at once, with a warning naming what it is: a FIFO
// would block the open until something reads it, a device or folder is not a report file.
TEST_F(AnalyticsFileSinkTest, AFifoAFolderOrADeviceIsRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo(dir_.File("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(dir_.File("folder"));
  // On Linux /dev/full opens for writing and fails at the write, so the refusal has to come from
  // the kind of file.
  const std::pair<std::string, const char*> cases[] = {
      {dir_.File("fifo"), "is a FIFO"}, {dir_.File("folder"), "is a folder"}, {"/dev/full", "is a device"}};
  alarm(20);  // a blocked open ends the test instead of hanging it
  for (const auto& [path, kind] : cases) {
    SCOPED_TRACE(path);
    // A fresh capture for each case, so the count of one warning starts from zero.
    storetest::LogCapture log;
    engine::AnalyticsFileSink sink(path, FixedClock());
    EXPECT_FALSE(sink.IsOpen());
    sink.Send({AnalyticsEvent::Started, 1});
    ASSERT_EQ(log.All().size(), 1u);
    EXPECT_EQ(log.All()[0].level, LogLevel::Warning);
    EXPECT_THAT(log.All()[0].text, HasSubstr(path));
    EXPECT_THAT(log.All()[0].text, HasSubstr(kind));
  }
  // Cancels the pending alarm, which could otherwise end the process during a later test.
  alarm(0);
}

}  // namespace
