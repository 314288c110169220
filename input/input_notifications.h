#pragma once
// The four gesture notifications of the input hub (input_events.h): a click (a press released without a
// drag, not over the UI), the start of a drag, each handled drag step, and the release that ends a drag.
#include "input/input_info.h"

namespace Input {

class IClick {
public:
    virtual ~IClick() = default;
    virtual void OnClick(InputInfo data) = 0;
};

class IBeginDrag {
public:
    virtual ~IBeginDrag() = default;
    virtual void OnBeginDrag(InputInfo data) = 0;
};

class IDrag {
public:
    virtual ~IDrag() = default;
    virtual void OnDrag(InputInfo data) = 0;
};

class IEndDrag {
public:
    virtual ~IEndDrag() = default;
    virtual void OnEndDrag(InputInfo data) = 0;
};

}  // namespace Input
