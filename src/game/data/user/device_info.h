#pragma once

#include <string>

#include "engine/core/schema.h"

namespace Brackenspire::Data::User {

/// The device the profile was last used on, as the back-end's support
/// pages show it. Written with every save, refreshed at every load, never
/// read back from a document.
class DeviceInfo final {
public:
    void Update();

    const std::string& OperatingSystem() const { return operatingSystem; }
    const std::string& DeviceModel() const { return deviceModel; }
    const std::string& Resolution() const { return resolution; }
    const std::string& Processor() const { return processor; }
    const std::string& MemorySize() const { return memorySize; }
    const std::string& SystemLanguage() const { return systemLanguage; }
    const std::string& ConnectionType() const { return connectionType; }
    const std::string& IP() const { return ip; }
    const std::string& Country() const { return country; }

    static void Describe(eng::Schema<DeviceInfo>& schema);

private:
    std::string operatingSystem;
    std::string deviceModel;
    std::string resolution;
    std::string processor;
    std::string memorySize;
    std::string systemLanguage;
    std::string connectionType;
    std::string ip;
    std::string country;
};

}  // namespace Brackenspire::Data::User
