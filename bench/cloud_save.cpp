// The client-side costs of one cloud save exchange: the request key (two AES operations and
// two SHA-256), the request JSON, and the payload conversion of save files of typical sizes.
#include <benchmark/benchmark.h>

#include "game/cloudsave/ApiConfig.h"
#include "game/cloudsave/GameDataPayload.h"
#include "game/cloudsave/UserGameDataContainer.h"

namespace {

using namespace Harnwick::API::UserGameData;

// Reads the settings from the source tree, so that tree has to be present when the benchmark runs.
Harnwick::API::ApiConfig Config() {
  auto config = Harnwick::API::ApiConfig::LoadFile(std::string(VELM_SOURCE_DIR) + "/content/assets/CloudSave/settings.json");
  return config.Value();
}

// The byte pattern i * 7 wraps at 256 (i = 37 gives 259, stored as 3) and runs through all 256
// values before repeating. The collectible part adds a quarter as many entries: 4096 bytes bring
// 1024 of them.
GameDataPayload Payload(size_t bytes) {
  GameDataPayload payload;
  for (size_t i = 0; i < bytes; ++i) payload.autoSavedData.push_back(static_cast<uint8_t>(i * 7));
  payload.collectibleItemData.assign(bytes / 4, 200);
  return payload;
}

void BM_BuildRequestKey(benchmark::State& state) {
  const auto config = Config();
  for (auto _ : state) benchmark::DoNotOptimize(UserGameDataContainer::BuildRequestKey(config));
}
BENCHMARK(BM_BuildRequestKey);

// Payload JSON and key are made before the loop, so only building the request and turning it into
// JSON is timed.
void BM_SaveRequestJson(benchmark::State& state) {
  const auto config = Config();
  const std::string payload = GameDataPayloadToJson(Payload(static_cast<size_t>(state.range(0))));
  const std::string key = UserGameDataContainer::BuildRequestKey(config);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        UserGameDataContainer::BuildSaveRequest(config, payload, key, "device", {"PC", "PC", "Linux"}).ToJson());
  }
  // Counts the length of the payload's JSON, not the size passed as the argument.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(payload.size()));
}
BENCHMARK(BM_SaveRequestJson)->Arg(4 << 10)->Arg(64 << 10);

void BM_PayloadToJson(benchmark::State& state) {
  const GameDataPayload payload = Payload(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(GameDataPayloadToJson(payload));
  // Counts the auto-save bytes alone, without the collectible entries or the JSON's own length.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PayloadToJson)->Arg(4 << 10)->Arg(64 << 10);

void BM_PayloadFromJson(benchmark::State& state) {
  const std::string json = GameDataPayloadToJson(Payload(static_cast<size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(GameDataPayloadFromJson(json));
  // The same measure as in BM_PayloadToJson, so the two directions can be compared.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PayloadFromJson)->Arg(4 << 10)->Arg(64 << 10);

}  // namespace
