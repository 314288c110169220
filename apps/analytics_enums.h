#pragma once
// The statuses and severities of analytics events. The numbers of ProgressionStatus and ErrorSeverity equal the
// analytics SDK's members of the same names.
namespace apps {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

enum class ErrorSeverity { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

enum class SessionStatue { Started = 0, Completed = 1 };

}  // namespace apps
