#include "engine/text/TextLayouter.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace engine::text {
namespace {
// Widths are whole pixels at canvas scale; half a unit absorbs rounding between measures.
constexpr float kFitSlack = 0.5f;
// Segments longer than this are measured grapheme by grapheme, stopping once they overflow, so a
// very long word (a run of one letter, a pasted link) costs in proportion to the lines it fills.
constexpr size_t kLongSegmentBytes = 256;
// No line holds more than this many bytes of one overlong word.
constexpr size_t kMaxLineBytes = 8192;
}  // namespace

size_t TrimTrailingSpace(const std::string& text, size_t begin, size_t end) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  while (end > begin) {
    int32_t i = static_cast<int32_t>(end);
    UChar32 cp = 0;
    U8_PREV(s, static_cast<int32_t>(begin), i, cp);
    // A no-break space is glue, not a gap: it stays.
    if (cp == 0xA0 || cp == 0x202F || !(u_isUWhiteSpace(cp) || cp == '\r')) break;
    end = static_cast<size_t>(i);
  }
  return end;
}

float TextLayouter::Width(const LaidOutText& text, size_t begin, size_t end) {
  float width = 0;
  for (const TextRun& run : text.runs) {
    if (run.end <= begin) continue;
    if (run.begin >= end) break;
    const size_t b = std::max(begin, run.begin);
    const size_t e = std::min(end, run.end);
    width += static_cast<float>(measurer_.Width(run, std::string_view(text.plain).substr(b, e - b), 1.0f));
  }
  return width;
}

void TextLayouter::EmitLine(LaidOutText& text, size_t begin, size_t end, const LayoutParams& params) {
  LaidOutLine line;
  line.begin = begin;
  line.end = end;
  const size_t visibleEnd = TrimTrailingSpace(text.plain, begin, end);
  LineMetrics metrics{};
  bool any = false;
  for (size_t r = 0; r < text.runs.size(); ++r) {
    const TextRun& run = text.runs[r];
    if (run.end <= begin) continue;
    if (run.begin >= std::max(end, begin + 1)) break;
    const LineMetrics m = measurer_.Metrics(run, 1.0f);
    metrics.ascent = std::max(metrics.ascent, m.ascent);
    metrics.descent = std::max(metrics.descent, m.descent);
    metrics.lineSkip = std::max(metrics.lineSkip, m.lineSkip);
    any = true;
    const size_t b = std::max(begin, run.begin);
    const size_t e = std::min(visibleEnd, run.end);
    if (e <= b) continue;
    LinePiece piece;
    piece.begin = b;
    piece.end = e;
    piece.run = r;
    piece.x = line.width;
    piece.width = static_cast<float>(measurer_.Width(run, std::string_view(text.plain).substr(b, e - b), 1.0f));
    line.width += piece.width;
    line.pieces.push_back(piece);
  }
  if (!any) metrics = measurer_.Metrics(params.emptyLineRun, 1.0f);
  metrics.lineSkip = std::max(metrics.lineSkip, metrics.ascent + metrics.descent);
  line.ascent = static_cast<float>(metrics.ascent);
  line.descent = static_cast<float>(metrics.descent);
  line.height = static_cast<float>(metrics.lineSkip) * params.lineSpacing;
  line.top = text.height;
  text.height += line.height;
  text.lines.push_back(std::move(line));
}

