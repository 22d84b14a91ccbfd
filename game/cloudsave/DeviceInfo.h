#pragma once
// The device facts every cloud save request carries, as the engine reports them.
#include <string>

namespace engine {
struct DeviceFacts;
}

namespace Harnwick::API::UserGameData {

struct DeviceInfo {
  std::string DeviceModel;
  std::string DeviceType;  // the device's user-visible name
  std::string OSType;      // operating system name and version

  static DeviceInfo FromDevice(const engine::DeviceFacts& device);
  // {"DeviceModel":…,"DeviceType":…,"OSType":…} in this order, no white space.
  std::string ToJson() const;
};

}  // namespace Harnwick::API::UserGameData
