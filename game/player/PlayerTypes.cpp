// The player's component types: movement, looking, cameras.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/player/CameraZoom.h"
#include "game/player/CustomGravity.h"
#include "game/player/FirstPersonDrifter.h"
#include "game/player/ExtendedFlycam.h"
#include "game/player/FlyCam.h"
#include "game/player/FlyCamera.h"
#include "game/player/FootPrintSystem.h"
#include "game/player/Footprints.h"
#include "game/player/FootprintTypeIndicator.h"
#include "game/player/FootstepSounds.h"
#include "game/player/FootstepTypeIndicator.h"
#include "game/player/FootstepsGiungla.h"
#include "game/player/FlyController.h"
#include "game/player/GhostLook.h"
#include "game/player/MouseLookBedrooms.h"
#include "game/player/HeadBob.h"
#include "game/player/MouseLook.h"
#include "game/player/PlaySoundOnPlayerMovement.h"
#include "game/player/PushPlayerOnCollision.h"
#include "game/player/SetPlayerSpeed.h"

namespace game {

// Registers the player folder's components so that scene files can name them; RegisterGameTypes
// calls it after the engine's own types. A new component needs both its header included above and
// an entry in this list.
void RegisterPlayerTypes() {
    ENGINE_REGISTER(FirstPersonDrifter);
    ENGINE_REGISTER(SetPlayerSpeed);
    ENGINE_REGISTER(CustomGravity);
    ENGINE_REGISTER(PushPlayerOnCollision);
    ENGINE_REGISTER(MouseLook);
    ENGINE_REGISTER(GhostLook);
    // A plain registration although the class derives from GhostLook: its Describe adds the
    // inherited fields itself through DescribeGhost.
    ENGINE_REGISTER(MouseLookBedrooms);
    ENGINE_REGISTER(HeadBob);
    ENGINE_REGISTER(CameraZoom);
    ENGINE_REGISTER(FlyCamera);
    ENGINE_REGISTER(FlyCam);
    ENGINE_REGISTER(ExtendedFlycam);
    ENGINE_REGISTER(FlyController);
    // Footsteps and footprints.
    ENGINE_REGISTER(Footprints);
    // Names Footprints as the base, which is registered just before.
    ENGINE_REGISTER_DERIVED(GhostFootprints, Footprints);
    ENGINE_REGISTER(FootstepSounds);
    ENGINE_REGISTER(FootstepTypeIndicator);
    ENGINE_REGISTER(FootprintTypeIndicator);
    // Has no fields to describe, but still needs its entry to be known to scene files.
    ENGINE_REGISTER(FootstepsGiungla);
    ENGINE_REGISTER(PlaySoundOnPlayerMovement);
    ENGINE_REGISTER(FootPrintSystem);
}

}  // namespace game
