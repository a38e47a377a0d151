// ChessUtils: one namespace of helpers, split by concern over several headers.
#pragma once

#include "net/ChessUtils_Transport.h"
