/*
 * Places the node at the player's position plus offSet, which is added unrotated, so turning the
 * player does not swing the camera; without a player the node stays put.
 */
#include "player/camera_follow.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"

namespace larkspin {

void CameraFollow::Describe(FieldTable<CameraFollow>& table) {
  table.Field("player", &CameraFollow::player).Field("offSet", &CameraFollow::offSet);
}

void CameraFollow::OnAnimatorMove() {
  if (player) Node().SetPosition(player->Node().Position() + offSet);
}

}  // namespace larkspin
