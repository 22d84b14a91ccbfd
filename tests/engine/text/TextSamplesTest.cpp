// Rasterises a chat-bubble-sized sample in each of the fourteen interface languages, in the font
// the game gives that language, and checks that every character found a font with its glyph.
// Set VELM_TEXT_SAMPLES_DIR to keep the pictures (per language: canvas size and the default
// window's half size) for looking at them.
#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <cstdlib>
#include <filesystem>

#include "TextTestSupport.h"
#include "engine/text/FontCache.h"
#include "engine/text/RasterPng.h"
#include "engine/text/TextLayouter.h"

namespace {

// One row of the sample table. The language code is also the failure trace and the stem of both
// picture names, so two rows with the same code would overwrite each other's pictures.
struct Sample {
  const char* language;
  const char* font;
  const char* text;
};

// Each text has to be long enough to wrap: the test wants two to five lines at size 44 in a width
// of 640. The Korean row also carries colour and bold tags, so markup goes through measuring, the
// glyph check, layout and drawing too.
const Sample kSamples[] = {
    {"KOR", "NotoSansKR-Medium", "오늘 밤에 다시 연락할게. 문이 잠겨 있으면 <color=#d03030ff>창문 옆</color>에서 기다려 줘! <b>꼭</b> 10분 안에."},
    {"ENG", "NotoSansKR-Medium", "I'll message you again tonight. If the door is locked, wait by the window; quickly, and quietly!"},
    {"JPN", "Boku2-Bold", "今夜またメッセージを送るね。ドアが閉まっていたら、窓のそばで待っていて！「すぐ行く」って約束したでしょ？"},
    {"CNT", "NotoSansKR-Medium", "今晚我會再傳訊息給你。如果門鎖著，就在窗邊等我！十分鐘以內一定到。"},
    {"PRT", "NotoSansKR-Medium", "Vou te mandar mensagem de novo à noite. Se a porta estiver trancada, espere perto da janela, tá?"},
    {"GER", "NotoSansKR-Medium", "Ich schreibe dir heute Abend wieder. Wenn die Tür verschlossen ist, warte am Fenster. Größer wird's nicht!"},
    {"FRE", "NotoSansKR-Medium", "Je t'écris encore ce soir. Si la porte est fermée à clé, attends près de la fenêtre, d'accord ? Ça ira."},
    {"RUS", "NotoSansKR-Medium", "Я напишу тебе ещё раз сегодня вечером. Если дверь заперта, подожди у окна. Всё будет хорошо!"},
    {"ESP", "NotoSansKR-Medium", "Te escribo otra vez esta noche. Si la puerta está cerrada, espérame junto a la ventana, ¿sí? ¡Ánimo, niño!"},
    {"IDN", "NotoSansKR-Medium", "Aku akan mengirim pesan lagi nanti malam. Kalau pintunya terkunci, tunggu di dekat jendela ya!"},
    {"THA", "NotoSansThai-Bold", "คืนนี้ฉันจะส่งข้อความหาเธออีกครั้ง ถ้าประตูล็อกอยู่ ให้รอที่ข้างหน้าต่างนะ ภายใน 10 นาที OK ไหม?"},
    {"VNM", "RobotoCondensed-Regular", "Tối nay mình sẽ nhắn lại cho bạn. Nếu cửa bị khóa, hãy đợi cạnh cửa sổ nhé! Được không? Ừ, nhớ đấy."},
    {"TUR", "OpenSans-Regular", "Bu gece sana yine yazacağım. Kapı kilitliyse pencerenin yanında bekle, tamam mı? Işıkları söndür, İpek!"},
    {"CNS", "NotoSansKR-Medium", "今晚我会再发消息给你。如果门锁着，就在窗边等我！十分钟以内一定到。"},
};

TEST(TextSamples, EveryLanguageRendersWithAGlyphForEveryCharacter) {
  auto& system = velm_test::ShippedTextSystem();
  const char* keep = std::getenv("VELM_TEXT_SAMPLES_DIR");
  const std::filesystem::path folder =
      keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "velm-text-samples";
  // An existing folder is no error; one that cannot be made throws and fails the test before a
  // sample is drawn.
  std::filesystem::create_directories(folder);

  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.language);
    engine::text::TextStyle style;
    style.fontName = sample.font;
    style.fontSize = 44;
    style.color = {30, 30, 36, 255};
    const float bubbleWidth = 640;
    const auto metrics = system.Measure(sample.text, style, bubbleWidth);
    // These bounds catch both text that did not wrap and text that wrapped far too often, and
    // leave room for the fonts' different widths.
    EXPECT_GE(metrics.lineCount, 2);
    EXPECT_LE(metrics.lineCount, 5);

    const auto missing = system.MissingGlyphs(sample.text, style);
    EXPECT_TRUE(missing.empty()) << "first character without a glyph: U+" << std::hex
                                 << (missing.empty() ? 0u : static_cast<unsigned>(missing.front()));

    const auto layout = system.Layout(sample.text, style, bubbleWidth);
    // Each line must keep within the wrap width, with one unit of slack. A failure prints the
    // line's start offset in the plain text.
    for (const auto& line : layout->lines) {
      EXPECT_LE(line.width, bubbleWidth + 1) << line.begin;
    }

    const auto raster = system.Rasterize(sample.text, style, bubbleWidth, metrics.preferredHeight, 1.0f);
    // ASSERT leaves the whole test, so an empty picture in one language also ends the check of the
    // languages after it.
    ASSERT_GT(raster.width, 0);
    size_t inked = 0;
    // Four bytes make a pixel and alpha is the fourth, so the walk visits 3, 7, 11 and on. A pixel
    // counts as inked from alpha 129 up; the comparison adds 1 or 0.
    for (size_t i = 3; i < raster.rgba.size(); i += 4) inked += raster.rgba[i] > 128;
    EXPECT_GT(inked, 2000u);
    const auto saved = engine::text::SaveRasterPNG(raster, (folder / (std::string(sample.language) + ".png")).string(),
                                                   {250, 248, 240, 255});
    EXPECT_TRUE(saved.Ok()) << (saved.Ok() ? "" : saved.ErrorMessage());

    // At the default window's scale the same lines are drawn, half the size.
    const auto half = system.Rasterize(sample.text, style, bubbleWidth, metrics.preferredHeight, 0.5f);
    // The wrap width is passed unscaled and the scale acts on the output: 640 at 0.5 gives 320
    // pixels across.
    EXPECT_EQ(half.width, static_cast<int>(bubbleWidth / 2));
    const auto savedHalf = engine::text::SaveRasterPNG(
        half, (folder / (std::string(sample.language) + "-half.png")).string(), {250, 248, 240, 255});
    EXPECT_TRUE(savedHalf.Ok());
  }
}

}  // namespace
