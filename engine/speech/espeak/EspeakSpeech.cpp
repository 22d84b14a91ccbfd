// The speech module: espeak-ng in its synchronous mode, which hands the samples of each call
// back through a callback instead of playing them, so the game mixes them like any sound.
#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <mutex>

#include "engine/speech/SpeechBackend.h"

namespace {

using engine::speech::SpeechBackend;

// espeak-ng keeps one global state: every call goes through this lock.
std::mutex& EspeakLock() {
  static std::mutex lock;
  return lock;
}

int CollectSamples(short* wav, int count, espeak_EVENT* events) {
  auto* out = static_cast<std::vector<int16_t>*>(events ? events->user_data : nullptr);
  if (out && wav && count > 0) out->insert(out->end(), wav, wav + count);
  return 0;  // go on
}

class EspeakSpeech final : public SpeechBackend {
 public:
  explicit EspeakSpeech(int sampleRate) : sampleRate_(sampleRate) {}

  bool Synthesize(const std::string& text, const std::string& voice, int rateWordsPerMinute,
                  std::vector<int16_t>* samples, int* sampleRate, std::string* error) override {
    std::lock_guard<std::mutex> lock(EspeakLock());
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
      *error = "espeak-ng has no voice \"" + voice + "\"";
      return false;
    }
    espeak_SetParameter(espeakRATE, rateWordsPerMinute, 0);
    samples->clear();
    const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, samples);
    if (result != EE_OK) {
      *error = "espeak-ng could not speak the text (error " + std::to_string(static_cast<int>(result)) + ")";
      return false;
    }
    *sampleRate = sampleRate_;
    return true;
  }

 private:
  int sampleRate_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) SpeechBackend* velm_open_speech(std::string* error) {
  std::lock_guard<std::mutex> lock(EspeakLock());
  static int sampleRate = 0;
  if (sampleRate <= 0) {
    sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate <= 0) {
      *error = "espeak-ng could not start (are its voices, package espeak-ng-data, installed?)";
      return nullptr;
    }
    espeak_SetSynthCallback(CollectSamples);
  }
  return new EspeakSpeech(sampleRate);
}
