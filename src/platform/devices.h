// DOS character devices of the personality: CON, PRN, LPT1-LPT3, AUX, COM1, COM2 (and NUL),
// each mapped by the configuration to a host file (appended to) or the input of a host command.
//
// - The names are devices in any directory and with any extension ("PRN.TXT", "C:\X\LPT1"),
//   with or without a trailing ":", in any case, as DOS has them.
// - A host file is opened for appending, created when missing, at the device's open.
// - A command is split into words at blanks and run directly (fork and exec, the host
//   PATH searched, never through a shell); what is written to the device is its standard
//   input. The command is started at the device's open and waited for at its last close;
//   one started for the standard handles 3 and 4 at their first write.
// - PRN and LPT1 stand for each other, as do AUX and COM1: an unmapped PRN uses LPT1's
//   mapping and the other way round.
// - A device left unmapped, and NUL, swallow what is written and read as end of file.
// - CON is the console: output through the console teletype, input from the keyboard (a
//   line with echo in cooked mode, key by key in raw mode). It cannot be mapped.
// - Raw and cooked mode requests succeed on every device.
#pragma once
#include <string>
#include <vector>

namespace plat {

enum class device_kind { none, file, command };

// Maps device `name` (any case, ":" allowed) to a host file or a command's input;
// device_kind::none removes the mapping.
void map_device(const std::string& name, device_kind kind, const std::string& target);
// Maps device `name` to the input of the command given as words already split (words may
// hold blanks).
void map_device_command(const std::string& name, const std::vector<std::string>& words);
void unmap_all_devices();
// Whether `name` (a DOS path's last component, any case, with or without ":" or an
// extension) is a device name.
bool is_device_name(const char* name);

} // namespace plat
