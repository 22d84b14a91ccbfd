// velm-tables check on the route map's node file: the bundled map passes, a broken one is
// reported line by line with its field, and a node must name something of the story.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tools/tables/TableCommands.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(VELM_SOURCE_DIR) / "content";

struct CheckRun {
  int status;
  std::string out;
};

CheckRun Check(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = tables_tool::RunCommandLine(args, out, err);
  return {status, out.str() + err.str()};
}

TEST(RouteMapCheckTest, TheBundledMapPasses) {
  const CheckRun run = Check({"check", (kContent / "tables").string(), "--assets", (kContent / "assets").string()});
  EXPECT_EQ(run.out.find("[route-map]"), std::string::npos) << run.out;
}

TEST(RouteMapCheckTest, ABrokenMapIsReportedByLineAndField) {
  std::random_device seed;
  const fs::path file = fs::temp_directory_path() / ("velm-route-map-" + std::to_string(seed()) + ".txt");
  // 4000 is a route and 105001 an ending of the bundled story; 777 names nothing.
  std::ofstream(file) << "number|children|size|offset|align\n1|4000,777|||\n4000|105001|0,-1||\n777||||\n105001||||Z\n";
  const CheckRun run = Check({"check", (kContent / "tables").string(), "--route-map", file.string()});
  fs::remove(file);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(":3: error: field size: '-1' is a negative size [route-map]"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(":5: error: field align: 'Z' is not L, C or R [route-map]"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(":4: error: field number: node 777 names no chapter of the story"), std::string::npos)
      << run.out;
}

TEST(RouteMapCheckTest, AStructuralFaultNamesTheRecord) {
  std::random_device seed;
  const fs::path file = fs::temp_directory_path() / ("velm-route-map-" + std::to_string(seed()) + ".txt");
  std::ofstream(file) << "h\n1|2|||\n2|1|||\n";
  const CheckRun run = Check({"check", (kContent / "tables").string(), "--route-map", file.string()});
  fs::remove(file);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(":3: error: field children: node 2: cycle through 1"), std::string::npos) << run.out;
}

}  // namespace
