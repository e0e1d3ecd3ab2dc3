// Placeholder display: replaced by the terminal renderer.
#include "platform/internal.h"
#include "platform/session.h"
#include "platform/video.h"

namespace plat {
void flush_display() {}
void invalidate_display() {}
void ring_bell() { ++session().bells; }
void console_write(const char*, size_t) {}
namespace detail {
void display_start(bool) {}
void display_stop() {}
void display_emergency_restore() {}
} // namespace detail
} // namespace plat
