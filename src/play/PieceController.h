// One piece on a board (or in a player panel): what it is and where it stands.
#pragma once

#include <string>

#include "chess/Piece.h"
#include "core/GameData_Types.h"
#include "runtime/Component.h"

class PieceController : public rt::Behaviour {
public:
    void Init(PieceTypes type, PieceColors color, std::string squareLabel) {
        this->type = type;
        this->color = color;
        this->squareLabel = std::move(squareLabel);
    }
    void SetSquareLabel(std::string label) { squareLabel = std::move(label); }
    const std::string& GetSquareLabel() const { return squareLabel; }
    PieceColors GetColor() const { return color; }
    PieceTypes GetType() const { return type; }

    std::string squareLabel;
    PieceTypes type = PieceTypes::PAWN;
    PieceColors color = PieceColors::WHITE;
};
