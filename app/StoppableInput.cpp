/*
 * Feeds a stream from a descriptor through one buffer, waiting with poll so that a stop request is
 * noticed between waits.
 */
#include "app/StoppableInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace app {

namespace {
constexpr int kSliceMilliseconds = 50;
}

StoppableInput::int_type StoppableInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (!stopRequested_()) {
    pollfd p{fd_, POLLIN, 0};
    // Waiting here rather than in read limits the delay before a stop is seen to about 50 ms.
    const int ready = poll(&p, 1, kSliceMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return traits_type::eof();
    if (ready == 0) continue;
    const ssize_t n = read(fd_, buffer_, sizeof buffer_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(*gptr());
  }
  return traits_type::eof();
}

}  // namespace app
