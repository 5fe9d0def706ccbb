#pragma once
// A character drawn in parts (legs, body, head, arms, eyes, then hair, shoes, a belt and a carrier
// frame on the back, where its stack rides) in its own space: feet on the
// origin, facing +z, about 1.9 m tall. While it walks the legs swing and the arms swing against
// them; while it holds something the arms reach forward under the load.

#include <array>

#include "app/desktop/render/mesh_kind.h"
#include "platform/core/math.h"

namespace larkspin {

class CharacterAnimator;

struct CharacterPart {
  MeshKind mesh = MeshKind::Box;
  Mat4 local{1.0f};
  Color color{1.0f};
};

struct CharacterStance {
  // Above 0: walking.
  float moveState = 0.0f;
  bool holding = false;
};

inline constexpr std::size_t kCharacterPartCount = 13;
using CharacterParts = std::array<CharacterPart, kCharacterPartCount>;

// The animator's "moveState" (a float on the player, an integer on customers) and "GrabHold".
CharacterStance StanceOf(const CharacterAnimator& animator);

// `time` in seconds drives the walking swing; `colour` is the character's own (its clothes).
CharacterParts PoseCharacter(Color colour, CharacterStance stance, float time);

}  // namespace larkspin
