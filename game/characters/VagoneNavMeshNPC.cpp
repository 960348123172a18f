// The wagon's following.
#include "game/characters/VagoneNavMeshNPC.h"

#include "game/characters/WalkerHelpers.h"

namespace game {

// Keeps a wagon behind its leader with an endless routine, begun in Start, that sends the agent to
// the leader's current position.
void VagoneNavMeshNPC::Describe(engine::TypeBuilder<VagoneNavMeshNPC>& t) {
    ENGINE_FIELD(t, agent);
    ENGINE_FIELD(t, CapoTreno);
    ENGINE_FIELD(t, WaitSeconds);
}

void VagoneNavMeshNPC::CheckAuthoring(const VagoneNavMeshNPC& v, engine::SceneCheckReport& report) {
    walker::RequireAgent(v.agent, v, report);
    report.Require(v.CapoTreno, "CapoTreno");
}

void VagoneNavMeshNPC::Awake() { agent = walker::AgentOf(agent, *this); }

void VagoneNavMeshNPC::Start() { StartRoutine(Follow()); }

engine::Routine VagoneNavMeshNPC::Follow() {
    co_await engine::WaitForSeconds(WaitSeconds);
    while (true) {
        // Leader and agent are looked up each round, so a missing leader or a switched-off agent
        // only skips that round and following resumes later.
        if (engine::GameObject* head = CapoTreno.get()) walker::HeadFor(agent.get(), head->transform().position());
        co_await engine::WaitForSeconds(kFollowStep);
    }
}

}  // namespace game
