#pragma once
// Lettering for the art: a bold CJK-capable face found through fontconfig, drawn with SDL_ttf
// onto a canvas. Faces are opened once per size.
#include <map>
#include <string>

#include "artgen/Canvas.h"
#include "engine/core/Result.h"

typedef struct _TTF_Font TTF_Font;

namespace artgen {

class Lettering {
 public:
  Lettering() = default;
  ~Lettering();
  Lettering(const Lettering&) = delete;
  Lettering& operator=(const Lettering&) = delete;

  // Finds the face ("Noto Sans CJK KR:style=Bold") and starts SDL_ttf.
  engine::Status Open();

  // Draws UTF-8 text centred on (cx, cy) with a cap height of about `size` pixels.
  void DrawCentred(Canvas& canvas, const std::string& text, float cx, float cy, int size, const Color& color);

 private:
  TTF_Font* FontOfSize(int size);

  std::string file_;
  int face_index_ = 0;
  bool ttf_started_ = false;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace artgen
