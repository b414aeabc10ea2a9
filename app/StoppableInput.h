#pragma once
// Standard input for the driver that a stop request ends: reading waits for a line in short slices
// and gives end of input as soon as a stop signal has arrived, so a signal that comes just before
// the read begins cannot leave the driver blocked for ever.

#include <functional>
#include <streambuf>

namespace app {

class StoppableInput : public std::streambuf {
 public:
  // fd: the descriptor to read (0 for standard input); stopRequested is asked between slices.
  StoppableInput(int fd, std::function<bool()> stopRequested) : fd_(fd), stopRequested_(std::move(stopRequested)) {}

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::function<bool()> stopRequested_;
  char buffer_[4096];
};

}  // namespace app
