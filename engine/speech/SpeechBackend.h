#pragma once
// What the speech module (engine/speech/espeak, over the distribution's espeak-ng) implements
// behind SpeechSynthesizer. The module is loaded on the first synthesis and exports kOpenEntry.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::speech {

class SpeechBackend {
 public:
  virtual ~SpeechBackend() = default;
  // Speaks text (UTF-8) with the voice named `voice` (an espeak-ng voice such as "en-us" or
  // "ko") into 16-bit mono samples at *sampleRate. False with *error set when it cannot.
  virtual bool Synthesize(const std::string& text, const std::string& voice, int rateWordsPerMinute,
                          std::vector<int16_t>* samples, int* sampleRate, std::string* error) = 0;
};

// The module's entry point: starts the synthesizer, or answers null with *error set.
using OpenSpeechFunction = SpeechBackend* (*)(std::string* error);
inline constexpr const char* kSpeechModule = "velm_speech_espeak";
inline constexpr const char* kOpenEntry = "velm_open_speech";

}  // namespace engine::speech
