#pragma once

// IItem: marks the level objects that a limb picks up and carries (BaseItem and what derives from it).
class IItem {
public:
    virtual ~IItem() = default;
};
