// velm-save-load: drives a save server with simulated devices, each on its own keep-alive
// connection, saving and loading in turn for a bounded time and count. It reports requests
// per second, latency percentiles, errors, and whether every device's last acknowledged save
// came back from its next load. Traffic goes to the address given (127.0.0.1 by default).
//
//   velm-save-load --settings CLIENT_SETTINGS.json [--url http://127.0.0.1:8787]
//                  [--devices 64] [--seconds 30] [--max-requests 5000000] [--payload-bytes 2048]
//                  [--saves-per-second 0]
// With --saves-per-second each device paces its save-and-load rounds so that all devices
// together save at that rate (latency at a given load); without it they run flat out.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/cloudsave/ApiConfig.h"
#include "game/cloudsave/GameDataPayload.h"
#include "game/cloudsave/ResponseData.h"
#include "game/cloudsave/UserGameDataContainer.h"

namespace {

using Harnwick::API::ApiConfig;
using namespace Harnwick::API::UserGameData;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string settings;
  std::string url;
  int devices = 64;
  double seconds = 30;
  long long maxRequests = 5'000'000;
  size_t payloadBytes = 2048;
  double savesPerSecond = 0;  // all devices together; 0: each device as fast as it can
};

struct DeviceResult {
  std::vector<double> saveMillis;
  std::vector<double> loadMillis;
  long long ackedSaves = 0;
  long long loads = 0;
  long long serverErrors = 0;   // SERVER_ERROR answers (the database was away)
  long long otherErrors = 0;    // anything else that was not a success
  long long lost = 0;           // a load that did not give back the last acknowledged save
  std::string firstError;
};

std::string PayloadFor(int device, long long sequence, size_t bytes) {
  GameDataPayload payload;
  payload.autoSavedData.resize(bytes);
  for (size_t i = 0; i < bytes; ++i) payload.autoSavedData[i] = static_cast<uint8_t>((i * 31 + device) & 0xff);
  for (int shift = 0; shift < 8; ++shift) payload.autoSavedData[shift] = static_cast<uint8_t>(sequence >> (8 * shift));
  payload.collectibleItemData = {static_cast<uint8_t>(device), 1, 2, 3};
  return GameDataPayloadToJson(payload);
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(p / 100.0 * static_cast<double>(values.size())));
  return values[index];
}