void TextLayouter::LayOutParagraph(LaidOutText& text, size_t begin, size_t end, const LayoutParams& params) {
  const float natural = Width(text, begin, TrimTrailingSpace(text.plain, begin, end));
  text.preferredWidth = std::max(text.preferredWidth, natural);
  if (params.wrapWidth <= 0 || natural <= params.wrapWidth + kFitSlack) {
    EmitLine(text, begin, end, params);
    return;
  }
  const float limit = params.wrapWidth + kFitSlack;
  auto exact = [&](size_t from, size_t to) { return Width(text, from, TrimTrailingSpace(text.plain, from, to)); };

  std::vector<size_t> stops = breaker_.BreakOpportunities(text.plain, begin, end, params.locale);
  stops.push_back(end);

  // Segments (text between break opportunities) are added while the sum of their widths fits;
  // the line is then measured whole, as it is drawn, and gives back segments until it fits.
  size_t lineStart = begin;
  size_t cursor = begin;        // start of the text not yet placed on a line
  std::vector<size_t> placed;   // ends of the segments placed on the current line
  float estimate = 0;
  auto emit = [&]() {
    while (placed.size() > 1 && exact(lineStart, placed.back()) > limit) placed.pop_back();
    const size_t lineEnd = placed.back();
    EmitLine(text, lineStart, lineEnd, params);
    lineStart = cursor = lineEnd;
    placed.clear();
    estimate = 0;
  };

  while (cursor < end || !placed.empty()) {
    if (cursor >= end) {
      emit();
      continue;
    }
    const size_t stop = *std::upper_bound(stops.begin(), stops.end(), cursor);
    const size_t visible = TrimTrailingSpace(text.plain, cursor, stop);
    const bool longSegment = visible - cursor > kLongSegmentBytes;
    const float visibleWidth = longSegment ? 0.0f : Width(text, cursor, visible);
    if (!longSegment && estimate + visibleWidth <= limit) {
      // Trailing spaces are measured on their own: a few distinct texts, remembered.
      estimate += visibleWidth + (visible == stop ? 0.0f : Width(text, visible, stop));
      placed.push_back(stop);
      cursor = stop;
      continue;
    }
    if (!placed.empty()) {
      emit();
      continue;
    }
    // The segment alone is wider than the line: break it at the last grapheme boundary that fits
    // (at least one grapheme per line). Grapheme widths (remembered, so a long run of one letter
    // costs little) find the place; the piece measured whole confirms it.
    // The graphemes are looked at in growing windows: a line holds only a few of them.
    std::vector<size_t> graphemes;
    size_t low = 0;
    for (size_t window = 512;; window *= 4) {
      const size_t searchEnd = std::min({visible, cursor + window, cursor + kMaxLineBytes});
      graphemes = breaker_.GraphemeBoundaries(text.plain, cursor, searchEnd);
      graphemes.push_back(searchEnd);
      // A window that cuts the word may cut a character: its last boundaries are not trusted.
      if (searchEnd < visible) {
        if (graphemes.size() > 2) graphemes.resize(graphemes.size() - 2);
        else graphemes.assign(1, visible);  // one huge grapheme: kept whole
      }
      low = 0;
      float sum = 0;
      size_t previous = cursor;
      bool overflowed = false;
      for (size_t i = 0; i < graphemes.size(); ++i) {
        const float w = Width(text, previous, graphemes[i]);
        if (i > 0 && sum + w > limit) {
          overflowed = true;
          break;
        }
        sum += w;
        low = i;
        previous = graphemes[i];
      }
      if (overflowed || searchEnd == visible || searchEnd == cursor + kMaxLineBytes) break;
    }
    while (low > 0 && exact(cursor, graphemes[low]) > limit) --low;
    if (longSegment && graphemes[low] == visible) {
      // The long segment fits on a line of its own after all (it always starts a line).
      estimate = exact(cursor, visible) + (visible == stop ? 0.0f : Width(text, visible, stop));
      placed.push_back(stop);
      cursor = stop;
      continue;
    }
    // A word ending the line takes its trailing spaces along.
    const size_t lineEnd = graphemes[low] == visible ? stop : graphemes[low];
    placed.push_back(lineEnd);
    cursor = lineEnd;
    emit();
  }
}

LaidOutText TextLayouter::Layout(std::string plain, std::vector<TextRun> runs, const LayoutParams& params) {
  LaidOutText text;
  text.plain = std::move(plain);
  text.runs = std::move(runs);
  text.wrapWidth = params.wrapWidth;
  if (text.plain.empty()) return text;
  size_t begin = 0;
  while (begin <= text.plain.size()) {
    size_t end = text.plain.find('\n', begin);
    const bool last = end == std::string::npos;
    if (last) end = text.plain.size();
    size_t contentEnd = end;
    if (contentEnd > begin && text.plain[contentEnd - 1] == '\r') --contentEnd;
    LayOutParagraph(text, begin, contentEnd, params);
    if (last) break;
    begin = end + 1;
  }
  return text;
}

}  // namespace engine::text
