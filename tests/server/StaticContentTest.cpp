// The save server's static content: the shipped cross-promotion folder, and paths that must not
// leave it.
#include <gtest/gtest.h>

#include "StaticContent.h"

namespace {

using saveserver::StaticContent;

// Looks up URL paths in the shipped static folder and checks both outcomes: a file comes back with
// its body and a content type that fits its extension, and a refused path comes back as an empty
// optional. Find is called directly, with no HTTP server in between, so the percent-encoded path
// arrives undecoded.
TEST(StaticContentTest, ServesTheFolderAndNothingOutsideIt) {
  const StaticContent content(std::string(VELM_SOURCE_DIR) + "/server/static");
  auto list = content.Find("/content/RecommendationGamesLink/Velm/GameLink.json");
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->contentType, "application/json");
  EXPECT_NE(list->body.find("\"datas\""), std::string::npos);
  auto picture = content.Find("/content/RecommendationGamesLink/Velm/Atlas/Banner/promo_night_ferry.png");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->contentType, "image/png");
  for (const char* refused : {"/content/../settings/local.json", "/content/RecommendationGamesLink/../../settings/local.json",
                              "/content/generate/palettes.tsv",  // a link that leads out of the folder
                              "/content/%2e%2e/settings/local.json", "/content/", "/content/RecommendationGamesLink",
                              "/content//etc/passwd", "/content/.hidden", "/content/RecommendationGamesLink/Velm/missing.png",
                              "/other/RecommendationGamesLink/Velm/GameLink.json"}) {
    EXPECT_FALSE(content.Find(refused).has_value()) << refused;
  }
  // This path was found above, so the refusal comes from the root given and not from the path.
  EXPECT_FALSE(StaticContent("").Find("/content/RecommendationGamesLink/Velm/GameLink.json").has_value());
}

}  // namespace
