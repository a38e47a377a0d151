// Joining a friend's hosted game by its six-digit code: the join starts as soon as the last digit
// is typed; the dialog shows progress and the errors, the network flow loads the play scene.
#pragma once

#include "core/Game.h"
#include "core/GameData_NetworkAPI.h"
#include "runtime/Task.h"
#include "ui/ModalDialog.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace rt {
class InputField;
class Label;
}  // namespace rt

class JoinGameDialog : public ModalDialog {
public:
    using JoinResult = std::pair<GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN, std::optional<GameDataPublic>>;
    using JoinFunction = std::function<rt::Task<JoinResult>(std::string)>;

    // Builds one orientation's copy under a layer (not yet initialised).
    static JoinGameDialog* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);

    void Init() override;
    void Open();
    void OnInputGameCode_ValueChanged();
    void JoinGame(const std::string& gameCode1);

    rt::Handle<rt::InputField> inputGameCode;
    rt::Handle<rt::Label> txtStatus;

    // The join itself; tests put a scripted one here.
    static JoinFunction& JoinFunctionForTests();

private:
    rt::Task<> RunJoin(std::string gameCode1);
    void SetStatus(const std::string& text, bool error);
    bool IsLandscapeCopy() const;
};
