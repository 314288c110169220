#pragma once
namespace apps {

// The kind of ads provider the start-up makes: the on-screen simulator, the log-only debugger, or none.
enum class ShowADSType { Simulator = 0, Debug = 1, Non = 2 };

}  // namespace apps
