// Every scene the client registers is listed in docs/scene_views.md with the views test that
// renders it, and that test exists: a new scene without a views test fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "engine/scene/scene_registry.h"
#include "root/client_scenes.h"

namespace app::root {
namespace {

const std::filesystem::path kSource = TESSORIA_SOURCE_DIR;

// The rows "| `Scene` | `path/of/test.cpp` ... |" of the list.
std::map<std::string, std::string> ListedViewsTests() {
  std::ifstream in(kSource / "docs" / "scene_views.md");
  const std::regex row(R"(^\|\s*`([^`]+)`\s*\|\s*`([^`]+)`)");
  std::map<std::string, std::string> listed;
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (std::regex_search(line, match, row)) listed[match[1]] = match[2];
  }
  return listed;
}

TEST(SceneViewsCoverage, EveryRegisteredSceneIsListedWithAViewsTestThatExists) {
  engine::SceneRegistry registry;
  RegisterClientScenes(registry, {});
  const auto listed = ListedViewsTests();
  ASSERT_FALSE(listed.empty()) << "docs/scene_views.md has no rows";
  for (const std::string& scene : registry.Names()) {
    const auto it = listed.find(scene);
    if (it == listed.end()) {
      ADD_FAILURE() << "scene " << scene << " is registered but docs/scene_views.md names no "
                    << "views test for it";
      continue;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(kSource / it->second))
        << scene << ": " << it->second << " does not exist";
  }
}

}  // namespace
}  // namespace app::root
