/*
 * Boils the end of a run down to one line of text. The level's outcome comes from the RunOutcome
 * service, the scene from the engine, the coins from the dependency container and the body digest
 * from the physics side, and ResultLine puts them into a single JSON object. OutcomeReached reads
 * the same service.
 */
#include "app/run_result.h"

#include <fmt/format.h>
#include "platform/content/field_codec.h"

#include "economy/i_coins_data.h"
#include "framework/di/di_container.h"
#include "levels/run_outcome.h"
#include "platform/physics/body_digest.h"
#include "platform/scene/engine.h"

namespace gripling {

using Main::Levels::RunOutcome;

bool OutcomeReached(platform::Engine& engine) {
    return engine.Service<RunOutcome>().outcome() != RunOutcome::Playing;
}

std::string ResultLine(platform::Engine& engine) {
    const RunOutcome& outcome = engine.Service<RunOutcome>();
    platform::Json result = platform::Json::object();
    result["scene"] = engine.ActiveScene().name();
    // Each key is always written, with null where there is no value, so a reader can tell "no
    // level" from a level index of 0, which prints as 0.
    result["level"] = outcome.playerLevel() ? platform::Json(*outcome.playerLevel()) : platform::Json(nullptr);
    result["levelIndex"] = outcome.levelIndex() ? platform::Json(*outcome.levelIndex()) : platform::Json(nullptr);
    result["levelName"] = outcome.levelName().empty() ? platform::Json(nullptr) : platform::Json(outcome.levelName());
    result["outcome"] = RunOutcome::Name(outcome.outcome());
    result["frame"] = outcome.outcomeFrame() ? platform::Json(*outcome.outcomeFrame()) : platform::Json(nullptr);
    const auto coins = Engine::DI::DIContainer::GetAsSingle<Engine::Coin::ICoinsData>();
    result["coins"] = coins.IsGone() ? platform::Json(nullptr) : platform::Json(coins->totalCoins());
    const platform::BodyDigest bodies = platform::DigestBodyPositions(engine);
    result["bodies"] = bodies.bodies;
    // Sixteen hex digits padded with zeros, as a string: a digest of 255 prints as
    // 00000000000000ff. As text it keeps all its bits in readers that hold JSON numbers as
    // doubles.
    result["digest"] = fmt::format("{:016x}", bodies.digest);
    return "result: " + result.dump();
}

}  // namespace gripling
