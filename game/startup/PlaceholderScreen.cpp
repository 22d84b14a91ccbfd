/*
 * Draws a background and one centred line of text from a handler on the engine's Draw phase. The
 * constructor registers the handler and the destructor removes it, so the engine must outlive this
 * object. The text's texture is made during a draw, kept between frames, and made again when the
 * output height has changed.
 */
#include "game/startup/PlaceholderScreen.h"

#include <algorithm>

#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/text/SimpleText.h"

namespace vantor {

PlaceholderScreen::PlaceholderScreen(engine::Engine& engine, std::string line)
    : engine_(engine), line_(std::move(line)) {
  drawHandler_ = engine_.AddPhaseHandler(engine::FramePhase::Draw, [this] { Draw(); });
  engine_.RequestRedraw();
}

PlaceholderScreen::~PlaceholderScreen() {
  // The handler's lambda captures this, so it has to go before the members do.
  engine_.RemoveHandler(drawHandler_);
  if (auto* renderer = engine_.GetPlatform().Renderer(); renderer && text_ != engine::kNoTexture) {
    renderer->DestroyTexture(text_);
  }
}

void PlaceholderScreen::Draw() {
  engine::RenderDevice* renderer = engine_.GetPlatform().Renderer();
  if (!renderer) return;
  const float outW = static_cast<float>(renderer->OutputWidth());
  const float outH = static_cast<float>(renderer->OutputHeight());
  // The smaller ratio keeps the whole canvas inside the window. An output twice the reference
  // width and three times its height gives scale 2, and the spare height is split evenly above and
  // below.
  const float scale = std::min(outW / engine::limits::kReferenceWidth, outH / engine::limits::kReferenceHeight);
  const float canvasW = engine::limits::kReferenceWidth * scale;
  const float canvasH = engine::limits::kReferenceHeight * scale;
  const float left = (outW - canvasW) / 2;
  const float top = (outH - canvasH) / 2;

  renderer->Clear({12, 12, 16, 255});
  renderer->FillRect({left, top, canvasW, canvasH}, {38, 44, 66, 255});
  renderer->FillRect({left, top + canvasH * 0.46f, canvasW, canvasH * 0.08f}, {58, 68, 102, 255});

  // At scale 0.5 the text is 28 pixels; at 0.1 the floor gives 8 instead of 5.
  const int pixelSize = std::max(8, static_cast<int>(56 * scale));
  if (text_ == engine::kNoTexture || textForHeight_ != static_cast<int>(outH)) {
    if (text_ != engine::kNoTexture) renderer->DestroyTexture(text_);
    text_ = engine::kNoTexture;
    // On failure text_ stays kNoTexture, so no text is drawn and the next draw tries again.
    auto line = engine::RasterizeLine("Noto Sans", pixelSize, line_, {240, 240, 245, 255});
    if (line) {
      text_ = renderer->CreateTexture(line.Value().width, line.Value().height, line.Value().rgba.data());
      textWidth_ = line.Value().width;
      textHeight_ = line.Value().height;
    } else {
      engine::Log::Warning(line.ErrorMessage());
    }
    textForHeight_ = static_cast<int>(outH);
  }
  if (text_ != engine::kNoTexture) {
    const float w = static_cast<float>(textWidth_);
    const float h = static_cast<float>(textHeight_);
    renderer->DrawTexture(text_, {}, {left + (canvasW - w) / 2, top + (canvasH - h) / 2, w, h}, {255, 255, 255, 255});
  }
}

}  // namespace vantor
