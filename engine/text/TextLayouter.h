#pragma once
// Breaks runs into lines: paragraphs at "\n", then greedy filling of each paragraph at ICU's
// break opportunities, a word wider than the line broken between graphemes as a last resort.
// Positions are canvas units; each line's pieces are measured as they will be drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FontRuns.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/RunMeasurer.h"

namespace engine::text {

struct LinePiece {
  size_t begin = 0;  // bytes of the plain text, inside one run
  size_t end = 0;
  size_t run = 0;    // index into LaidOutText::runs
  float x = 0;       // from the line's start
  float width = 0;
};

struct LaidOutLine {
  size_t begin = 0;  // bytes of the plain text (the line feed excluded)
  size_t end = 0;
  std::vector<LinePiece> pieces;  // trailing white space left out
  float width = 0;
  float top = 0;       // from the top of the text
  float height = 0;    // line advance (line spacing applied)
  float ascent = 0;
  float descent = 0;
  float Baseline() const { return top + ascent; }
};

struct LaidOutText {
  std::string plain;
  std::vector<TextRun> runs;
  std::vector<LaidOutLine> lines;
  float wrapWidth = 0;       // <= 0: unwrapped
  float preferredWidth = 0;  // widest paragraph, unwrapped
  float height = 0;          // all lines
};

struct LayoutParams {
  float wrapWidth = 0;    // canvas units; <= 0 means no wrapping
  float lineSpacing = 1;  // multiple of the line height
  std::string locale;     // the text's language, for line breaking ("" for ICU's root rules)
  TextRun emptyLineRun;   // font and size of lines without text
};

class TextLayouter {
 public:
  TextLayouter(RunMeasurer& measurer, LineBreaker& breaker) : measurer_(measurer), breaker_(breaker) {}

  // Lays out runs over plain (SplitIntoRuns' result).
  LaidOutText Layout(std::string plain, std::vector<TextRun> runs, const LayoutParams& params);

 private:
  float Width(const LaidOutText& text, size_t begin, size_t end);
  void EmitLine(LaidOutText& text, size_t begin, size_t end, const LayoutParams& params);
  void LayOutParagraph(LaidOutText& text, size_t begin, size_t end, const LayoutParams& params);

  RunMeasurer& measurer_;
  LineBreaker& breaker_;
};

// The end of [begin, end) without its trailing white space.
size_t TrimTrailingSpace(const std::string& text, size_t begin, size_t end);

}  // namespace engine::text