bool ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "velm-save-load: %s needs a value\n", arg.c_str());
      return false;
    }
    const char* value = argv[++i];
    if (arg == "--settings") options.settings = value;
    else if (arg == "--url") options.url = value;
    else if (arg == "--devices") options.devices = std::atoi(value);
    else if (arg == "--seconds") options.seconds = std::atof(value);
    else if (arg == "--max-requests") options.maxRequests = std::atoll(value);
    else if (arg == "--payload-bytes") options.payloadBytes = static_cast<size_t>(std::atoll(value));
    else if (arg == "--saves-per-second") options.savesPerSecond = std::atof(value);
    else {
      std::fprintf(stderr, "velm-save-load: unknown argument %s\n", arg.c_str());
      return false;
    }
  }
  if (options.settings.empty() || options.devices < 1 || options.devices > 4096 || options.seconds <= 0 ||
      options.seconds > 3600 || options.payloadBytes < 8) {
    std::fprintf(stderr, "velm-save-load: --settings is required; devices 1..4096, seconds 0..3600, payload >= 8\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) return 2;
  auto loaded = ApiConfig::LoadFile(options.settings);
  if (!loaded) {
    std::fprintf(stderr, "velm-save-load: %s\n", loaded.ErrorMessage().c_str());
    return 1;
  }
  ApiConfig config = loaded.Value();
  if (!options.url.empty()) config.URL = options.url;
  const std::string savePath = UserGameDataContainer::BuildUrl(config, "userGameData/save").substr(config.URL.size());
  const std::string loadPath = UserGameDataContainer::BuildUrl(config, "userGameData/load").substr(config.URL.size());

  std::atomic<long long> requestBudget{options.maxRequests};
  std::vector<DeviceResult> results(static_cast<size_t>(options.devices));
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  const std::string runId = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());

  auto device = [&](int index) {
    DeviceResult& result = results[static_cast<size_t>(index)];
    httplib::Client client(config.URL);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10, 0);
    const std::string uuid = "load-" + runId + "-" + std::to_string(index);
    const DeviceInfo info{"LoadModel", "LoadDevice", "Linux"};
    long long sequence = 0;
    long long ackedSequence = 0;         // the last acknowledged save (0: none yet)
    std::vector<long long> unacknowledged;  // later saves that failed: each may or may not be stored

    auto exchange = [&](const std::string& path, const std::string& body, std::vector<double>& latencies,
                        ResponseData& out) -> bool {
      const auto start = Clock::now();
      auto answer = client.Post(path.c_str(), body, "application/json");
      latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (!answer || answer->status != 200) {
        ++result.otherErrors;
        if (result.firstError.empty()) {
          result.firstError = answer ? "HTTP " + std::to_string(answer->status) : httplib::to_string(answer.error());
        }
        return false;
      }
      auto parsed = ResponseData::FromJson(answer->body);
      if (!parsed) {
        ++result.otherErrors;
        if (result.firstError.empty()) result.firstError = parsed.ErrorMessage();
        return false;
      }
      out = parsed.Value();
      return true;
    };

    auto verifyLoad = [&](const ResponseData& response) {
      if (response.ResultCode == static_cast<int>(ResultCode::SERVER_ERROR)) {
        ++result.serverErrors;
        return;
      }
      const bool expectedEmpty = ackedSequence == 0 && unacknowledged.empty();
      if (response.ResultCode == static_cast<int>(ResultCode::EmptyGameData) && expectedEmpty) return;
      if (response.ResultCode != 0) {
        ++result.otherErrors;
        if (result.firstError.empty()) result.firstError = "load answered " + ResultCodeName(response.ResultCode);
        return;
      }
      ++result.loads;
      // Which save came back: its sequence number is in its first bytes, and the whole payload
      // must be exactly the one sent with that number.
      auto parsed = GameDataPayloadFromJson(response.GameData);
      long long loadedSequence = -1;
      if (parsed && parsed.Value().autoSavedData.size() >= 8) {
        loadedSequence = 0;
        for (int shift = 0; shift < 8; ++shift) {
          loadedSequence |= static_cast<long long>(parsed.Value().autoSavedData[static_cast<size_t>(shift)]) << (8 * shift);
        }
        if (response.GameData != PayloadFor(index, loadedSequence, options.payloadBytes)) loadedSequence = -1;
      }
      if (loadedSequence >= 0 && loadedSequence == ackedSequence) return;
      auto stored = std::find(unacknowledged.begin(), unacknowledged.end(), loadedSequence);
      if (loadedSequence >= 0 && stored != unacknowledged.end()) {
        // A save answered SERVER_ERROR had been stored after all (the database went away
        // after its commit): it is now the one to expect.
        ackedSequence = loadedSequence;
        unacknowledged.erase(unacknowledged.begin(), stored + 1);
        return;
      }
      ++result.lost;
      if (result.firstError.empty()) {
        result.firstError = "a load gave save " + std::to_string(loadedSequence) + " where save " +
                            std::to_string(ackedSequence) + " was acknowledged";
      }
    };

    const auto firstRound = Clock::now();
    const double roundSeconds = options.savesPerSecond > 0 ? options.devices / options.savesPerSecond : 0;
    long long round = 0;
    while (Clock::now() < deadline && requestBudget.fetch_sub(2) > 0) {
      if (roundSeconds > 0) {
        // Rounds start on a fixed schedule (devices spread over the first round); a round that
        // is late starts at once, without a burst to catch up.
        const double at = roundSeconds * (static_cast<double>(round++) + static_cast<double>(index) / options.devices);
        std::this_thread::sleep_until(firstRound + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at)));
      }
      const std::string payload = PayloadFor(index, ++sequence, options.payloadBytes);
      const std::string key = UserGameDataContainer::BuildRequestKey(config);
      const std::string saveBody = UserGameDataContainer::BuildSaveRequest(config, payload, key, uuid, info).ToJson();
      ResponseData response;
      if (exchange(savePath, saveBody, result.saveMillis, response)) {
        if (response.ResultCode == 0) {
          ++result.ackedSaves;
          ackedSequence = sequence;
          unacknowledged.clear();
        } else if (response.ResultCode == static_cast<int>(ResultCode::SERVER_ERROR)) {
          ++result.serverErrors;
          unacknowledged.push_back(sequence);
        } else {
          ++result.otherErrors;
          if (result.firstError.empty()) result.firstError = "save answered " + ResultCodeName(response.ResultCode);
        }
      }
      const std::string loadBody =
          UserGameDataContainer::BuildLoadRequest(config, UserGameDataContainer::BuildRequestKey(config), uuid, info)
              .ToJson();
      if (exchange(loadPath, loadBody, result.loadMillis, response)) verifyLoad(response);
    }
    // After the run (and after any database outage), the next load must give the last
    // acknowledged save back; retried for a while in case the database is still coming back.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string loadBody =
          UserGameDataContainer::BuildLoadRequest(config, UserGameDataContainer::BuildRequestKey(config), uuid, info)
              .ToJson();
      std::vector<double> ignored;
      ResponseData response;
      if (exchange(loadPath, loadBody, ignored, response) &&
          response.ResultCode != static_cast<int>(ResultCode::SERVER_ERROR)) {
        verifyLoad(response);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  };

  const auto started = Clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < options.devices; ++i) threads.emplace_back(device, i);
  for (std::thread& thread : threads) thread.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();

  DeviceResult total;
  for (const DeviceResult& r : results) {
    total.saveMillis.insert(total.saveMillis.end(), r.saveMillis.begin(), r.saveMillis.end());
    total.loadMillis.insert(total.loadMillis.end(), r.loadMillis.begin(), r.loadMillis.end());
    total.ackedSaves += r.ackedSaves;
    total.loads += r.loads;
    total.serverErrors += r.serverErrors;
    total.otherErrors += r.otherErrors;
    total.lost += r.lost;
    if (total.firstError.empty()) total.firstError = r.firstError;
  }
  std::vector<double> all = total.saveMillis;
  all.insert(all.end(), total.loadMillis.begin(), total.loadMillis.end());
  std::printf("devices %d, %.1f s, payload %zu bytes, %s\n", options.devices, elapsed, options.payloadBytes,
              options.savesPerSecond > 0 ? ("paced at " + std::to_string(static_cast<int>(options.savesPerSecond)) +
                                            " saves/s").c_str()
                                         : "flat out");
  std::printf("requests %zu (%.0f/s), acknowledged saves %lld (%.0f/s), successful loads %lld\n", all.size(),
              static_cast<double>(all.size()) / elapsed, total.ackedSaves,
              static_cast<double>(total.ackedSaves) / elapsed, total.loads);
  std::printf("latency ms: all p50 %.2f p99 %.2f | save p50 %.2f p99 %.2f | load p50 %.2f p99 %.2f\n",
              Percentile(all, 50), Percentile(all, 99), Percentile(total.saveMillis, 50),
              Percentile(total.saveMillis, 99), Percentile(total.loadMillis, 50), Percentile(total.loadMillis, 99));
  std::printf("SERVER_ERROR answers %lld, other errors %lld, lost acknowledged saves %lld\n", total.serverErrors,
              total.otherErrors, total.lost);
  if (!total.firstError.empty()) std::printf("first error: %s\n", total.firstError.c_str());
  return total.otherErrors == 0 && total.lost == 0 ? 0 : 1;
}
