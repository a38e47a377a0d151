// The piece controller the headset build's piece templates carry; it adds nothing.
#pragma once

#include "play/PieceController.h"

class XRPieceController : public PieceController {};
