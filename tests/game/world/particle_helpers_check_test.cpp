// The scene checker's rules for the particle and physics helpers: what each needs, named with the
// object path and the field.
#include <gtest/gtest.h>

#include "engine/scene/scene_file.h"
#include "tests/game/support/game_fixture.h"

namespace {

// Builds a small level around one object's component list, runs the scene checker on it and
// compares the reported problems with the expected ones. Each case supplies the components as JSON
// text, which the test splices into an object Fx, next to a bare object T that references can
// point at. The messages lose their file prefix and are compared as a whole vector, so a missing,
// extra or reordered message fails. One case is a complete setup that must give no problems; the
// others leave out references or give values outside the accepted range.
struct HelperCheckCase {
    const char* name;
    // Comma-separated JSON objects without the enclosing square brackets, which the test adds.
    std::string components;             // of the object "Fx"
    // Listed in the order the checker reports them: by component as the JSON has them, then by
    // field within a component.
    std::vector<std::string> problems;  // without the file name
};

class HelperCheckTest : public test::GameTest, public ::testing::WithParamInterface<HelperCheckCase> {};

TEST_P(HelperCheckTest, ReportsWhatIsMissing) {
    // T comes with no components and exists so that {"ref": "T"} resolves. Only the checker runs
    // on this text: no scene is loaded and no component starts.
    auto problems = engine::scene_file::Check("level.json", R"({"objects": [{"name": "T"}, {"name": "Fx", "components": [)" +
                                                                GetParam().components + "]}]}");
    // Cuts at the first ": " only, because the messages hold further colons: 'level.json: object
    // "Fx", field "ForceOnStart": no rigid body' keeps its second colon.
    for (auto& p : problems) p = p.substr(p.find(": ") + 2);
    EXPECT_EQ(problems, GetParam().problems);
}

// The first case names neither EmitParticlesOnMeshVertices.ps nor MultiplyCollisionForce.rb and
// still passes, because Fx has its own particle system and rigid body. Where such a fallback
// exists, the message for a failed lookup ends in "either"; RandomMaterial.targetRenderer has no
// such ending, while RandomMaterialTarget's has. A new case needs a name of letters, digits and
// underscores, since the last argument turns it into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Rules, HelperCheckTest,
    ::testing::Values(
        HelperCheckCase{"sound_helpers",
                  R"({"type": "ParticleSystem"}, {"type": "MeshFilter"}, {"type": "SphereCollider"}, {"type": "Rigidbody"},
                     {"type": "SpawnOnParticleCollision", "spawnTarget": {"ref": "T"}},
                     {"type": "EmitParticlesOnMeshVertices", "meshF": {"ref": "Fx", "type": "MeshFilter"}, "sphere": {"ref": "Fx", "type": "SphereCollider"}},
                     {"type": "ParticlesPositionRange", "player": {"ref": "T"}}, {"type": "ParticleEmissionPingPong"}, {"type": "EnableRandomSeed"},
                     {"type": "ForceOnStart"}, {"type": "MultiplyCollisionForce"}, {"type": "SwitchKinematicOnCollision"})",
                  {}},
        HelperCheckCase{"hit_spawners_without_a_template_or_with_no_chance",
                  R"({"type": "SpawnOnParticleCollision", "RandomDivider": 0}, {"type": "PlaySoundOnParticleHit"})",
                  {R"(object "Fx", field "SpawnOnParticleCollision.spawnTarget": a required reference is missing)",
                   R"(object "Fx", field "SpawnOnParticleCollision.RandomDivider": must be 1 or more)",
                   R"(object "Fx", field "PlaySoundOnParticleHit.spawnTarget": a required reference is missing)"}},
        HelperCheckCase{"particle_fields_without_their_pieces",
                  R"({"type": "EmitParticlesOnMeshVertices", "LerpDistance": 0}, {"type": "ParticlesPositionRange", "distance": 0},
                     {"type": "PlaySoundOnParticleTrigger"})",
                  {R"(object "Fx", field "EmitParticlesOnMeshVertices.ps": a required reference is missing (no particle system on its object either))",
                   R"(object "Fx", field "EmitParticlesOnMeshVertices.meshF": a required reference is missing)",
                   R"(object "Fx", field "EmitParticlesOnMeshVertices.sphere": a required reference is missing)",
                   R"(object "Fx", field "EmitParticlesOnMeshVertices.LerpDistance": must be positive)",
                   R"(object "Fx", field "ParticlesPositionRange.ps": a required reference is missing (no particle system on its object either))",
                   R"(object "Fx", field "ParticlesPositionRange.player": a required reference is missing)",
                   R"(object "Fx", field "ParticlesPositionRange.distance": must be positive)",
                   R"(object "Fx", field "PlaySoundOnParticleTrigger.ps": a required reference is missing (no particle system on its object either))",
                   R"(object "Fx", field "PlaySoundOnParticleTrigger.aSource": a required reference is missing)",
                   R"(object "Fx", field "PlaySoundOnParticleTrigger.CollisionClips": no clips to play)"}},
        HelperCheckCase{"props_without_a_body", R"({"type": "ForceOnStart"}, {"type": "MultiplyCollisionForce"})",
                  {R"(object "Fx", field "ForceOnStart": no rigid body on its object)",
                   R"(object "Fx", field "MultiplyCollisionForce.rb": a required reference is missing (no rigid body on its object either))"}},
        HelperCheckCase{"random_pickers_with_nothing_to_pick",
                  R"({"type": "RandomMaterial"}, {"type": "RandomMaterialTarget"}, {"type": "RandomMeshArray"})",
                  {R"(object "Fx", field "RandomMaterial.targetRenderer": a required reference is missing)",
                   R"(object "Fx", field "RandomMaterial.materials": no materials to pick from)",
                   R"(object "Fx", field "RandomMaterialTarget.targetRenderer": a required reference is missing (no renderer on its object either))",
                   R"(object "Fx", field "RandomMaterialTarget.materials": no materials to pick from)",
                   R"(object "Fx", field "RandomMeshArray.targetRenderer": a required reference is missing (no mesh filter on its object either))",
                   R"(object "Fx", field "RandomMeshArray.meshes": no meshes to pick from)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
