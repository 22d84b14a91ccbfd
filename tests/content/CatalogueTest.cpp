// The asset catalogue the story is written against: every picture, sound and clip it names is
// shipped, at the size the story's layout expects, and the audio manager knows every sound.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(VELM_SOURCE_DIR) / "content" / "assets";

// The first bytes of a file, to tell a real Ogg or WebM file from an empty or broken one.
std::string Magic(const fs::path& file, size_t count) {
  // A file that is missing or shorter than count bytes makes the read fail and gives an empty
  // string, which equals no expected marker. Callers therefore need no check of their own that the
  // file exists.
  std::ifstream in(file, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  return in ? bytes : std::string();
}

// Pads to two digits, as the file names do: "cover_" and 1 give "cover_01", and 16 gives "16"
// unchanged.
std::string Numbered(const std::string& stem, int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return stem + buf;
}

struct Picture {
  std::string path;  // below content/assets
  int width, height;  // 0 = any size
};

// Twelve single pictures, then the numbered series and four icons, 106 in all. A picture added to
// the story's set belongs here, or its absence goes unnoticed.
std::vector<Picture> CataloguePictures() {
  std::vector<Picture> out{
      {"Atlas/Images/error.png", 0, 0},          {"Atlas/Images/title_01.png", 1080, 1920},
      {"Atlas/Images/bg_default_00.png", 1080, 1920}, {"Atlas/Images/death_01.png", 1080, 1080},
      {"Atlas/Images/prologue_01.png", 1080, 1080},   {"Atlas/Thumbnail/th_lock.png", 160, 160},
      {"Atlas/Achievement/ui_ic_locked_00.png", 256, 256}, {"UI/ic_ticket.png", 128, 128},
      {"UI/ic_store.png", 128, 128},             {"UI/bubble_left.png", 0, 0},
      {"UI/bubble_right.png", 0, 0},             {"UI/bubble_center.png", 0, 0},
  };
  // Counts from 1, so "cover_" with count 3 asks for cover_01 to cover_03. A picture numbered 00
  // has to be listed singly above.
  auto range = [&](const std::string& folder, const std::string& stem, int count, int w, int h) {
    for (int i = 1; i <= count; ++i) out.push_back({folder + "/" + Numbered(stem, i) + ".png", w, h});
  };
  range("Atlas/Images", "cover_", 3, 800, 450);
  range("Atlas/Images", "bg_", 7, 1080, 1920);
  range("Atlas/Images", "pic_", 10, 0, 0);
  range("Atlas/Images", "end_", 4, 1080, 1080);
  range("Atlas/Images", "dream_", 2, 1080, 1080);
  range("Atlas/Images", "popup_", 3, 800, 1000);
  range("Atlas/Images", "portrait_", 6, 500, 1000);
  range("Atlas/Images", "mono_", 2, 800, 1000);
  range("Atlas/Thumbnail", "th_", 6, 160, 160);
  for (const char* icon : {"icon_stat", "icon_achievement", "icon_history", "icon_info"}) {
    out.push_back({std::string("Atlas/Thumbnail/") + icon + ".png", 96, 96});
  }
  range("Atlas/Profile", "prof_", 6, 600, 800);
  range("Atlas/ProfileBg", "profbg_", 6, 1080, 1920);
  range("Atlas/Achievement", "ach_", 16, 256, 256);
  range("Atlas/Artifacts", "art_", 16, 512, 512);
  range("Atlas/Banner", "banner_", 3, 1000, 300);
  return out;
}

}  // namespace

TEST(Catalogue, EveryPictureIsShippedAtItsSize) {
  for (const auto& pic : CataloguePictures()) {
    SDL_Surface* s = IMG_Load((kAssets / pic.path).string().c_str());
    // Also reached when the file exists but cannot be decoded. The loop continues, so the
    // remaining pictures are still checked.
    if (!s) {
      ADD_FAILURE() << pic.path << " is missing";
      continue;
    }
    // The width alone decides: with 0 the height is not looked at either.
    if (pic.width) {
      EXPECT_EQ(s->w, pic.width) << pic.path;
      EXPECT_EQ(s->h, pic.height) << pic.path;
    }
    SDL_FreeSurface(s);
  }
}

TEST(Catalogue, AudioManagerKnowsEverySoundAndEveryFileExists) {
  std::ifstream in(kAssets / "AudioController" / "AudioController.json");
  ASSERT_TRUE(in) << "AudioController.json is missing";
  // Malformed JSON throws here, and so does at() below for an absent key; GoogleTest reports the
  // exception as a failure of this test.
  const auto config = nlohmann::json::parse(in);
  std::set<std::string> categories;
  for (const auto& c : config.at("categories")) categories.insert(c.at("name").get<std::string>());
  // Compares the whole set, so an additional category fails just as a missing one does.
  EXPECT_EQ(categories, (std::set<std::string>{"Music_Category", "Sound_Category"}));

  std::map<std::string, nlohmann::json> audios;
  for (const auto& a : config.at("audios")) {
    const auto id = a.at("id").get<std::string>();
    // emplace keeps the first entry when an id comes twice, so the checks further down look at
    // that one.
    EXPECT_TRUE(audios.emplace(id, a).second) << id << " is listed twice";
    // A missing sound file fails here as well, because Magic then returns an empty string.
    EXPECT_EQ(Magic(kAssets / a.at("file").get<std::string>(), 4), "OggS") << a.at("file") << " is not an Ogg file";
    EXPECT_TRUE(categories.count(a.at("category").get<std::string>())) << id;
  }
  for (const char* music : {"bgm_intro", "bgm_daily", "bgm_tension", "bgm_night", "bgm_sad", "bgm_dream"}) {
    // Must stop the test before the lookups: operator[] would insert a null entry for an unknown
    // id, and at() on it would throw instead of naming the sound.
    ASSERT_TRUE(audios.count(music)) << music;
    EXPECT_EQ(audios[music].at("category"), "Music_Category") << music;
    EXPECT_TRUE(audios[music].at("loop").get<bool>()) << music;
  }
  // Effects are the counterpart of the music above: they belong to the other category and must not
  // loop, or one click would sound without end.
  for (const char* effect : {"efm_comm_click", "efm_msg_in", "efm_msg_out", "efm_choice", "efm_door",
                             "efm_phone_ring", "efm_thunder", "efm_heartbeat", "efm_glass", "efm_unlock"}) {
    ASSERT_TRUE(audios.count(effect)) << effect;
    EXPECT_EQ(audios[effect].at("category"), "Sound_Category") << effect;
    EXPECT_FALSE(audios[effect].at("loop").get<bool>()) << effect;
  }
}

TEST(Catalogue, ClipsAreShippedAsWebM) {
  for (const char* clip : {"Animation_Clips/anim_01.webm", "Animation_Clips/anim_02.webm",
                           "Animation_Clips/anim_03.webm", "Video/clip_01.webm", "Video/clip_02.webm"}) {
    EXPECT_EQ(Magic(kAssets / clip, 4), "\x1a\x45\xdf\xa3") << clip << " is not a WebM file";
    // file_size throws for a missing file, so 0 takes its place and fails the comparison. The size
    // matters beside the marker, since a clip cut off after its first bytes would still begin
    // correctly.
    EXPECT_GT(fs::exists(kAssets / clip) ? fs::file_size(kAssets / clip) : 0u, 10000u) << clip;
  }
}
