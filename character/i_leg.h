#pragma once
// ILeg: a limb as the mover picks it: by a plane point near it.
#include "character/i_part.h"

namespace Main::Control {

class ILeg : public virtual IPart {
public:
    // True when `raycastPoint` lies within 2 world units of the limb (alive or not).
    virtual bool IsCasted(platform::Vector3 raycastPoint) const = 0;
    // Not supported by limbs: logs "Not Implemented Exception" and answers false.
    virtual bool Cut(platform::Vector3 startPoint, platform::Vector3 endPoint) = 0;
};

}  // namespace Main::Control
