#pragma once
// Leg: a limb. A touch within 2 world units picks it (IsCasted); it cannot be cut.
#include "character/i_leg.h"
#include "character/part.h"

namespace Main::Control {

class Leg : public Part, public ILeg {
public:
    static void Reflect(platform::TypeBuilder<Leg>& type);

    bool IsCasted(platform::Vector3 raycastPoint) const final;
    bool Cut(platform::Vector3 startPoint, platform::Vector3 endPoint) final;

private:
    // Squared world units: a touch within 2 units of the limb is on it.
    static constexpr float SqrRadius = 4;
};

}  // namespace Main::Control
