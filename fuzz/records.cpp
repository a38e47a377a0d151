// The typed reader over every server record type: whatever JSON arrives, a record either reads
// or is refused, and a list reader keeps only entries that read on their own.
#include <string>

#include "FuzzCheck.h"
#include "core/GameAnalysis.h"
#include "core/GameRecords.h"
#include "core/OnlineGame.h"
#include "core/SavedGame.h"
#include "runtime/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto json = rt::json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    GameDataPublic::FromJSON(*json);
    IUserPersonalPublicData::FromJSON(*json);
    IMultiplayerUserDataPublic::FromJSON(*json);
    APIResponse_Puzzle::FromJSON(*json);
    IOpening::FromJSON(*json);
    IAnalysisPVRow::FromJSON(*json);
    IAnalysisPVRow::ListFromJSON(*json);
    if (auto saved = SavedGame::FromJSON(*json)) {
        // Clocks come from the record's numbers whatever their size.
        saved->GetRemainingSecondsWhite();
        saved->GetRemainingSecondsBlack();
    }
    SavedGameOffline offline(*json);
    offline.GetLabel();
    OnlineGameFull::FromJSON(*json);
    const auto saves = SavedGame::ListFromJSON(*json);
    const auto games = OnlineGameShort::ListFromJSON(*json);
    if (json->is_array()) {
        FUZZ_CHECK(saves.size() <= json->size());
        FUZZ_CHECK(games.size() <= json->size());
    } else {
        FUZZ_CHECK(saves.empty() && games.empty());
    }
    return 0;
}
