// The JSON of the cloud save: field order and form of the requests, reading responses and the
// save payload, the URLs.
#include <gtest/gtest.h>

#include "game/cloudsave/ApiConfig.h"
#include "game/cloudsave/GameDataPayload.h"
#include "game/cloudsave/RequestLoadData.h"
#include "game/cloudsave/RequestSaveData.h"
#include "game/cloudsave/ResponseData.h"
#include "game/cloudsave/UserGameDataContainer.h"

namespace {

using namespace Harnwick::API::UserGameData;

// Compares the complete text instead of parsed fields, so a moved field or an added space fails.
// Email and Password are not set here and must still be written, as empty strings.
TEST(ProtocolJsonTest, RequestsKeepDeclarationOrderWithoutWhiteSpaceAndEscapeThePayload) {
  RequestSaveData save;
  save.GameServiceId = "g";
  save.AppUUID = "u";
  // The payload is JSON itself but travels as a string value, so its quotes must arrive escaped.
  // Writing it as a nested object would fail the comparison below.
  save.GameData = "{\"autoSavedData\":[1]}";
  save.Key = "k==";
  save.KeyID = 10;
  save.DeviceInfo = {"PC", "PC", "Linux 6"};
  EXPECT_EQ(save.ToJson(),
            "{\"GameServiceId\":\"g\",\"AppUUID\":\"u\",\"Email\":\"\",\"Password\":\"\","
            "\"GameData\":\"{\\\"autoSavedData\\\":[1]}\",\"Key\":\"k==\",\"KeyID\":10,"
            "\"DeviceInfo\":{\"DeviceModel\":\"PC\",\"DeviceType\":\"PC\",\"OSType\":\"Linux 6\"}}");
  RequestLoadData load;
  load.GameServiceId = "g";
  load.AppUUID = "u";
  load.Key = "k==";
  load.KeyID = 10;
  load.DeviceInfo = {"PC", "PC", "Linux 6"};
  EXPECT_EQ(load.ToJson(),
            "{\"GameServiceId\":\"g\",\"AppUUID\":\"u\",\"Email\":\"\",\"Password\":\"\",\"Key\":\"k==\","
            "\"KeyID\":10,\"DeviceInfo\":{\"DeviceModel\":\"PC\",\"DeviceType\":\"PC\",\"OSType\":\"Linux 6\"}}");
}

TEST(ProtocolJsonTest, ResponsesReadWithDefaultsAndRefuseWhatIsNotAResponse) {
  struct Case {
    std::string body;
    bool ok;
    int code;
    std::string description;
    std::string gameData;
  };
  // ResultCode is the one required field, and it must be a number that fits an int: 99999999999 is
  // above 2147483647 and is refused. Text that is missing or null reads as "", but a GameData of
  // another type, such as 5, refuses the whole response.
  const std::vector<Case> cases = {
      {R"({"ResultCode":0,"Description":"ok","GameData":"{}"})", true, 0, "ok", "{}"},
      {R"({"ResultCode":1,"Description":"none"})", true, 1, "none", ""},  // no GameData: empty
      {R"({"ResultCode":-4})", true, -4, "", ""},
      {R"({"ResultCode":2,"Description":null,"GameData":null,"Extra":[1]})", true, 2, "", ""},
      {R"({"Description":"no code"})", false, 0, "", ""},
      {R"({"ResultCode":"0"})", false, 0, "", ""},
      {R"({"ResultCode":99999999999})", false, 0, "", ""},
      {R"({"ResultCode":0,"GameData":5})", false, 0, "", ""},
      {R"([0])", false, 0, "", ""},
      {"<html>", false, 0, "", ""},
      {"", false, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto parsed = ResponseData::FromJson(c.body);
    ASSERT_EQ(parsed.Ok(), c.ok);
    // For refused bodies the code and texts in the table are only fillers and are not compared.
    if (!c.ok) continue;
    EXPECT_EQ(parsed.Value().ResultCode, c.code);
    EXPECT_EQ(parsed.Value().Description, c.description);
    EXPECT_EQ(parsed.Value().GameData, c.gameData);
  }
}

TEST(ProtocolJsonTest, PayloadIsArraysOfByteValuesAndReadsBack) {
  GameDataPayload payload;
  // 127 and 128 sit on either side of the signed char limit: bytes written as signed values would
  // turn 128 into -128 and 255 into -1.
  payload.autoSavedData = {0, 1, 127, 128, 255};
  EXPECT_EQ(GameDataPayloadToJson(payload),
            "{\"autoSavedData\":[0,1,127,128,255],\"chapterInitialData\":[],\"collectibleItemData\":[]}");
  auto back = GameDataPayloadFromJson(GameDataPayloadToJson(payload));
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value(), payload);

  // Unknown fields are skipped and a null field is a missing file.
  auto lenient = GameDataPayloadFromJson(R"({"autoSavedData":null,"extra":{"x":[1,{}]},"collectibleItemData":[9]})");
  ASSERT_TRUE(lenient.Ok()) << lenient.ErrorMessage();
  EXPECT_TRUE(lenient.Value().autoSavedData.empty());
  EXPECT_EQ(lenient.Value().collectibleItemData, std::vector<uint8_t>{9});

  // 256 and -1 lie one step outside the byte range. The others are a fraction, Base64 text, a
  // nested array, an object, a bool after a good element, and documents that are not a complete
  // object. One bad element refuses the payload; it is not clamped or skipped.
  for (const std::string& bad : {std::string("{\"autoSavedData\":[256]}"), std::string("{\"autoSavedData\":[-1]}"),
                                 std::string("{\"autoSavedData\":[1.5]}"), std::string("{\"autoSavedData\":\"AQI=\"}"),
                                 std::string("{\"collectibleItemData\":[[1]]}"), std::string("{\"autoSavedData\":[{\"a\":1}]}"),
                                 std::string("{\"autoSavedData\":[1,true]}"), std::string("[]"), std::string("{")}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(GameDataPayloadFromJson(bad).Ok());
  }
}

TEST(ProtocolJsonTest, UrlsJoinBaseVersionAndOperationWithAFinalSlash) {
  // The base address has no final slash, so BuildUrl supplies the one before "v1" as well as the
  // one at the end.
  Harnwick::API::ApiConfig config;
  config.URL = "http://127.0.0.1:8787";
  EXPECT_EQ(UserGameDataContainer::BuildUrl(config, "userGameData/save"), "http://127.0.0.1:8787/v1/userGameData/save/");
  EXPECT_EQ(UserGameDataContainer::BuildUrl(config, "userGameData/load"), "http://127.0.0.1:8787/v1/userGameData/load/");
}

TEST(ProtocolJsonTest, ResultCodesHaveTheirNamesOrTheirNumber) {
  EXPECT_EQ(ResultCodeName(-1), "NETWORK_ERROR");
  EXPECT_EQ(ResultCodeName(1), "EmptyGameData");
  EXPECT_EQ(ResultCodeName(7), "ConnectionOverflow");
  EXPECT_EQ(ResultCodeName(-999), "UNKNOWN_ERROR");
  // 42 has no name, so its decimal text is returned and an unexpected server code stays readable.
  EXPECT_EQ(ResultCodeName(42), "42");
}

}  // namespace
