#include "level_objects/platforms/move_type.h"

namespace Main::Control {

int LoopCount(MoveType moveType) {
    switch (moveType) {
        case MoveType::None: return 1;
        case MoveType::Yoyo: return 2;
        case MoveType::YoyoEndlessly: return -1;
    }
    return 1;  // a value outside the list moves like None
}

}  // namespace Main::Control
