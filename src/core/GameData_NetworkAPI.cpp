// The server operations of the current game.
#include "core/GameData_NetworkAPI.h"

rt::Task<std::pair<GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN, std::optional<GameDataPublic>>>
GameData::NetworkAPI::JoinGame(std::string) {
    co_return std::pair<RESPONSE_CODE_GAMEDATA_JOIN, std::optional<GameDataPublic>>{
        RESPONSE_CODE_GAMEDATA_JOIN::NETWORK_ERROR, std::nullopt};
}
