// One row of the move table: the move number and the buttons of White's and Black's move.
#pragma once

#include "runtime/Component.h"
#include "runtime/Object.h"

namespace rt {
class Button;
class Label;
}  // namespace rt

class PGNExplorerMoveRow : public rt::Behaviour {
public:
    rt::Handle<rt::Label> txtMoveNumber;
    rt::Handle<rt::Button> btnWhiteMove;
    rt::Handle<rt::Label> txtWhiteMove;
    rt::Handle<rt::Button> btnBlackMove;
    rt::Handle<rt::Label> txtBlackMove;
};
