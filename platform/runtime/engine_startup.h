#pragma once
// The engine's start-up: one list of the platform's registration functions, bottom up, which the game extends
// with its own list. Registering a library gives the engine its content types and the systems it owns; the
// frame (Engine::Frame) then calls each system by name.
//
//   auto engine = platform::StartEngine(std::move(options), gripling::GameLibraries());
#include <memory>
#include <span>

#include "platform/content/reflect.h"
#include "platform/scene/engine.h"

namespace platform {

// The platform's registration functions, in the order they run (a library after the ones it builds on).
std::span<const LibraryRegistration> PlatformLibraries();

// Runs the platform's registration functions, then `gameLibraries` in order, into `options.setup`.
void RegisterLibraries(EngineOptions& options, std::span<const LibraryRegistration> gameLibraries = {});

// Registers the libraries and makes the engine (which becomes the current one).
std::unique_ptr<Engine> StartEngine(EngineOptions options, std::span<const LibraryRegistration> gameLibraries = {});

}  // namespace platform
