#pragma once
// SDL's video, events and game-controller subsystems for the life of the program's window.

#include <string>

namespace larkspin {

class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Empty when video started; otherwise SDL's reason.
  const std::string& Error() const { return error_; }

 private:
  std::string error_;
  bool gamepads_ = false;
};

}  // namespace larkspin
