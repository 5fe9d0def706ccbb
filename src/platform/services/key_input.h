#pragma once
// The keyboard keys the game uses as shortcuts, and which of them went down this frame. The front
// end and input scripts press keys before a frame; the scene forgets them when the frame ends.

#include <bitset>
#include <cstdint>

namespace larkspin {

enum class Key : std::uint8_t { G, U, P, O, R, Escape, Count };

class KeyInput {
 public:
  void Press(Key key) { down_.set(static_cast<std::size_t>(key)); }
  // Went down this frame.
  bool GetKeyDown(Key key) const { return down_.test(static_cast<std::size_t>(key)); }
  void EndFrame() { down_.reset(); }

 private:
  std::bitset<static_cast<std::size_t>(Key::Count)> down_;
};

}  // namespace larkspin
