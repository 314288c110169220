#pragma once
// Actions that are named but not made yet: each fails with a not-implemented error whenever it runs (and
// content loading reports an executor that would run one).
#include "inspector_programming/component_action.h"

namespace InspectorProgramming {

class ActionFollow : public ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<ActionFollow>& type);
    void Invoke() override;
    std::string BrokenLink() const override;
};

class ActionMove : public ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<ActionMove>& type);
    void Invoke() override;
    std::string BrokenLink() const override;
};

class ActionRotate : public ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<ActionRotate>& type);
    void Invoke() override;
    std::string BrokenLink() const override;
};

class ActionTorque : public ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<ActionTorque>& type);
    void Invoke() override;
    std::string BrokenLink() const override;
};

}  // namespace InspectorProgramming
