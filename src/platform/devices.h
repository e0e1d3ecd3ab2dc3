// DOS character devices of the personality: CON, PRN, LPT1-LPT3, AUX, COM1, COM2, each mapped
// by the configuration to a host file (appended to) or the input of a host command.
#pragma once
#include <string>

namespace plat {

enum class device_kind { none, file, command };

// Maps device `name` (any case) to a host file or a command's input.
void map_device(const std::string& name, device_kind kind, const std::string& target);
void unmap_all_devices();
// Whether `name` (a DOS path's last component, any case, with or without ":" or an
// extension) is a device name.
bool is_device_name(const char* name);

} // namespace plat
