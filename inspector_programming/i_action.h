#pragma once
// IAction: one thing an executor does when it executes.

namespace InspectorProgramming {

class IAction {
public:
    virtual ~IAction() = default;
    virtual void Invoke() = 0;
};

}  // namespace InspectorProgramming
