// ChessUtils: one namespace of helpers, split by concern over several headers.
#pragma once

#include "core/ChessUtils_Position.h"
#include "core/ChessUtils_Scene.h"
#include "core/ChessUtils_Text.h"
#include "net/ChessUtils_Transport.h"
