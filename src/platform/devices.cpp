// Placeholder DOS devices: replaced by the real implementation.
#include "platform/devices.h"

namespace plat {
void map_device(const std::string& , device_kind , const std::string& ) {  }
void unmap_all_devices() {  }
bool is_device_name(const char* ) { return false; }
} // namespace plat
