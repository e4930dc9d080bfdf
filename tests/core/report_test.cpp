/*
 * Checks how reports are kept and printed. A run of one text is kept three times, then the rest of
 * the run becomes one count line, written when another report arrives or at FlushRepeatedReports.
 * The history keeps only the newest lines, up to kReportHistory. What goes to stderr has its
 * control bytes escaped, while the kept line stays as received.
 */
#include "core/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine.h"

namespace vesk {
namespace {

TEST(Report, ARunOfIdenticalReportsIsShownThreeTimesThenCounted) {
  Engine e;
  e.reports.quiet = true;
  for (int i = 0; i < 10; ++i) Report(e, "V: no such variable");
  Report(e, "SE: X");
  Report(e, "SE: X");
  FlushRepeatedReports(e);  // shutdown: a run of two hid nothing
  const std::vector<std::string> expected = {"V: no such variable",
                                             "V: no such variable",
                                             "V: no such variable",
                                             "... the report above came 7 more times",
                                             "SE: X",
                                             "SE: X"};
  // Ten equal reports give three kept lines and a count of 10 - 3 = 7; the run of two SE lines
  // never reaches three, so no count follows it.
  EXPECT_EQ(e.reports.lines, expected);
}

TEST(Report, ARunStillGoingAtShutdownIsCounted) {
  Engine e;
  e.reports.quiet = true;
  for (int i = 0; i < 5; ++i) Report(e, "loop");
  FlushRepeatedReports(e);
  ASSERT_EQ(e.reports.lines.size(), 4u);
  EXPECT_EQ(e.reports.lines.back(), "... the report above came 2 more times");
}

TEST(Report, OnlyTheNewestLinesAreKept) {
  Engine e;
  e.reports.quiet = true;
  for (int i = 0; i < 5000; ++i) Report(e, "line " + std::to_string(i));
  EXPECT_LE(e.reports.lines.size(), kReportHistory);
  // Any size from half the limit up to the limit passes, so trimming need not keep exactly
  // kReportHistory lines.
  EXPECT_GE(e.reports.lines.size(), kReportHistory / 2);
  EXPECT_EQ(e.reports.lines.back(), "line 4999");
}

TEST(Report, PrintsNamesFromGameDataWithTheirControlCharactersEscaped) {
  Engine e;
  testing::internal::CaptureStderr();
  Report(e, "SE: \x1B[2JBOOM \x82\xAA\x82\xC8\x82\xA2");
  // ESC is printed as the four characters \x1B, so the terminal receives no escape sequence; the
  // trailing bytes come out converted, as the expected text shows.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "vesk: SE: \\x1B[2JBOOM がない\n");
  EXPECT_EQ(e.reports.lines.back(), "SE: \x1B[2JBOOM \x82\xAA\x82\xC8\x82\xA2");  // kept as is
}

}  // namespace
}  // namespace vesk
